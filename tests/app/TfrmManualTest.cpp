/*
 * Tests the manual window with gtest and QTest. A fixture writes a markdown manual into a
 * temporary directory, loads it through TfrmManual::FromFile and shows it. Each test then drives
 * the window through child controls found by object name, and checks the selection, the scroll
 * position and the contents tree. Scripted dialogs record the messages the window raises so tests
 * can compare their texts. The last test uses the main window fixture instead: it triggers the
 * Help action and checks the single manual window that the main window owns.
 */
#include "app/mainwindow/TfrmManual.h"

#include "MainWindowTestSupport.h"
#include "app/mainwindow/HelpFiles.h"

#include <QAccessible>
#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QUrl>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Receives the files handed to the desktop's viewer.
class TFileCatcher : public QObject
{
    Q_OBJECT

public:
    // Each URL handed over is appended in order of arrival, so the open-PDF test can expect a
    // one-element list after a single click.
    QList<QUrl> Urls;

public Q_SLOTS:
    // QDesktopServices calls this slot by the name given to setUrlHandler, passing the QUrl. That
    // only works because the class has Q_OBJECT and the generated moc file is included at the end.
    void Open(const QUrl& url) { Urls << url; }
};

class ManualWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Pages of text between the headings, so that each can be scrolled to the top.
        QString filler;
        // Eighty filler paragraphs before and after each heading make the document much taller
        // than the viewport. Scrolling to any heading can then put it at the top, which the
        // contents test checks.
        for (int i = 0; i < 80; ++i)
            filler += QString("Filler paragraph %1.\n\n").arg(i);
        // The word appears once per section with different case: "Apple" under Starting, "apple"
        // under Keys, "APPLE" under Files. The case-insensitive search can then be followed match
        // by match. The #, ## and ### headings give the tree Test Manual > Starting > Keys, plus
        // Files.
        const QString markdown = "# Test Manual\n\n" + filler + "## Starting\n\nStart with an Apple.\n\n### Keys\n\n"
                                 "F1 opens the apple help.\n\n" + filler + "## Files\n\nThe APPLE file.\n\n" + filler;
        Write(ManualSourceName, markdown.toUtf8());
        manual.reset(TfrmManual::FromFile(Path(ManualSourceName)));
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a null
        // window.
        ASSERT_NE(manual, nullptr);
        manual->ShowManual();
        // The window must be active so that the simulated keys and the focus checks reach it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(manual.get()));
    }

    // Every file the tests write or expect lives in the temporary directory, which is removed with
    // the fixture.
    QString Path(const QString& name) const { return dir.path() + "/" + name; }
    void Write(const QString& name, const QByteArray& bytes)
    {
        QFile file(Path(name));
        // ASSERT in a void helper only returns from Write, not from the calling test.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    template <typename Widget>
    Widget* Control(const char* name)
    {
        Widget* widget = manual->findChild<Widget*>(name);
        // EXPECT rather than ASSERT, so the helper can still return a value. A missing control is
        // reported with its name and comes back as null.
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QTextBrowser* Text() { return Control<QTextBrowser>("txtManual"); }
    // The paragraph that holds the selection, and the selection itself.
    QString FoundIn() { return Text()->textCursor().block().text(); }
    QString Found() { return Text()->textCursor().selectedText(); }
    QString Result() { return Control<QLabel>("lbFindResult")->text(); }
    void Search(const QString& text)
    {
        // The field is cleared first and the text is typed key by key. Each key reaches the field
        // as a keystroke, and the search test expects the first match to be selected already while
        // typing.
        auto* find = Control<QLineEdit>("edFind");
        find->clear();
        QTest::keyClicks(find, text);
    }
    QStringList Messages() const
    {
        // Only the texts of the recorded messages, in the order they were raised.
        QStringList texts;
        for (const auto& message : dialogs.Messages())
            texts << message.Text;
        return texts;
    }

    // Members are destroyed in reverse order, so the window goes before the dialogs recorder and
    // the directory holding its file.
    QTemporaryDir dir;
    TScriptedDialogs dialogs;
    std::unique_ptr<TfrmManual> manual;
};

TEST_F(ManualWindowTest, AFileThatIsMissingEmptyOrNotTextGivesNoWindow)
{
    // Loading fails three ways in this test: a missing file, a file holding only whitespace, and
    // bytes that are not valid UTF-8 text. Each gives nullptr.
    EXPECT_EQ(TfrmManual::FromFile(Path("missing.md")), nullptr);
    Write("empty.md", " \n\n");
    EXPECT_EQ(TfrmManual::FromFile(Path("empty.md")), nullptr);
    Write("latin1.md", "# Caf\xE9\n");
    EXPECT_EQ(TfrmManual::FromFile(Path("latin1.md")), nullptr);
}

TEST_F(ManualWindowTest, AWindowOfItsOwnWithEveryControlNamedByItsCaption)
{
    EXPECT_TRUE(manual->isWindow());
    EXPECT_FALSE(manual->isModal());
    EXPECT_EQ(manual->windowTitle(), "Circlewright User Manual");
    // The whole frame, title bar included, must fit in the screen's available area.
    EXPECT_TRUE(manual->screen()->availableGeometry().contains(manual->frameGeometry()));
    EXPECT_EQ(QApplication::focusWidget(), Text()) << "the keys scroll the manual at once";
    // The accessible name is compared with the caption of the label beside each field, and with
    // each button's own text.
    const auto name = [](QWidget* widget) { return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name); };
    EXPECT_EQ(name(Control<QLineEdit>("edFind")), Control<QLabel>("lblFind")->text());
    EXPECT_EQ(name(Control<QTreeWidget>("tvContents")), Control<QLabel>("lblContents")->text());
    for (auto* button : manual->findChildren<QPushButton*>())
        EXPECT_EQ(name(button), button->text());

    // Esc and Close hide it; shown again, it keeps the reader's place.
    Search("apple");
    // The search before hiding places a selection, so the test can check that it survives hiding
    // and showing again.
    QTest::keyClick(Text(), Qt::Key_Escape);
    EXPECT_FALSE(manual->isVisible());
    manual->ShowManual();
    EXPECT_TRUE(QTest::qWaitForWindowActive(manual.get()));
    EXPECT_EQ(FoundIn(), "Start with an Apple.");
    QTest::mouseClick(Control<QPushButton>("btnClose"), Qt::LeftButton);
    EXPECT_FALSE(manual->isVisible());
}

