/*
 * Small helpers for the program's windows: a picture viewer, captioned questions, opening files in
 * the desktop's viewer, the program's version text, mnemonics for a list of captions, keyboard
 * clicks on labels, and colours fitted to a dark palette. WithMnemonics works in two passes over
 * one set of taken keys, first keeping the keys the texts bring, then giving the rest free letters
 * through FreeLetterAt. MakeClickableByKeyboard hangs a TKeyClicker on the label, and
 * FitColoursToPalette rewrites style sheets through ColourForPalette.
 */
#include "app/WindowHelpers.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QMouseEvent>
#include <QPalette>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

void ShowPictureWindow(QWidget& parent, const QImage& picture, const QString& title)
{
    auto* window = new QDialog(&parent);
    // The parent owns the window too, but closing it deletes it at once.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(title.trimmed().isEmpty() ? QStringLiteral("Photo") : title.trimmed());
    auto* area = new QScrollArea(window);
    auto* shown = new QLabel(area);
    shown->setPixmap(QPixmap::fromImage(picture));
    shown->setAccessibleName(QStringLiteral("Photo"));
    area->setWidget(shown);
    area->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area);
    const QSize room = parent.screen()->availableSize() * 9 / 10;
    // grownBy adds 2 on each side, so a 400 by 300 picture asks for 404 by 304, then is cut down
    // to nine tenths of the screen's free area.
    window->resize(picture.size().grownBy({2, 2, 2, 2}).boundedTo(room));
    window->show();
}

int AskWithCaptions(const QString& message, TMessageKind kind, const QStringList& captions)
{
    return UserDialogs().Ask(message, kind, captions);
}

bool OpenWithDefaultViewer(const QString& fileName)
{
    if (fileName.isEmpty())
        return false;
    // openUrl gives false when no program could be started for the file.
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(fileName)))
        return true;
    UserDialogs().Show(QStringLiteral("Launching your default viewer on the \"%1\" failed.\r\nTry to open it manually.").arg(fileName),
                       TMessageKind::Information);
    return false;
}

QString FileVersionText(const QString& fileName)
{
    const QString file = QFileInfo(fileName).canonicalFilePath();
    // Only the running program's own file, compared after resolving links, has a version; a
    // missing file gives an empty path and so "Unknown".
    if (file.isEmpty() || file != QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath())
        return QStringLiteral("Unknown");
    const QStringList parts = QStringLiteral(CW_VERSION).split(QLatin1Char('.'));
    if (parts.size() != 4)
        return QStringLiteral("Unknown");
    for (const QString& part : parts) {
        bool ok = false;
        // Each part must be a whole number from 0 to 65535.
        if (part.toUInt(&ok) > 0xFFFF || !ok)
            return QStringLiteral("Unknown");
    }
    return parts.join(QLatin1Char('.'));
}

namespace {

// Turns Enter and the space bar on a label into the press and release of a click in its middle,
// which the label's owner handles as it handles the mouse.
class TKeyClicker : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space)
            return false;
        // TKeyClicker is installed only by MakeClickableByKeyboard, so the watched object is a
        // QLabel.
        auto* label = static_cast<QLabel*>(watched);
        const QPointF middle = QRectF(label->rect()).center();
        const QPointF screen = label->mapToGlobal(middle);
        QMouseEvent press(QEvent::MouseButtonPress, middle, screen, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(label, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, middle, screen, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(label, &release);
        // The key is consumed, so the label sees a click and not the key.
        return true;
    }
};

} // namespace

namespace {

// The place of the letter after a single "&" ("&&" is an ampersand), or -1.
qsizetype MnemonicAt(const QString& text)
{
    // The loop stops one short of the end, so a trailing "&" marks nothing; "&&" skips both
    // characters, so in "A&&&B" the letter found is B at 4.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] != QLatin1Char('&'))
            return i + 1;
        ++i;
    }
    return -1;
}

