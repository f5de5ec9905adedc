/*
 * Shows the manual from a UTF-8 Markdown file in a window of its own. FromFile reads and checks
 * the text, and the constructor renders it, builds a tree of its headings and binds the keys. Each
 * contents entry keeps its heading's block number. JumpTo scrolls from an entry to the text, and
 * FollowReading marks the entry for the present scroll position; both block the tree's signals
 * while marking, so neither sets off the other. Find wraps around once and puts a hit on the
 * reading line a third down the page, and ShowManual sizes the window only the first time.
 */
#include "app/mainwindow/TfrmManual.h"

#include "app/mainwindow/HelpFiles.h"
#include "app/mainwindow/WindowFitting.h"

#include "foundation/ManualDocument.h"

#include "ui_TfrmManual.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextDocument>
#include <QTreeWidgetItemIterator>

#include <utility>

namespace {

// The block number of the heading a contents entry stands for.
constexpr int BlockRole = Qt::UserRole;

} // namespace

// Returns nullptr for a file that cannot be opened, is not valid UTF-8, or holds only white space.
// The folder is passed with a trailing slash, so file names can be appended to it.
TfrmManual* TfrmManual::FromFile(const QString& fileName, QWidget* parent)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString markdown = decoder(file.readAll());
    if (decoder.hasError() || markdown.trimmed().isEmpty())
        return nullptr;
    return new TfrmManual(markdown, QFileInfo(fileName).absolutePath() + QLatin1Char('/'), parent);
}

TfrmManual::TfrmManual(const QString& markdown, const QString& folder, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , FUi(std::make_unique<Ui::TfrmManual>())
    , FFolder(folder)
{
    FUi->setupUi(this);
    // Screenshots no wider than a comfortable reading width.
    SetManualMarkdown(*FUi->txtManual->document(), markdown, folder, 640);
    // It opens at its beginning: the cursor would be where the pictures were put in.
    FUi->txtManual->moveCursor(QTextCursor::Start);
    FillContents();
    // When the window is resized, the contents pane keeps its width and the text takes the rest.
    FUi->splManual->setStretchFactor(0, 0);
    FUi->splManual->setStretchFactor(1, 1);

    // A click on the entry that is already current changes nothing, so itemClicked is what makes
    // it jump again.
    connect(FUi->tvContents, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) { JumpTo(item); });
    connect(FUi->tvContents, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { JumpTo(item); });
    connect(FUi->txtManual->verticalScrollBar(), &QScrollBar::valueChanged, this, &TfrmManual::FollowReading);
    connect(FUi->edFind, &QLineEdit::textEdited, this, &TfrmManual::FindAsTyped);
    FUi->edFind->installEventFilter(this);
    connect(FUi->btnFindNext, &QPushButton::clicked, this, [this] { FindText(false); });
    connect(FUi->btnFindPrevious, &QPushButton::clicked, this, [this] { FindText(true); });
    // If the PDF cannot be opened, the manual is raised again over the main window.
    connect(FUi->btnOpenPdf, &QPushButton::clicked, this, [this] {
        // The program's message boxes belong to the main window and bring it to the front.
        if (!OpenHelpFile(FFolder))
            ShowManual();
    });
    connect(FUi->btnClose, &QPushButton::clicked, this, &QWidget::close);

    // The keys a reader knows from browsers and editors, wherever the focus is in the window.
    const auto addKeys = [this](const QList<QKeySequence>& keys, auto work) {
        auto* action = new QAction(this);
        action->setShortcuts(keys);
        connect(action, &QAction::triggered, this, std::move(work));
        addAction(action);
    };
    addKeys(QKeySequence::keyBindings(QKeySequence::Find), [this] {
        FUi->edFind->setFocus();
        FUi->edFind->selectAll();
    });
    addKeys(QKeySequence::keyBindings(QKeySequence::FindNext), [this] { FindText(false); });
    addKeys(QKeySequence::keyBindings(QKeySequence::FindPrevious), [this] { FindText(true); });
    addKeys({QKeySequence(Qt::Key_Escape)}, [this] { close(); });
}

TfrmManual::~TfrmManual() = default;