TEST_F(ManualWindowTest, TheContentsAreTheHeadingsTakeTheReaderToThemAndFollowTheReading)
{
    auto* contents = Control<QTreeWidget>("tvContents");
    QStringList entries;
    // The iterator visits entries depth-first. Each entry gets one dash per ancestor, so Keys,
    // under Starting under Test Manual, becomes "--Keys".
    for (QTreeWidgetItemIterator entry(contents); *entry; ++entry) {
        QString indent;
        for (const QTreeWidgetItem* above = (*entry)->parent(); above; above = above->parent())
            indent += "-";
        entries << indent + (*entry)->text(0);
    }
    EXPECT_EQ(entries, QStringList({"Test Manual", "-Starting", "--Keys", "-Files"}));

    QScrollBar* scroll = Text()->verticalScrollBar();
    // Child 1 of the single top-level entry is Files, because Starting is child 0.
    const QRect files = contents->visualItemRect(contents->topLevelItem(0)->child(1));
    QTest::mouseClick(contents->viewport(), Qt::LeftButton, {}, files.center());
    EXPECT_EQ(FoundIn(), "Files");
    // The heading's cursor must lie in the top quarter of the viewport, which shows that the view
    // scrolled to it rather than only into view.
    EXPECT_LT(Text()->cursorRect().top(), Text()->viewport()->height() / 4) << "the heading is at the top";

    contents->setFocus();
    // Home selects the first entry and scrolls to 0. The two Downs then go from Test Manual to
    // Starting to Keys.
    QTest::keyClick(contents, Qt::Key_Home);
    EXPECT_EQ(scroll->value(), 0);
    QTest::keyClick(contents, Qt::Key_Down);
    QTest::keyClick(contents, Qt::Key_Down);
    EXPECT_EQ(FoundIn(), "Keys");

    Text()->setFocus();
    // End and Home in the text move the cursor. The contents then mark the last heading above it,
    // Files or Test Manual, without taking the focus.
    QTest::keyClick(Text(), Qt::Key_End);
    EXPECT_EQ(contents->currentItem()->text(0), "Files");
    QTest::keyClick(Text(), Qt::Key_Home);
    EXPECT_EQ(contents->currentItem()->text(0), "Test Manual");
    EXPECT_EQ(QApplication::focusWidget(), Text()) << "marking an entry leaves the reader where he is";
}

