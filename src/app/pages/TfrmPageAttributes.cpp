/*
 * Edits the free attributes of the persons handed over by EditedPersons and of the links selected
 * on the graph, each in its own two-column TTable. AttachGraph, ShowPersons and ShowSelectedLinks
 * fill the tables from the first object's entries. A finished cell edit comes back queued through
 * EditDone, which sets FTablesModified and runs CommitEdits. Commit and Write then diff the table
 * against the first object, ask about deleted names and write every shown object. Each filled row
 * carries its position in its table's FormerNames, so a renamed row is still recognised after
 * sorting. FCommitting and FCommitAgain hold back a commit that starts while another is running.
 */
#include "app/pages/TfrmPageAttributes.h"

#include "app/WindowHelpers.h"
#include "app/dialogs/ModalResult.h"
#include "app/dialogs/TfrmSelectAttrValue.h"
#include "app/grids/GridHelpers.h"
#include "app/grids/TListGrid.h"
#include "app/pages/GroupEditing.h"
#include "app/pages/PageForm.h"
#include "ui_TfrmPageAttributes.h"
#include "view/TCursorMan.h"
#include "view/TEgoNetGraphEx.h"
#include "view/ViewEvents.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QSet>
#include <QStyledItemDelegate>
#include <QToolButton>

namespace {

constexpr int kNameCol = 0;
constexpr int kValueCol = 1;
// A filled row's 1-based position in its table's FormerNames, kept on the name cell so that it
// travels with the row when the table is sorted.
constexpr int kFormerRole = Qt::UserRole + 16;
// Also the width of the "..." button and the right text margin that keeps typed text clear of it.
constexpr int kRowHeight = 19;

// The cast assumes a key event; every caller checks for a key press first.
bool IsEnter(const QEvent* event)
{
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// The cell editor of the attribute tables: a text box, in the value column with a "..." button
// that offers the values the attribute already has.
class TAttributeCellDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // "..." pressed in the editor of a value cell.
    std::function<void(const QPersistentModelIndex& cell, const QPointer<QLineEdit>& editor)> OnPick;
    // Enter in an editor; true swallows the key and the editor stays open.
    std::function<bool()> OnEnter;

    // Only a text editor in the value column gets the button; name-column editors, or editors that
    // are not a QLineEdit, come back as the base class made them.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        auto* edit = qobject_cast<QLineEdit*>(editor);
        if (!edit || index.column() != kValueCol)
            return editor;
        auto* button = new QToolButton(edit);
        button->setObjectName(QStringLiteral("btnPickValue"));
        button->setText(QStringLiteral("..."));
        button->setAccessibleName(QStringLiteral("..."));
        button->setToolTip(QStringLiteral("Choose one of the values in use"));
        // The text box keeps the focus, so that pressing the button does not end the edit.
        button->setFocusPolicy(Qt::NoFocus);
        button->setCursor(Qt::ArrowCursor);
        button->setFixedWidth(kRowHeight);
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
        // The layout pushes the button to the editor's right edge, and the right text margin of
        // kRowHeight keeps the text from running under it.
        auto* layout = new QHBoxLayout(edit);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addStretch();
        layout->addWidget(button);
        edit->setTextMargins(0, 0, kRowHeight, 0);
        // The cell is captured as a persistent index so that it follows its row when rows move.
        // The QPointer becomes null if the editor is destroyed before OnPick's queued call runs.
        // The connection's context is the editor, so the lambda goes with it.
        QObject::connect(button, &QToolButton::clicked, edit,
                         [this, cell = QPersistentModelIndex(index), editor = QPointer<QLineEdit>(edit)] {
                             if (OnPick)
                                 OnPick(cell, editor);
                         });
        return edit;
    }

protected:
    // Enter is offered to OnEnter before the base class's handling. Only the link table sets
    // OnEnter, and it answers true when no link is selected, so the editor stays open after the
    // message.
    bool eventFilter(QObject* editor, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && IsEnter(event) && OnEnter && OnEnter())
            return true;
        return QStyledItemDelegate::eventFilter(editor, event);
    }
};

} // namespace