// Only the first showing places and sizes the window; later calls keep where the user moved it.
void TfrmManual::ShowManual()
{
    if (!FPlaced) {
        FPlaced = true;
        PlaceWithin(*this, parentWidget() ? *parentWidget() : *this, QSize(960, 720));
        // The contents pane gets at most 240 pixels, or a quarter of the width: 240 at a width of
        // 960, 200 at 800.
        FUi->splManual->setSizes({qMin(240, width() / 4), width()});
        FUi->txtManual->setFocus();
    }
    // Clearing the minimized flag brings a minimized window back before it is raised.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

// above is a stack of the open headings. For levels 1, 2, 2, 1, 3, the second 2 pops the first and
// sits under the 1; the next 1 empties the stack and becomes top level, and the 3 goes under it.
void TfrmManual::FillContents()
{
    // Every heading under the nearest heading of a higher level before it.
    QList<std::pair<int, QTreeWidgetItem*>> above;
    for (QTextBlock block = FUi->txtManual->document()->begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        if (level == 0)
            continue;
        while (!above.isEmpty() && above.last().first >= level)
            above.removeLast();
        auto* item = above.isEmpty() ? new QTreeWidgetItem(FUi->tvContents) : new QTreeWidgetItem(above.last().second);
        item->setText(0, block.text());
        item->setToolTip(0, block.text());
        item->setData(0, BlockRole, block.blockNumber());
        above.append({level, item});
    }
    FUi->tvContents->expandAll();
    // This runs in the constructor before the tree's signals are connected, so choosing the first
    // entry does not jump. With no headings there is no item, and none is chosen.
    FUi->tvContents->setCurrentItem(FUi->tvContents->topLevelItem(0));
}

void TfrmManual::JumpTo(QTreeWidgetItem* heading)
{
    // currentItemChanged can pass nullptr, for instance when the current item is cleared.
    if (!heading)
        return;
    QTextBrowser& text = *FUi->txtManual;
    const QTextBlock block = text.document()->findBlockByNumber(heading->data(0, BlockRole).toInt());
    text.setTextCursor(QTextCursor(block));
    // The heading at the top of the page, not just somewhere in sight.
    const qreal top = text.document()->documentLayout()->blockBoundingRect(block).top() - text.document()->documentMargin();
    text.verticalScrollBar()->setValue(qRound(top));
    // Near the end a heading cannot reach the top; the entry chosen stays marked all the same.
    const QSignalBlocker quiet(FUi->tvContents);
    FUi->tvContents->setCurrentItem(heading);
}

void TfrmManual::FollowReading()
{
    QTextBrowser& text = *FUi->txtManual;
    const QAbstractTextDocumentLayout& layout = *text.document()->documentLayout();
    const int line = text.verticalScrollBar()->value() + ReadingLine();
    QTreeWidgetItem* reading = nullptr;
    // The iterator visits entries in document order, because FillContents built them in that
    // order; that is what makes the break correct. With no heading above the line, nothing is
    // marked.
    for (QTreeWidgetItemIterator entry(FUi->tvContents); *entry; ++entry) {
        const QTextBlock block = text.document()->findBlockByNumber((*entry)->data(0, BlockRole).toInt());
        if (qRound(layout.blockBoundingRect(block).top()) > line)
            break;
        reading = *entry;
    }
    // Only marked: choosing it would jump to the heading, away from what the reader reads.
    const QSignalBlocker quiet(FUi->tvContents);
    FUi->tvContents->setCurrentItem(reading);
}

bool TfrmManual::FindText(bool backward)
{
    const QTextCursor selection = FUi->txtManual->textCursor();
    // A forward search starts at the end of the selection, so the present hit is passed over; a
    // backward search starts at its start.
    return Find(backward, backward ? selection.selectionStart() : selection.selectionEnd());
}

void TfrmManual::FindAsTyped()
{
    // Starting at the selection's start lets the current hit match again as the text grows.
    Find(false, FUi->txtManual->textCursor().selectionStart());
}

bool TfrmManual::Find(bool backward, int from)
{
    const QString text = FUi->edFind->text();
    FUi->lbFindResult->clear();
    if (text.isEmpty())
        return false;
    const QTextDocument& document = *FUi->txtManual->document();
    // Without FindCaseSensitively the search ignores case.
    const QTextDocument::FindFlags flags = backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    QTextCursor hit = document.find(text, from, flags);
    if (hit.isNull()) {
        // On a miss, the search runs once more from the other end of the document.
        hit = document.find(text, backward ? document.characterCount() : 0, flags);
        if (hit.isNull()) {
            FUi->lbFindResult->setText(QStringLiteral("\"%1\" is not in the manual.").arg(text));
            return false;
        }
        FUi->lbFindResult->setText(backward ? QStringLiteral("Continued from the end.")
                                            : QStringLiteral("Continued from the beginning."));
    }
    QTextBrowser& browser = *FUi->txtManual;
    QScrollBar& scroll = *browser.verticalScrollBar();
    // Only a search that actually scrolled is moved to the reading line; a hit already in sight
    // stays put. For example, with the reading line at 200 and the cursor's top at 520, the scroll
    // value grows by 320.
    const int before = scroll.value();
    browser.setTextCursor(hit);
    // A place brought into sight stands on the reading line, not at the edge of the page.
    if (scroll.value() != before)
        scroll.setValue(scroll.value() + browser.cursorRect().top() - ReadingLine());
    return true;
}

int TfrmManual::ReadingLine() const
{
    return FUi->txtManual->viewport()->height() / 3;
}

bool TfrmManual::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FUi->edFind && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Shift with Return searches backward. Returning true consumes the key, so the line edit
        // never sees it.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            FindText(key->modifiers().testFlag(Qt::ShiftModifier));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