// The place of the first free letter or digit: one that starts a word first, then any; a
// shortcut shown after a tab is no part of the caption.
qsizetype FreeLetterAt(const QString& text, const QSet<QChar>& used)
{
    // The caption ends at the first tab: "Save\tCtrl+S" is searched only in "Save".
    const qsizetype end = text.contains(QLatin1Char('\t')) ? text.indexOf(QLatin1Char('\t')) : text.size();
    for (const bool initialsOnly : {true, false})
        for (qsizetype i = 0; i < end; ++i) {
            const QChar c = text[i];
            const bool initial = i == 0 || !text[i - 1].isLetterOrNumber();
            // Keys are compared in lower case, so "N" and "n" are the same key.
            if (c.isLetterOrNumber() && (initial || !initialsOnly) && !used.contains(c.toLower()))
                return i;
        }
    return -1;
}

} // namespace

QStringList WithMnemonics(const QStringList& texts)
{
    QStringList marked = texts;
    QSet<QChar> used;
    QList<qsizetype> without;
    for (qsizetype i = 0; i < marked.size(); ++i) {
        const qsizetype at = MnemonicAt(marked[i]);
        // The first text to bring a key keeps it; a later one with the same key loses its "&".
        if (at >= 0 && !used.contains(marked[i][at].toLower())) {
            used.insert(marked[i][at].toLower());
            continue;
        }
        // A key taken before goes; the text is given another below.
        if (at >= 0)
            marked[i].remove(at - 1, 1);
        without.append(i);
    }
    // Texts get free letters in their order. For "&No" and "&Nothing", the second loses N and
    // becomes "N&othing", as no other word starts in it.
    for (const qsizetype i : std::as_const(without)) {
        const qsizetype at = FreeLetterAt(marked[i], used);
        if (at < 0)
            continue;
        used.insert(marked[i][at].toLower());
        marked[i].insert(at, QLatin1Char('&'));
    }
    return marked;
}

void MakeClickableByKeyboard(QLabel& label)
{
    // StrongFocus lets Tab and a click give the label the focus, without which its filter sees no
    // keys.
    label.setFocusPolicy(Qt::StrongFocus);
    // A clear frame of the same width keeps the label in place when the dotted one shows.
    label.setStyleSheet(QStringLiteral("QLabel { %1 border: 1px solid transparent; } "
                                       "QLabel:focus { border: 1px dotted palette(highlight); }")
                            .arg(label.styleSheet()));
    // The label's existing declarations go inside the same QLabel rule; the filter is a child of
    // the label and goes with it.
    label.installEventFilter(new TKeyClicker(&label));
}

QColor ColourForPalette(const QColor& designed, const QPalette& palette)
{
    // A window of lightness 128 or more counts as light, and the designed colour stays.
    if (palette.color(QPalette::Window).lightness() >= 128)
        return designed;
    const QColor hsl = designed.toHsl();
    // Hue and saturation stay while lightness is mirrored: 40 becomes 215, 200 becomes 55.
    return QColor::fromHsl(hsl.hslHue(), hsl.hslSaturation(), 255 - hsl.lightness());
}

void FitColoursToPalette(QWidget& root)
{
    // Matches "rgb(r, g, b)" with any spaces; colours written another way are left alone.
    static const QRegularExpression rgb(QStringLiteral(R"(rgb\(\s*(\d+)\s*,\s*(\d+)\s*,\s*(\d+)\s*\))"));
    // A widget's own style sheet may have given it a palette of its own; the window's tells.
    const QPalette palette = root.palette();
    QList<QWidget*> widgets = root.findChildren<QWidget*>();
    widgets.prepend(&root);
    for (QWidget* widget : widgets) {
        const QString sheet = widget->styleSheet();
        if (!sheet.contains(rgb))
            continue;
        QString fitted;
        qsizetype done = 0;
        for (const QRegularExpressionMatch& match : rgb.globalMatch(sheet)) {
            const QColor colour = ColourForPalette(
                QColor(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt()), palette);
            // Text between matches is copied as it was; each match becomes the colour's "#rrggbb"
            // name.
            fitted += sheet.mid(done, match.capturedStart() - done) + colour.name();
            done = match.capturedEnd();
        }
        fitted += sheet.mid(done);
        if (fitted != sheet)
            widget->setStyleSheet(fitted);
    }
}