TfrmPageAttributes::TfrmPageAttributes(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TfrmPageAttributes>())
{
    SetUpPage(*this, *ui);
    FPersonTable.Grid = ui->asgPAttributes;
    FLinkTable.Grid = ui->asgLAttributes;
    InitTable(FPersonTable);
    InitTable(FLinkTable);
    // Until a click or a new row sets it, the value picker opens over the middle of the page.
    FPickerAnchor = QPoint(width() / 2, height() / 2);

    connect(ui->tbPNew, &QToolButton::clicked, this, [this] { NewClick(FPersonTable); });
    connect(ui->tbPEdit, &QToolButton::clicked, this, [this] { EditClick(FPersonTable); });
    connect(ui->tbPDelete, &QToolButton::clicked, this, [this] { DeleteClick(FPersonTable); });
    connect(ui->tbLNew, &QToolButton::clicked, this, [this] { NewClick(FLinkTable); });
    connect(ui->tbLEdit, &QToolButton::clicked, this, [this] { EditClick(FLinkTable); });
    connect(ui->tbLDelete, &QToolButton::clicked, this, [this] { DeleteClick(FLinkTable); });
    connect(ui->btnBackToPersons, &QPushButton::clicked, this, [this] { Raise(OnBackToPersons, this); });
    connect(ui->btnBackToConnections, &QPushButton::clicked, this, [this] { Raise(OnBackToConnections, this); });
}

TfrmPageAttributes::~TfrmPageAttributes() = default;

// Both tables share this setup. The callbacks capture the table by reference, and the table is one
// of the page's own members.
void TfrmPageAttributes::InitTable(TTable& table)
{
    TListGrid& grid = *table.Grid;
    PrepareGrid(grid, true);
    // Row 0 is the header row, so filled rows start at FixedRows.
    grid.SetCell(kNameCol, 0, QStringLiteral("Name"));
    grid.SetCell(kValueCol, 0, QStringLiteral("Value"));
    grid.setColumnWidth(kNameCol, 111);
    grid.setColumnWidth(kValueCol, 150);
    grid.verticalHeader()->setMinimumSectionSize(kRowHeight);
    grid.verticalHeader()->setDefaultSectionSize(kRowHeight);
    grid.setSelectionBehavior(QAbstractItemView::SelectItems);
    grid.setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                         | QAbstractItemView::AnyKeyPressed);
    // A click starts editing at once.
    connect(&grid, &QAbstractItemView::clicked, &grid, qOverload<const QModelIndex&>(&QAbstractItemView::edit));

    auto* delegate = new TAttributeCellDelegate(&grid);
    grid.setItemDelegate(delegate);
    // Both run from the event loop, away from the editor's own handlers: the picker and the
    // commit's question are modal, and the editor may be released meanwhile.
    delegate->OnPick = [this, &table](const QPersistentModelIndex& cell, const QPointer<QLineEdit>& editor) {
        QMetaObject::invokeMethod(
            this, [this, &table, cell, editor] { PickValue(table, cell, editor); }, Qt::QueuedConnection);
    };
    // The end of an edit is queued too, so that it commits after the editor's own handlers have
    // finished.
    grid.OnEditDone = [this] { QMetaObject::invokeMethod(this, &TfrmPageAttributes::EditDone, Qt::QueuedConnection); };
    // Only the link table checks Enter, because writing link attributes needs selected links.
    if (!table.ForPersons)
        delegate->OnEnter = [this] { return !LinksToAssign(); };

    // The grid gets key events and its viewport gets mouse presses; eventFilter tells the two
    // apart.
    grid.installEventFilter(this);
    grid.viewport()->installEventFilter(this);
}

TListGrid& TfrmPageAttributes::PersonGrid() const
{
    return *ui->asgPAttributes;
}

TListGrid& TfrmPageAttributes::LinkGrid() const
{
    return *ui->asgLAttributes;
}

TEgoNetModel* TfrmPageAttributes::Model() const
{
    // Null until a host has been attached.
    return FHost ? &FHost->Graph().Model() : nullptr;
}

// Links are found again by ID rather than kept as pointers, so a link gone from the model since
// the fill simply drops out. The result keeps the model's order, not the selection's.
QList<TEgoNetEdge*> TfrmPageAttributes::EditedLinks() const
{
    QList<TEgoNetEdge*> links;
    const TEgoNetModel* model = Model();
    if (!model || FEditedLinkIDs.isEmpty())
        return links;
    // One walk over the links, however many are selected.
    const QSet<QString> ids(FEditedLinkIDs.cbegin(), FEditedLinkIDs.cend());
    for (TEgoNetEdge* link : model->Links())
        if (ids.contains(link->ID))
            links.append(link);
    return links;
}

