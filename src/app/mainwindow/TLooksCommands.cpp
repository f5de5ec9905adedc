/*
 * Wires six look-by-attribute actions to Choose, and the Show Legend action to the view's legend.
 * The legend's state is read from and written to Graph/ShowLegend in the program's settings file.
 * Choose runs the chooser dialog and, when it returns a mapping, prepares an edit and applies it.
 * The undo step is recorded only when something changed. Then the pages hear of it through
 * OnChanged and the status bar through OnDone.
 */
#include "app/mainwindow/TLooksCommands.h"

#include "app/SettingsFiles.h"
#include "app/dialogs/TfrmLookByAttribute.h"
#include "looks/AttributeCaptions.h"
#include "settings/TIniFile.h"
#include "view/TEgoNetGraphDisplay.h"

#include <QAction>
#include <QWidget>

namespace {

const QString kGraphSection = QStringLiteral("Graph");
const QString kShowLegendKey = QStringLiteral("ShowLegend");

} // namespace

TLooksCommands::TLooksCommands(QWidget& window, TEgoNetGraphDisplay& view, const TActions& actions)
    : FWindow(window), FView(view)
{
    using enum TLookKind;
    for (const auto& [action, kind] :
         {std::pair{actions.Label, Label}, std::pair{actions.Colour, Colour}, std::pair{actions.Shape, Shape},
          std::pair{actions.Size, Size}, std::pair{actions.LinkColour, LinkColour},
          std::pair{actions.Grouping, Grouping}}) {
        // Each action shows its tool tip as its text. The caption is captured once here, so a
        // later change of the tip does not reach Choose.
        action->setText(action->toolTip());
        action->setVisible(true);
        QObject::connect(action, &QAction::triggered, &window,
                         [this, kind, caption = action->toolTip()] { Choose(kind, caption); });
    }
    actions.ShowLegend->setCheckable(true);
    // A missing key reads as false. The state is applied before the toggled signal is connected,
    // so the value read at startup is not written back.
    actions.ShowLegend->setChecked(TIniFile(ProgramIniPath()).ReadBool(kGraphSection, kShowLegendKey, false));
    ShowLegend(actions.ShowLegend->isChecked());
    QObject::connect(actions.ShowLegend, &QAction::toggled, &window, [this](bool checked) {
        ShowLegend(checked);
        TIniFile ini(ProgramIniPath());
        // The value is written as "1" or "0", and UpdateFile puts it on disk at every toggle.
        ini.WriteString(kGraphSection, kShowLegendKey, checked ? QStringLiteral("1") : QStringLiteral("0"));
        ini.UpdateFile();
    });
}

void TLooksCommands::Choose(TLookKind kind, const QString& caption)
{
    const std::optional<TLookMapping> mapping = ChooseLook(FView.Model(), kind, caption, &FWindow);
    if (!mapping)
        return;
    FView.PrepareEdit(true);
    const QString attribute = AttributeCaption(mapping->Attribute());
    const int changed = mapping->Apply(FView.Model(), FView.Settings());
    // When nothing changed, Edited is not called, so no undo step is recorded and the view is not
    // repainted, even though PrepareEdit has run.
    if (changed == 0) {
        if (OnDone)
            OnDone(QStringLiteral("%1 \"%2\": nothing to change").arg(caption, attribute));
        return;
    }
    FView.Edited(caption);
    FView.update();
    if (OnChanged)
        OnChanged();
    if (OnDone)
        OnDone(QStringLiteral("%1 \"%2\": %3 %4").arg(caption, attribute).arg(changed).arg(
            kind == TLookKind::Grouping ? QStringLiteral("groups made") : QStringLiteral("changed")));
}

void TLooksCommands::ShowLegend(bool shown)
{
    FView.Legend().Shown = shown;
    FView.update();
}