TEST_F(ManualWindowTest, SearchIgnoresCaseGoesOnAtTheEndsAndSaysWhenNothingIsFound)
{
    // Trace: typing finds "Apple" under Starting, Return finds "apple" under Keys, F3 finds
    // "APPLE" under Files. Find Next then wraps to Starting and reports it.
    Search("apple");
    EXPECT_EQ(Found(), "Apple") << "found while typing";
    EXPECT_EQ(FoundIn(), "Start with an Apple.");
    QTest::keyClick(Control<QLineEdit>("edFind"), Qt::Key_Return);
    EXPECT_EQ(FoundIn(), "F1 opens the apple help.");
    QTest::keyClick(manual.get(), Qt::Key_F3);
    EXPECT_EQ(Found(), "APPLE");
    EXPECT_EQ(Control<QTreeWidget>("tvContents")->currentItem()->text(0), "Files") << "the contents follow";
    QTest::mouseClick(Control<QPushButton>("btnFindNext"), Qt::LeftButton);
    EXPECT_EQ(FoundIn(), "Start with an Apple.");
    EXPECT_EQ(Result(), "Continued from the beginning.");

    // Shift+Return searches backward. From Starting it wraps to Files with the matching message,
    // and Find Previous then goes back to Keys.
    QTest::keyClick(Control<QLineEdit>("edFind"), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(FoundIn(), "The APPLE file.");
    EXPECT_EQ(Result(), "Continued from the end.");
    QTest::mouseClick(Control<QPushButton>("btnFindPrevious"), Qt::LeftButton);
    EXPECT_EQ(FoundIn(), "F1 opens the apple help.");

    // Nothing found keeps the place, and says so.
    Search("xyz");
    EXPECT_EQ(Result(), "\"xyz\" is not in the manual.");
    // The failed search leaves the selection on the last match, in the same paragraph.
    EXPECT_EQ(Found(), "apple");
    EXPECT_EQ(FoundIn(), "F1 opens the apple help.");
    // FindText reports false for a search that finds nothing.
    EXPECT_FALSE(manual->FindText(true));

    // Ctrl+F from anywhere goes to the search field.
    Text()->setFocus();
    QTest::keyClick(Text(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), Control<QLineEdit>("edFind"));
}

TEST_F(ManualWindowTest, OpenPdfHandsThePdfToTheViewerOrSaysWhatIsMissing)
{
    auto* openPdf = Control<QPushButton>("btnOpenPdf");
    QTest::mouseClick(openPdf, Qt::LeftButton);
    // With no PDF beside the manual, the only message names the full path that was looked for.
    EXPECT_EQ(Messages(), QStringList{"Help file not found: " + Path(HelpFileName)});

    // The test platform has no viewer, as a desktop without a PDF reader.
    Write(HelpFileName, "%PDF-1.4\n");
    QTest::mouseClick(openPdf, Qt::LeftButton);
    // Once the file exists, the click adds two messages to the first one: the failed launch and
    // the hint about a PDF reader. The window stays open.
    ASSERT_EQ(Messages().size(), 3);
    EXPECT_EQ(Messages()[1], "Launching your default viewer on the \"" + Path(HelpFileName)
                                 + "\" failed.\r\nTry to open it manually.");
    EXPECT_TRUE(Messages()[2].startsWith("In order to view PDF help file you must have Adobe Acrobat Reader"));
    EXPECT_TRUE(manual->isVisible());

    TFileCatcher viewer;
    // While a handler is registered for the file scheme, opening a local file goes to the catcher
    // instead of a real viewer. Unsetting it at once keeps it out of the other tests.
    QDesktopServices::setUrlHandler("file", &viewer, "Open");
    QTest::mouseClick(openPdf, Qt::LeftButton);
    QDesktopServices::unsetUrlHandler("file");
    EXPECT_EQ(viewer.Urls, QList<QUrl>{QUrl::fromLocalFile(Path(HelpFileName))});
    // A successful hand-over adds no message.
    EXPECT_EQ(Messages().size(), 3);
}

TEST_F(MainWindowTest, HelpShowsTheManualBesideTheProgramInOneWindow)
{
    // This test reads the manual installed beside the program, not a temporary one.
    ASSERT_TRUE(QFile::exists(ProgramDirectory() + ManualSourceName)) << "the build puts the manual beside the program";
    Action("Help2")->trigger();
    // The manual window is a child of the main window, and there is exactly one.
    const auto manuals = window.findChildren<TfrmManual*>();
    ASSERT_EQ(manuals.size(), 1);
    TfrmManual* manual = manuals.first();
    EXPECT_TRUE(QTest::qWaitForWindowActive(manual));
    EXPECT_EQ(Action("Help2")->shortcut(), QKeySequence(Qt::Key_F1));
    EXPECT_TRUE(Questions().isEmpty());
    // It opens at its beginning, the contents marking the first heading.
    QCoreApplication::processEvents();
    auto* browser = manual->findChild<QTextBrowser*>();
    EXPECT_EQ(browser->verticalScrollBar()->value(), 0);
    EXPECT_EQ(browser->textCursor().position(), 0);
    auto* contents = manual->findChild<QTreeWidget*>();
    ASSERT_NE(contents->currentItem(), nullptr);
    EXPECT_EQ(contents->currentItem(), contents->topLevelItem(0));
    // Every screenshot the manual names is shown, read from beside it.
    QFile source(ProgramDirectory() + ManualSourceName);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    // Counts the image links in the markdown source by their "](images/" text.
    const qsizetype named = source.readAll().count("](images/");
    const QTextDocument* text = manual->findChild<QTextBrowser*>()->document();
    int shown = 0;
    // Walks every fragment of every block. Each image format whose resource loads as a non-null
    // QImage counts as shown, so every named image must load from the directory beside the manual.
    for (QTextBlock block = text->begin(); block.isValid(); block = block.next())
        for (auto part = block.begin(); !part.atEnd(); ++part)
            if (const QTextCharFormat format = part.fragment().charFormat(); format.isImageFormat())
                shown += !text->resource(QTextDocument::ImageResource, QUrl(format.toImageFormat().name()))
                              .value<QImage>()
                              .isNull();
    EXPECT_GE(named, 4);
    EXPECT_EQ(shown, named);

    // Help again brings the same window back from behind or from the task bar.
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    // Minimised and behind the main window, the manual must come back restored and active on the
    // next Help, with no second window created.
    manual->showMinimized();
    Action("Help2")->trigger();
    EXPECT_TRUE(QTest::qWaitForWindowActive(manual));
    EXPECT_FALSE(manual->isMinimized());
    EXPECT_EQ(window.findChildren<TfrmManual*>().size(), 1);
}

} // namespace

#include "TfrmManualTest.moc"