// Building the tables

void TfrmPageAttributes::AttachGraph(TEgoNetGraphEx* host)
{
    // Cleared first so that the CommitLinks inside ShowSelectedLinks writes nothing: the tables
    // may still hold edits made before this attach.
    FTablesModified = false;
    // A null host keeps the one attached before, so the call just refreshes both tables.
    if (host)
        FHost = host;
    if (!FHost)
        return;
    ShowPersons();
    ShowSelectedLinks();
    FTablesModified = false;
}

void TfrmPageAttributes::ShowPersons()
{
    ui->lbFullName->clear();
    // If EditedPersons is unset, the table shows no persons.
    const QList<TOrganizedNode*> persons = EditedPersons ? EditedPersons() : QList<TOrganizedNode*>();
    if (!persons.isEmpty()) {
        const bool group = persons.size() > 1;
        SetFullNameStyle(*ui->lbFullName, group);
        // For example, three persons show "group mode (3)...".
        ui->lbFullName->setText(group ? QStringLiteral("group mode (%1)...").arg(persons.size())
                                      : persons.first()->Caption());
        // Runs before Fill reads the first person's entries, which become the rows for all of
        // them.
        Model()->NormalizeNodeAttrs();
    }
    Fill(FPersonTable, QList<TEgoNetObject*>(persons.cbegin(), persons.cend()));
}

void TfrmPageAttributes::ShowSelectedLinks()
{
    TEgoNetModel* model = Model();
    if (!model)
        return;
    // The links shown so far must be written before their IDs are cleared below; after that,
    // CommitLinks would find the new selection instead.
    CommitLinks();
    FEditedLinkIDs.clear();
    QList<TEgoNetObject*> links;
    for (TEgoNetEdge* link : model->Links()) {
        if (link->Selected()) {
            links.append(link);
            FEditedLinkIDs.append(link->ID);
        }
    }
    if (!links.isEmpty())
        model->NormalizeLinkAttrs();
    Fill(FLinkTable, links);

    // No selected link tells its strength: the last one's own stands in for it.
    TListGrid& grid = LinkGrid();
    const int row = FindRowByText(grid, QStringLiteral("strength"), kNameCol);
    if (row < 0)
        return;
    const QString name = grid.Cell(kNameCol, row);
    bool differed = false;
    // Returns when any selected link shows a strength value, or when their values differ.
    // Otherwise the last link's Strength becomes its attribute: with Strength 0.7, "0.7" (the
    // locale's separator) is stored on it and shown. An empty selection never gets here, because
    // the empty table has no "strength" row.
    if (!CommonValue(links, name, &differed).isEmpty() || differed)
        return;
    const QString strength = StrengthText(static_cast<TEgoNetEdge*>(links.last())->Strength);
    links.last()->Attributes.SetValue(name, strength);
    grid.SetCell(kValueCol, row, strength);
}

// Names come from the first object alone, skipping nameless entries and, for persons, the personal
// keys. Values are CommonValue over all objects, so a group sees a blank wherever values differ.
void TfrmPageAttributes::Fill(TTable& table, const QList<TEgoNetObject*>& objects)
{
    TListGrid& grid = *table.Grid;
    THeldPainting held(grid);
    PrepareGrid(grid, true);
    table.FormerNames.clear();
    if (!objects.isEmpty()) {
        for (const QString& entry : std::as_const(objects.first()->Attributes)) {
            const QString name = EntryName(entry);
            if (name.isEmpty() || (table.ForPersons && IsPersonalKey(name)))
                continue;
            const int row = grid.RowCount();
            grid.SetRowCount(row + 1);
            grid.SetCell(kNameCol, row, name);
            grid.SetCell(kValueCol, row, CommonValue(objects, name));
            table.FormerNames.append(name);
            // Positions are 1-based, so a row without the role (toInt gives 0) reads as having no
            // former name.
            grid.SetCellData(kNameCol, row, kFormerRole, int(table.FormerNames.size()));
        }
        // The sort comes after the role is set, so each row's position travels with it.
        grid.SortByColumn(kNameCol);
    }
    ClearSelection(grid);
}

