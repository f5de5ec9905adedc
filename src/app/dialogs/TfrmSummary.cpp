/*
 * A top-level window showing a TNetworkReport it owns as HTML, with combo boxes for the ego person
 * and the attribute to compare by. ShowReport takes the report and refills both combos while
 * FFilling is set, so their change signals do nothing. It then calls ChoiceChanged once, which
 * hands the choices to SetEgo and redraws the report. A link in the report either renames one of
 * the ego's circles, through an input dialog and OnRenameCircle, or selects persons through
 * OnSelectPersons. Copy puts the report's text on the clipboard, and Save writes HTML or CSV once
 * AcceptPlainFile allows it.
 */
#include "app/dialogs/TfrmSummary.h"

#include "analysis/TNetworkReport.h"
#include "app/dialogs/DialogRunner.h"
#include "app/dialogs/FileDialogs.h"
#include "foundation/AtomicFileWriter.h"
#include "foundation/UserDialogs.h"

#include "ui_TfrmSummary.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputDialog>
#include <QScopedValueRollback>
#include <QScrollBar>

#include <algorithm>

TfrmSummary::TfrmSummary(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , FUi(std::make_unique<Ui::TfrmSummary>())
{
    FUi->setupUi(this);
    connect(FUi->cbEgo, &QComboBox::currentIndexChanged, this, &TfrmSummary::ChoiceChanged);
    connect(FUi->cbAttribute, &QComboBox::currentIndexChanged, this, &TfrmSummary::ChoiceChanged);
    connect(FUi->btnCopy, &QPushButton::clicked, this, &TfrmSummary::Copy);
    connect(FUi->btnSaveHtml, &QPushButton::clicked, this, [this] { Save(true); });
    connect(FUi->btnSaveCsv, &QPushButton::clicked, this, [this] { Save(false); });
    connect(FUi->btnClose, &QPushButton::clicked, this, &QWidget::close);
    connect(FUi->txtReport, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& link) { LinkClicked(link.toString()); });
}

TfrmSummary::~TfrmSummary() = default;

void TfrmSummary::ShowReport(std::unique_ptr<TNetworkReport> report, const QString& egoID)
{
    FReport = std::move(report);
    const TAnalysisGraph& graph = FReport->Graph();
    {
        // FFilling is set for this block only and gets its former value back on leaving it, even
        // on an exception.
        const QScopedValueRollback filling(FFilling, true);
        const std::vector<int> order = graph.ByCaption();
        FUi->cbEgo->clear();
        // Nobody marked as the owner and nobody chosen: the report speaks to no one.
        FUi->cbEgo->addItem(QStringLiteral("(nobody)"), -1);
        for (int person : order)
            FUi->cbEgo->addItem(graph.Captions[person], person);
        const int ego = egoID.isEmpty() ? -1 : graph.FindPerson(egoID);
        // When no entry carries ego, findData gives -1, and std::max turns it into index 0, which
        // is (nobody).
        FUi->cbEgo->setCurrentIndex(std::max(0, FUi->cbEgo->findData(ego)));
        // The attribute chosen before is looked for among the new names. When it is gone, the
        // empty first entry is chosen.
        const QString attribute = FUi->cbAttribute->currentText();
        FUi->cbAttribute->clear();
        FUi->cbAttribute->addItem(QString());
        FUi->cbAttribute->addItems(graph.AttributeNames);
        FUi->cbAttribute->setCurrentIndex(std::max(0, FUi->cbAttribute->findText(attribute)));
    }
    ChoiceChanged();
}

void TfrmSummary::ChoiceChanged()
{
    if (FFilling || !FReport)
        return;
    // An invalid QVariant, when no entry is current, also counts as no ego.
    const QVariant ego = FUi->cbEgo->currentData();
    FReport->SetEgo(ego.isValid() ? ego.toInt() : -1, FUi->cbAttribute->currentText());
    ShowHtml();
}

void TfrmSummary::ShowHtml()
{
    // The reader stays where he was in the report.
    const int scrolled = FUi->txtReport->verticalScrollBar()->value();
    FUi->txtReport->setHtml(FReport->Html());
    FUi->txtReport->verticalScrollBar()->setValue(scrolled);
}

void TfrmSummary::LinkClicked(const QString& link)
{
    // Without an ego, no link does anything.
    if (!FReport || !FReport->Ego())
        return;
    // A value that names no circle, -1 or one at or past the circle count, means the link is taken
    // as a list of persons.
    const int circle = TNetworkReport::CircleToRename(link);
    if (circle < 0 || circle >= int(FReport->Ego()->Own.Circles.size())) {
        const QStringList ids = FReport->PersonsOfLink(link);
        if (!ids.isEmpty() && OnSelectPersons)
            OnSelectPersons(ids);
        return;
    }
    const TOwnNetwork::TCircle& named = FReport->Ego()->Own.Circles[size_t(circle)];
    QInputDialog rename(this);
    rename.setWindowTitle(QStringLiteral("Rename Circle"));
    rename.setLabelText(QStringLiteral("Name of the circle (empty for \"%1\", the name found):").arg(named.FoundName));
    // The field starts empty while the circle keeps its found name, so accepting an empty field
    // leaves FoundName in use.
    rename.setTextValue(named.Renamed ? named.Name : QString());
    if (DialogRunner().Exec(rename) != QDialog::Accepted)
        return;
    const QStringList members = FReport->Ego()->Own.MemberIDs(FReport->Graph(), circle);
    FReport->RenameCircle(circle, rename.textValue());
    // RenameCircle gets the text as typed, while the callback gets it trimmed.
    if (OnRenameCircle)
        OnRenameCircle(members, rename.textValue().trimmed());
    ShowHtml();
}

void TfrmSummary::Copy()
{
    if (FReport)
        QGuiApplication::clipboard()->setText(FReport->Text());
}

void TfrmSummary::Save(bool html)
{
    // A refusal stops the save before any file name is asked for.
    if (!FReport || (AcceptPlainFile && !AcceptPlainFile()))
        return;
    const QString fileName = html ? AskFileToSave(this, QStringLiteral("Save Report"), QStringLiteral("HTML page (*.html)"),
                                                  QStringLiteral("html"))
                                  : AskFileToSave(this, QStringLiteral("Save Report"), QStringLiteral("CSV table (*.csv)"),
                                                  QStringLiteral("csv"));
    if (fileName.isEmpty())
        return;
    QString error;
    // HTML is written as UTF-8, while Csv() is written as it comes. On failure, the warning names
    // the file and the error.
    if (!WriteFileAtomically(fileName, html ? FReport->Html().toUtf8() : FReport->Csv(), error))
        UserDialogs().Show(QStringLiteral("Cannot save the report to \"%1\": %2").arg(fileName, error),
                           TMessageKind::Warning);
}
