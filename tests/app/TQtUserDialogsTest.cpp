/*
 * Tests drive the blocking message boxes of TQtUserDialogs by arming a polling timer before each
 * Ask or Show call, so the timer's ticks run while the call waits for the box to close.
 * WhenBoxShows looks for the active modal QMessageBox every 5 ms, stops and discards itself on the
 * first hit, then hands the box to an action that reads it and ends it with a click, a key or
 * close. Shown strips the '&' accelerator marks so captions compare as the user reads them. The
 * tests cover the returned caption position, Closed, the ten-caption limit, the single OK button,
 * button widths and the Alt keys.
 */
#include "app/dialogs/TQtUserDialogs.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMap>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Runs action on the modal box as soon as it is shown.
void WhenBoxShows(std::function<void(QMessageBox*)> action)
{
    // The timer has no parent; it is freed only by deleteLater once a box is found, so an action
    // that never finds a box leaves the timer polling.
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            // Stopping before the action runs keeps a later tick from running the action a second
            // time on the same box while it is still closing.
            timer->stop();
            // deleteLater rather than delete, because this code runs inside the timer's own
            // timeout signal.
            timer->deleteLater();
            action(box);
        }
    });
    timer->start();
}

// A button's caption as shown, without the mark of its key.
QString Shown(const QAbstractButton* button)
{
    // text() is copied first because remove changes the string in place; "&Yes" becomes "Yes".
    return QString(button->text()).remove('&');
}

} // namespace

TEST(TQtUserDialogs, AskGivesThePositionOfTheChosenCaption)
{
    TQtUserDialogs dialogs;
    QString seenText;
    QStringList seenCaptions;
    WhenBoxShows([&](QMessageBox* box) {
        seenText = box->text();
        // Captions are collected in a pass of their own, before any click closes the box and takes
        // its buttons with it.
        for (QAbstractButton* b : box->buttons())
            seenCaptions.append(Shown(b));
        for (QAbstractButton* b : box->buttons())
            if (Shown(b) == "Not really")
                b->click();
    });
    const int answer = dialogs.Ask("Are you sure you want to save empty file?",
                                   TMessageKind::Information, {"Yes", "Not really"});
    // The answer is the caption's position counted from 1: "Not really" is the second of {"Yes",
    // "Not really"}, so 2.
    EXPECT_EQ(answer, 2);
    EXPECT_EQ(seenText, "Are you sure you want to save empty file?");
    EXPECT_TRUE(seenCaptions.contains("Yes"));
    EXPECT_TRUE(seenCaptions.contains("Not really"));
}

TEST(TQtUserDialogs, EscapeAndCloseGiveClosed)
{
    TQtUserDialogs dialogs;
    WhenBoxShows([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); });
    EXPECT_EQ(dialogs.Ask("Delete?", TMessageKind::Confirmation, {"Yes", "No, don't do that"}),
              IUserDialogs::Closed);

    // Closing the window without any button gives the same Closed value as Escape.
    WhenBoxShows([](QMessageBox* box) { box->close(); });
    EXPECT_EQ(dialogs.Ask("Delete?", TMessageKind::Confirmation, {"Yes"}), IUserDialogs::Closed);
}

TEST(TQtUserDialogs, MoreThanTenCaptionsShowNothing)
{
    TQtUserDialogs dialogs;
    QStringList captions;
    // i runs from 0 to 10, making eleven captions "0" to "10", one more than ten.
    for (int i = 0; i < 11; ++i)
        captions.append(QString::number(i));
    // Would block forever if a box were shown.
    EXPECT_EQ(dialogs.Ask("?", TMessageKind::Information, captions), 0);
}

TEST(TQtUserDialogs, ShowHasOneOkButton)
{
    TQtUserDialogs dialogs;
    int buttonCount = -1;
    QString title;
    WhenBoxShows([&](QMessageBox* box) {
        buttonCount = int(box->buttons().size());
        title = box->windowTitle();
        box->button(QMessageBox::Ok)->click();
    });
    dialogs.Show("File name not specified.", TMessageKind::Warning);
    EXPECT_EQ(buttonCount, 1);
    // The title comes from the message kind, here Warning, not from the text.
    EXPECT_EQ(title, "Warning");
}

TEST(TQtUserDialogs, ButtonsAreAtLeast65WideAndLongCaptionsGetTheirWidthAndTwenty)
{
    TQtUserDialogs dialogs;
    const QString longCaption = "No, let me check the list of persons first...";
    QMap<QString, int> widths;
    int boxWidth = 0;
    WhenBoxShows([&](QMessageBox* box) {
        for (QAbstractButton* b : box->buttons())
            widths[Shown(b)] = b->minimumWidth();
        boxWidth = box->width();
        // The first button ends Ask; its answer does not matter to this test.
        box->buttons().first()->click();
    });
    dialogs.Ask("Connect all?", TMessageKind::Confirmation, {"Sure", longCaption});
    // Expected width of the long button: the caption's advance in the QMessageBox font plus 20,
    // and EXPECT_NEAR allows 2 pixels either way.
    const int longWidth = QFontMetrics(QApplication::font("QMessageBox")).horizontalAdvance(longCaption) + 20;
    EXPECT_EQ(widths.value("Sure"), 65);
    EXPECT_NEAR(widths.value(longCaption), longWidth, 2);
    // If the long caption measures 280, its button is 300 and the box must be at least 65 + 7 +
    // 300 + 7 + 60 = 439 wide.
    EXPECT_GE(boxWidth, 65 + 7 + widths.value(longCaption) + 7 + 60);
}

TEST(TQtUserDialogs, EveryButtonHasAKeyOfItsOwnAndAltWithItChoosesTheButton)
{
    TQtUserDialogs dialogs;
    QStringList texts;
    // The button that Alt and the letter press.
    const auto press = [&](QMessageBox* box, Qt::Key letter) {
        texts.clear();
        for (QAbstractButton* b : box->buttons())
            texts.append(b->text());
        for (QAbstractButton* b : box->buttons())
            if (b->shortcut() == QKeySequence(Qt::ALT | letter)) {
                b->click();
                return;
            }
        box->reject();
    };
    WhenBoxShows([&](QMessageBox* box) { press(box, Qt::Key_N); });
    EXPECT_EQ(dialogs.Ask("Save changes to Untitled.eng?", TMessageKind::Confirmation, {"Yes", "No", "Cancel"}), 2);
    EXPECT_EQ(texts, (QStringList{"&Yes", "&No", "&Cancel"}));

    // Captions that begin alike get the next free letter, one that starts a word first.
    WhenBoxShows([&](QMessageBox* box) { press(box, Qt::Key_L); });
    // "No" takes N; "No, let me check" then skips the taken N and picks l, which starts a word,
    // before o; "Never" gets e. Alt+L picks the second caption, so 2.
    EXPECT_EQ(dialogs.Ask("Delete?", TMessageKind::Confirmation, {"No", "No, let me check", "Never"}), 2);
    EXPECT_EQ(texts, (QStringList{"&No", "No, &let me check", "N&ever"}));
}