// Writing the tables

void TfrmPageAttributes::CommitEdits()
{
    if (!FTablesModified)
        return;
    CommitPersons();
    CommitLinks();
    FTablesModified = false;
}

void TfrmPageAttributes::CommitPersons()
{
    // The persons are asked for at commit time, not kept from the fill, so EditedPersons must
    // still return the persons the table shows.
    if (!FTablesModified || !FHost || !EditedPersons)
        return;
    const QList<TOrganizedNode*> persons = EditedPersons();
    if (!persons.isEmpty())
        Commit(FPersonTable, QList<TEgoNetObject*>(persons.cbegin(), persons.cend()));
}

void TfrmPageAttributes::CommitLinks()
{
    if (!FTablesModified)
        return;
    const QList<TEgoNetEdge*> links = EditedLinks();
    if (!links.isEmpty())
        Commit(FLinkTable, QList<TEgoNetObject*>(links.cbegin(), links.cend()));
}

bool TfrmPageAttributes::FormerName(const TTable& table, int row, QString& former) const
{
    // Example: a row whose role is 2 maps to FormerNames[1]. A row added by New has no role,
    // FormerName returns false, and the row counts as new.
    const int position = table.Grid->CellData(kNameCol, row, kFormerRole).toInt();
    if (position < 1 || position > table.FormerNames.size())
        return false;
    former = table.FormerNames.at(position - 1);
    return true;
}

QList<TfrmPageAttributes::TRow> TfrmPageAttributes::Rows(const TTable& table) const
{
    QList<TRow> rows;
    const TListGrid& grid = *table.Grid;
    // Rows are read in the grid's current, sorted order. Cell is the name cell's model index,
    // taken through ItemRow, so that RememberNames can find the row again.
    for (int row = grid.FixedRows(); row < grid.RowCount(); ++row) {
        TRow r{grid.model()->index(grid.ItemRow(row), kNameCol), grid.Cell(kNameCol, row).trimmed(),
               grid.Cell(kValueCol, row), false, QString()};
        r.HasFormer = FormerName(table, row, r.Former);
        rows.append(r);
    }
    return rows;
}

// The first object's names, as the table lists them, become the names of every person (or every
// link); the values go to the objects shown.
//
// The question and the hourglass let queued events run, among them the end of an edit, which
// commits again. That commit waits for this one to end: it would write what this one is about to
// overwrite. This one writes the table as it was when it started.
void TfrmPageAttributes::Commit(TTable& table, const QList<TEgoNetObject*>& objects)
{
    if (FCommitting) {
        // The nested commit is dropped but remembered. Once this one ends, a queued CommitEdits
        // writes the table as it stands then.
        FCommitAgain = true;
        return;
    }
    {
        // The flag is reset however Write returns, including the early return on Cancel.
        const QScopedValueRollback committing(FCommitting, true);
        Write(table, objects);
    }
    if (std::exchange(FCommitAgain, false)) {
        FTablesModified = true;
        QMetaObject::invokeMethod(this, &TfrmPageAttributes::CommitEdits, Qt::QueuedConnection);
    }
}

