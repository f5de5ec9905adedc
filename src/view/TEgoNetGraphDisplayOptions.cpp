// The graph view's published properties: the changed mark, the display switches and colours.
#include "view/TEgoNetGraphDisplay.h"

#include "foundation/Colors.h"
#include "view/ViewEvents.h"

void TEgoNetGraphDisplay::SetIsChanged(bool value)
{
    // Every edit, opening and undo step passes here: the legend is read from the network anew.
    FLegend.Forget();
    FChanged = value;
    FModel->SetModified(value);
}

void TEgoNetGraphDisplay::Edited(const QString& step)
{
    SetIsChanged(true);
    Raise(OnEdited, this, step);
}

void TEgoNetGraphDisplay::SetColor(uint32_t value)
{
    FOptions.BkColor = value;
    // The host shows the same background around the view.
    if (QWidget* host = parentWidget()) {
        QPalette palette = host->palette();
        palette.setColor(QPalette::Window, ToQColor(value));
        host->setPalette(palette);
    }
    update();
}

TDisplayOptions TEgoNetGraphDisplay::DisplayOptions() const
{
    TDisplayOptions options = FOptions;
    options.Animation = FSpring->Animated;
    return options;
}

void TEgoNetGraphDisplay::SetDisplayOptions(const TDisplayOptions& options)
{
    // Each outline colour hands the outlines on as its setter does, the cluster colour first.
    SetClusterColor(options.ClusterColor);
    SetPositionColor(options.PositionColor);
    SetShowDisabledNodes(options.ShowDisabledNodes);
    const TDisplayOptions kept = FOptions;
    FOptions = options;
    FOptions.SoundEffects = kept.SoundEffects;
    FOptions.LabelsWhenReadable = kept.LabelsWhenReadable;
    FSpring->Animated = options.Animation;
    if (FOrganizer)
        FOrganizer->Animated = options.Animation;
    // Shows the background around the view too, and repaints for all the rest.
    SetColor(options.BkColor);
}

void TEgoNetGraphDisplay::SetSelectionColor(uint32_t value)
{
    FOptions.nSelectionColor = value;
    update();
}

void TEgoNetGraphDisplay::SetAltColor(uint32_t value)
{
    FAltColor = value;
    FSettings.nAltColor = value;
}

void TEgoNetGraphDisplay::SetGrpColor(uint32_t value)
{
    FGrpColor = value;
    FSettings.nGrpColor = value;
    if (FModel->GroupCount() > 0)
        ApplySettingsToNodes();
}

void TEgoNetGraphDisplay::SetClusterColor(uint32_t value)
{
    SetOutlineSource(FOptions.ClusterColor, FSettings.ClusterColor, value);
}

void TEgoNetGraphDisplay::SetPositionColor(uint32_t value)
{
    SetOutlineSource(FOptions.PositionColor, FSettings.PositionColor, value);
}

void TEgoNetGraphDisplay::SetOutlineSource(uint32_t& colour, uint32_t& recorded, uint32_t value)
{
    // The outlines follow whichever of the two colours they were last given.
    if (HullColor == colour)
        HullColor = value;
    colour = value;
    recorded = value;
    update();
}

void TEgoNetGraphDisplay::SetShowBorders(bool value)
{
    FOptions.ShowBorders = value;
    update();
}

void TEgoNetGraphDisplay::SetShowDisabledNodes(bool value)
{
    // Disabled persons come back grey; the persons the filter hides stay hidden.
    if (value && !FOptions.ShowDisabledNodes)
        FModel->PersonFilter.ShowDisabled(*FModel, true);
    SetShowFlag(FOptions.ShowDisabledNodes, value, true);
}

void TEgoNetGraphDisplay::SetShowFlag(bool& flag, bool value, bool repaint)
{
    if (flag == value)
        return;
    flag = value;
    if (repaint)
        update();
}
