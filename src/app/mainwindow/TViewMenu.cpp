/*
 * Connects the View menu to the host's magnification and to the display's label and photo
 * switches. At construction the stored percent is read and turned into a factor, so 150 becomes
 * 1.5. Every later magnification change comes back through host.OnMagnified to Magnified, which
 * writes the rounded percent back and refreshes the items. Shown copies the check and enabled
 * states from the view each time the menu opens.
 */
#include "app/mainwindow/TViewMenu.h"

#include "app/SettingsFiles.h"
#include "foundation/Rounding.h"
#include "settings/TIniFile.h"
#include "view/TEgoNetGraphEx.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include <utility>

namespace {

// Where "Circlewright.ini" keeps the magnification, in percent.
const QString kGraphSection = QStringLiteral("Graph");
const QString kMagnificationKey = QStringLiteral("Magnification");

} // namespace

TViewMenu::TViewMenu(TEgoNetGraphEx& host, const TActions& actions, std::function<void(bool)> chooseLabels,
                     QObject* parent)
    : QObject(parent)
    , FHost(host)
    , FActions(actions)
    , FChooseLabels(std::move(chooseLabels))
{
    // Keys typed without Shift do the same: Ctrl and "=" zooms in as Ctrl and "+" does.
    actions.ZoomIn->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    // The same Shift-less alternative, with Alt added.
    actions.MagnifyLarger->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Equal)});
    connect(actions.MagnifyLarger, &QAction::triggered, this, [this] { FHost.MagnifyStep(true); });
    connect(actions.MagnifySmaller, &QAction::triggered, this, [this] { FHost.MagnifyStep(false); });
    // A factor of 1 is 100 percent.
    connect(actions.MagnifyActual, &QAction::triggered, this, [this] { FHost.Magnify(1); });

    // The group makes the two label items exclusive. A click goes to the Display page's choice
    // (false: always, true: when readable) rather than to the view itself.
    auto* labels = new QActionGroup(this);
    labels->addAction(actions.LabelsAlways);
    labels->addAction(actions.LabelsReadable);
    connect(actions.LabelsAlways, &QAction::triggered, this, [this] { FChooseLabels(false); });
    connect(actions.LabelsReadable, &QAction::triggered, this, [this] { FChooseLabels(true); });
    connect(actions.ShowPhotos, &QAction::triggered, this, &TViewMenu::ShowPhotos);
    connect(actions.View, &QMenu::aboutToShow, this, &TViewMenu::Shown);

    // A missing key gives 100, that is, a factor of 1.
    const int percent = TIniFile(ProgramIniPath()).ReadInteger(kGraphSection, kMagnificationKey, 100);
    host.Magnify(percent / 100.0);
    // Assigned after the start-up Magnify, so restoring the stored value does not call Magnified.
    host.OnMagnified = [this](QObject*) { Magnified(); };
    Shown();
}

void TViewMenu::Shown()
{
    TEgoNetGraphDisplay& view = FHost.Graph();
    FActions.LabelsAlways->setChecked(!view.LabelsWhenReadable());
    FActions.LabelsReadable->setChecked(view.LabelsWhenReadable());
    FActions.ShowPhotos->setChecked(view.ShowImage());
    // Larger is disabled at the last of TMagnifier::Steps and Smaller at the first.
    FActions.MagnifyLarger->setEnabled(FHost.Magnification() < TMagnifier::Steps.back());
    FActions.MagnifySmaller->setEnabled(FHost.Magnification() > TMagnifier::Steps.front());
    FActions.MagnifyActual->setEnabled(FHost.Magnification() != 1);
}

void TViewMenu::ShowPhotos(bool shown)
{
    TEgoNetGraphDisplay& view = FHost.Graph();
    // The item is checked even when nothing changes, so it matches the argument when the method is
    // called directly.
    FActions.ShowPhotos->setChecked(shown);
    // No change means no undo step.
    if (view.ShowImage() == shown)
        return;
    view.SetShowImage(shown);
    view.Edited(shown ? QStringLiteral("Show Photos") : QStringLiteral("Hide Photos"));
}

void TViewMenu::Magnified()
{
    // A factor of 1.125 gives 112.5, which rounds to the even value 112.
    const int percent = RoundHalfEven(FHost.Magnification() * 100);
    TIniFile ini(ProgramIniPath());
    ini.WriteString(kGraphSection, kMagnificationKey, QString::number(percent));
    ini.UpdateFile();
    Shown();
    if (OnDone)
        OnDone(QStringLiteral("Magnified to %1%").arg(percent));
}