void TfrmPageAttributes::Write(TTable& table, const QList<TEgoNetObject*>& objects)
{
    // Names are collected in table order, and a row whose name differs from its former one gives
    // "old=new". Example: a row once "age", now "years", adds "age=years". Rows with blank names
    // are left out of names and are not written.
    const QList<TRow> rows = Rows(table);
    QStringList names;
    QStringList renames;
    for (const TRow& row : rows) {
        if (!row.Name.isEmpty())
            names.append(row.Name);
        if (row.HasFormer && row.Former != row.Name)
            renames.append(row.Former + QLatin1Char('=') + row.Name);
    }
    QStringList deleted;
    QStringList added;
    // The first object's names stand for all the objects, since Fill built the table from them.
    objects.first()->Attributes.DiffNames(names, deleted, &renames, added);
    // Personal keys never appear in the person table, so their absence is not a deletion.
    if (table.ForPersons)
        deleted.removeIf(IsPersonalKey);

    // Stays 0 when nothing was deleted. Otherwise it holds the button pressed: 1 "No", 2 "Delete
    // from all", 3 "Cancel".
    int answer = 0;
    if (!deleted.isEmpty()) {
        const QString question = QStringLiteral("Delete the %1 \"%2\" from all other %3 as well?")
                                     .arg(deleted.size() == 1 ? QStringLiteral("attribute") : QStringLiteral("attributes"),
                                          JoinStrings(deleted, QStringLiteral(", "), false),
                                          table.ForPersons ? QStringLiteral("persons attributes")
                                                           : QStringLiteral("link attributes"));
        answer = AskWithCaptions(question, TMessageKind::Information,
                                 {QStringLiteral("No"),
                                  table.ForPersons ? QStringLiteral("Delete from all nodes")
                                                   : QStringLiteral("Delete from all links"),
                                  QStringLiteral("Cancel")});
        // Nothing is written; the table's changes go when it is next rebuilt.
        if (answer == 3 || answer == IUserDialogs::Closed)
            return;
    }

    const auto busy = BusyCursor();
    const bool group = objects.size() > 1;
    // A table committed as it was shown (the other table was edited) is no edit of its own.
    bool changed = !renames.isEmpty() || answer == 2;
    for (TEgoNetObject* object : objects) {
        TAttributes& attributes = object->Attributes;
        const TAttributes old = attributes;
        // Every entry is dropped except, in the person table, the personal keys; the rows are then
        // added back in table order with their values.
        attributes.removeIf(
            [&table](const QString& entry) { return !table.ForPersons || !IsPersonalKey(EntryName(entry)); });
        for (const TRow& row : rows) {
            if (row.Name.isEmpty())
                continue;
            QString value = row.Value;
            // A blank value in group mode is one the objects do not share: each keeps its own.
            if (group && value.isEmpty() && row.HasFormer)
                old.GetValue(row.Former, value);
            attributes.AddAttribute(row.Name, value);
        }
        // "No": the deleted names stay, without a value for the objects shown.
        if (answer == 1)
            attributes.AddNames(deleted);
        changed = changed || attributes != old;
    }
    TEgoNetModel* model = Model();
    // The model is synced from the first object's new names and the renames, whether or not any
    // value changed.
    if (table.ForPersons)
        model->SyncNodeAttrNames(objects.first(), &renames);
    else
        model->SyncLinkAttrNames(objects.first(), &renames);
    // Runs even when nothing changed, so the next commit starts from the names just written.
    RememberNames(table, rows);
    if (!changed)
        return;
    FHost->Graph().Edited(table.ForPersons ? QStringLiteral("Edit Person Attributes") : QStringLiteral("Edit Link Attributes"));
    FHost->Graph().update();
}

// The names just written become the rows' former names, so that a later commit does not rename
// again what was renamed already (and sees a name changed meanwhile as a rename).
void TfrmPageAttributes::RememberNames(TTable& table, const QList<TRow>& rows)
{
    TListGrid& grid = *table.Grid;
    table.FormerNames.clear();
    for (int row = grid.FixedRows(); row < grid.RowCount(); ++row)
        grid.SetCellData(kNameCol, row, kFormerRole, QVariant());
    for (const TRow& row : rows) {
        if (row.Name.isEmpty() || !row.Cell.isValid())
            continue;
        table.FormerNames.append(row.Name);
        grid.SetCellData(kNameCol, row.Cell.row() + grid.FixedRows(), kFormerRole, int(table.FormerNames.size()));
    }
}

// Reached through the queued OnEditDone of either grid.
void TfrmPageAttributes::EditDone()
{
    FTablesModified = true;
    CommitEdits();
}

// Table commands

void TfrmPageAttributes::NewClick(TTable& table)
{
    // The new row has no former name and a blank name, so Write skips it until it is named.
    TListGrid& grid = *table.Grid;
    const int row = grid.RowCount();
    grid.SetRowCount(row + 1);
    grid.SetCell(kNameCol, row, QString());
    grid.SetCell(kValueCol, row, QString());
    grid.SetCurrentCell(kNameCol, row);
    grid.setFocus();
    grid.EditCell(kNameCol, row);
    // The picker anchor is set near the name column's right edge, level with the new row.
    SetPickerAnchor(*grid.viewport(), QPoint(grid.columnWidth(kNameCol) - 20, grid.CellRect(kNameCol, row).top() + 1));
}

void TfrmPageAttributes::EditClick(TTable& table)
{
    const QModelIndex current = table.Grid->currentIndex();
    if (current.isValid())
        table.Grid->edit(current);
}

