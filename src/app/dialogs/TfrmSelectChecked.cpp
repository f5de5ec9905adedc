/*
 * A tool dialog that lists names from an ini file section, each with a check box in column 0 and
 * the name in column 1. PickFromList shows it and, on OK, returns the checked names. LoadList
 * fills the grid and remembers the file and section. Renaming a cell, keeping a new row or
 * deleting rows sets FListChanged, and only then does the destructor write the list back to that
 * same section. FFilling brackets the fills done by code, so the cell changes they cause are not
 * counted as the user's.
 */
#include "app/dialogs/TfrmSelectChecked.h"

#include "app/AppResources.h"
#include "app/dialogs/DialogRunner.h"
#include "app/dialogs/ModalResult.h"
#include "app/grids/GridHelpers.h"
#include "app/grids/TListGrid.h"
#include "ui_TfrmSelectChecked.h"

#include <QGuiApplication>
#include <QScreen>

TfrmSelectChecked::TfrmSelectChecked(QWidget* parent)
    : QDialog(parent, Qt::Tool)
    , ui(std::make_unique<Ui::TfrmSelectChecked>())
{
    InitAppResources();
    ui->setupUi(this);
    // Row 0 is the header. Column 1 is headed Name, and column 0 is kept 16 wide for the check
    // boxes.
    Grid().SetCell(1, 0, QStringLiteral("Name"));
    Grid().setColumnWidth(0, 16);
    connect(ui->tbAll, &QToolButton::clicked, this, [this] { SetAllChecks(Grid(), true, 0); });
    connect(ui->tbNone, &QToolButton::clicked, this, [this] { SetAllChecks(Grid(), false, 0); });
    connect(ui->tbNew, &QToolButton::clicked, this, &TfrmSelectChecked::tbNewClick);
    connect(ui->tbDelete, &QToolButton::clicked, this, &TfrmSelectChecked::tbDeleteClick);
    connect(ui->btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(&Grid(), &TListGrid::CellClicked, this, &TfrmSelectChecked::asgListClickCell);
    // Only changes in column 1 made outside a fill count. Toggling a check in column 0 leaves the
    // saved list alone, since only the names are saved.
    connect(&Grid(), &TListGrid::CellChanged, this, [this](int, int column) {
        if (!FFilling && column == 1)
            FListChanged = true;
    });
    // When the edit of a row added by New ends, a row that got a name is kept and marks the list
    // changed. FinishEditRow removes a row that was left empty.
    Grid().OnEditDone = [this] {
        if (FinishEditRow(Grid(), 1))
            FListChanged = true;
    };
}

TfrmSelectChecked::~TfrmSelectChecked()
{
    // The list is written only when it changed and a file and section were loaded. Passing true
    // skips row 0, the header.
    if (FListChanged && !FIniFile.isEmpty() && !FSection.isEmpty())
        SaveToIniSection(Grid(), FIniFile, FSection, 1, true);
}

TListGrid& TfrmSelectChecked::Grid() const
{
    return *ui->asgList;
}

void TfrmSelectChecked::SetPrompt(const QString& prompt)
{
    ui->lblPrompt->setText(prompt);
}

void TfrmSelectChecked::LoadList(const QString& iniFile, const QString& section)
{
    FFilling = true;
    // FFilling stays set through both the fill and the sort, so neither counts as a change.
    // FListChanged is reset once the list is loaded.
    FillFromIniSection(Grid(), iniFile, section, true);
    Grid().SortByColumn(1);
    FFilling = false;
    FIniFile = iniFile;
    FSection = section;
    FListChanged = false;
}

void TfrmSelectChecked::tbNewClick()
{
    FFilling = true;
    // Appending the empty row is no change by itself. The name typed into it counts only when
    // FinishEditRow keeps it.
    AppendEditRow(Grid(), 0, 1);
    FFilling = false;
}

void TfrmSelectChecked::tbDeleteClick()
{
    if (DeleteCheckedRows(Grid(), 0, 1))
        FListChanged = true;
}

void TfrmSelectChecked::asgListClickCell(int row, int column)
{
    // A click on a name checks or unchecks it.
    if (column == 1)
        ToggleCheck(Grid(), row + Grid().FixedRows(), 0);
}

int PickFromList(const QString& caption, const QString& prompt, QString& text, const QString& section,
                 const QString& iniFile)
{
    // Cleared first, so text stays empty on Cancel. On OK it gets the checked names of column 1
    // joined by commas, such as "a,b".
    text.clear();
    TfrmSelectChecked dialog;
    dialog.setWindowTitle(caption);
    dialog.SetPrompt(prompt);
    // Centred on the primary screen when there is one, before the list is loaded; the modal result
    // is returned as it comes.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        dialog.move(screen->geometry().center() - dialog.rect().center());
    dialog.LoadList(iniFile, section);
    const int result = ModalResult(DialogRunner().Exec(dialog));
    if (result == kModalOK)
        text = JoinCheckedTexts(dialog.Grid(), 0, 1);
    return result;
}
