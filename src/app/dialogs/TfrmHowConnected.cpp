/*
 * A tool window for finding how two persons are connected. Start fills the picker with the
 * candidates, keeping each ID as the item data beside its caption. Picking one calls OnPicked with
 * that ID, and the caller answers with ShowPaths, which lists each chain found, in words.
 */
#include "app/dialogs/TfrmHowConnected.h"

#include "analysis/TConnectionPaths.h"

#include "ui_TfrmHowConnected.h"

#include <QCompleter>
#include <QLineEdit>

TfrmHowConnected::TfrmHowConnected(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , FUi(std::make_unique<Ui::TfrmHowConnected>())
{
    FUi->setupUi(this);
    // Typing any part of a name offers the persons whose names hold it.
    QCompleter* completer = FUi->cbTo->completer();
    completer->setCompletionMode(QCompleter::PopupCompletion);
    completer->setFilterMode(Qt::MatchContains);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    connect(FUi->cbTo, &QComboBox::activated, this, &TfrmHowConnected::Picked);
    connect(FUi->btnClose, &QPushButton::clicked, this, &QWidget::close);
}

TfrmHowConnected::~TfrmHowConnected() = default;

void TfrmHowConnected::Start(const QString& fromCaption, const QStringList& ids, const QStringList& captions)
{
    FUi->lbFromName->setText(fromCaption);
    FUi->cbTo->clear();
    // Captions are read by the same index, so there must be at least as many as IDs.
    for (qsizetype i = 0; i < ids.size(); ++i)
        FUi->cbTo->addItem(captions[i], ids[i]);
    // Nothing preselected, so PickedID stays empty until the user picks.
    FUi->cbTo->setCurrentIndex(-1);
    FUi->cbTo->setEditText(QString());
    FUi->lbHeadline->setText(QStringLiteral("Pick the person to connect %1 with.").arg(fromCaption));
    FUi->lstChains->clear();
    FUi->cbTo->setFocus();
}

QString TfrmHowConnected::PickedID() const
{
    return FUi->cbTo->currentData().toString();
}

void TfrmHowConnected::Picked()
{
    // A name typed whole picks its person as well.
    const int typed = FUi->cbTo->findText(FUi->cbTo->currentText().trimmed(), Qt::MatchFixedString);
    // MatchFixedString compares whole texts without case: typing "ann " picks "Ann".
    if (typed >= 0 && typed != FUi->cbTo->currentIndex())
        FUi->cbTo->setCurrentIndex(typed);
    // An unknown name leaves no ID, and OnPicked is not called.
    if (OnPicked && !PickedID().isEmpty())
        OnPicked(PickedID());
}

void TfrmHowConnected::ShowPaths(const TAnalysisGraph& graph, const TConnectionPaths& paths)
{
    FUi->lbHeadline->setText(paths.Headline(graph));
    FUi->lstChains->clear();
    for (const TConnectionPaths::TChain& chain : paths.Chains)
        FUi->lstChains->addItem(TConnectionPaths::Words(graph, chain));
}