void TfrmPageAttributes::DeleteClick(TTable& table)
{
    TListGrid& grid = *table.Grid;
    // Persistent, so that the row can be checked again after the modal question.
    const QPersistentModelIndex current = grid.currentIndex();
    if (!current.isValid())
        return;
    const int row = current.row() + grid.FixedRows();
    const QString name = grid.Cell(kNameCol, row);
    // A row with no name and no value goes without asking.
    if (!name.isEmpty() || !grid.Cell(kValueCol, row).isEmpty()) {
        const int answer = AskWithCaptions(QStringLiteral("Delete attribute \"%1\" from the list?").arg(name),
                                           TMessageKind::Confirmation,
                                           {QStringLiteral("Yes, go ahead"), QStringLiteral("Cancel")});
        // The row may have gone while the question was open, so its index is checked again.
        if (answer == 2 || answer == IUserDialogs::Closed || !current.isValid())
            return;
    }
    grid.RemoveRow(current.row() + grid.FixedRows());
    FTablesModified = true;
    // The link table is written at once; person edits wait for the next commit.
    if (!table.ForPersons)
        CommitLinks();
}

// Queued from the "..." button. The cell and the editor are checked because either may be gone by
// then.
void TfrmPageAttributes::PickValue(TTable& table, const QPersistentModelIndex& cell, const QPointer<QLineEdit>& editor)
{
    TListGrid& grid = *table.Grid;
    if (!cell.isValid())
        return;
    // While the cell is being edited, the editor holds its text.
    QString value = editor ? editor->text() : grid.Cell(kValueCol, cell.row() + grid.FixedRows());
    const QString name = grid.Cell(kNameCol, cell.row() + grid.FixedRows());
    // The anchor is kept in PersonGrid's coordinates for both tables and mapped to the screen
    // here.
    const QPoint at = PersonGrid().mapToGlobal(FPickerAnchor);
    // The picker is modal, so the cell is checked again after it closes.
    if (PickAttributeValue(Model(), table.ForPersons, at.y(), at.x(), value, name) != kModalOK || !cell.isValid())
        return;
    grid.SetCell(kValueCol, cell.row() + grid.FixedRows(), value);
    if (editor)
        editor->setText(value);
    FTablesModified = true;
}

void TfrmPageAttributes::SetPickerAnchor(const QWidget& from, QPoint at)
{
    FPickerAnchor = PersonGrid().mapFrom(this, from.mapTo(this, at));
}

// Shows a message and returns false when there is no model or no selected link.
bool TfrmPageAttributes::LinksToAssign()
{
    if (Model() && Model()->SelectedLinkCount() > 0)
        return true;
    UserDialogs().Show(QStringLiteral("Select links on the graph to assign the attributes."), TMessageKind::Information);
    return false;
}

bool TfrmPageAttributes::eventFilter(QObject* watched, QEvent* event)
{
    // Events from other objects pass through untouched.
    TTable* table = watched == &PersonGrid() || watched == PersonGrid().viewport() ? &FPersonTable
                    : watched == &LinkGrid() || watched == LinkGrid().viewport() ? &FLinkTable
                                                                                  : nullptr;
    if (!table)
        return false;
    TListGrid& grid = *table->Grid;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (watched == grid.viewport()) {
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            // A press in any column sets the picker anchor 20 pixels left of that column's right
            // edge, at the height of the press.
            if (const int col = grid.columnAt(at.x()); col >= 0)
                SetPickerAnchor(*grid.viewport(),
                                QPoint(grid.columnViewportPosition(col) + grid.columnWidth(col) - 20, at.y()));
        }
        return false;
    case QEvent::KeyPress:
        if (watched != &grid)
            return false;
        // The Delete press is swallowed so that the grid does nothing with it; the row goes on the
        // key's release below.
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete)
            return true;
        // Enter in an editor reaches the table too, after the editor has seen it.
        if (!table->ForPersons && IsEnter(event) && !grid.IsEditing()) {
            if (LinksToAssign()) {
                FTablesModified = true;
                CommitEdits();
            }
            return true;
        }
        return false;
    case QEvent::KeyRelease:
        if (watched != &grid || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Delete)
            return false;
        DeleteClick(*table);
        return true;
    default:
        return false;
    }
}
