#pragma once

#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>

class QLabel;
class QPainter;
class QRect;
class QToolButton;
class TEgoNetGraphEx;
class TEgoNetModel;
class TListGrid;
namespace Ui {
class TfrmPageDisplay;
}

// The Display page: the picture driven by the data. It shows links by type, widens links by a
// link attribute, shows persons by chosen values of a person attribute and colours persons by
// one. Every change goes straight into the graph objects, which are saved with the graph; the
// page's own choices (colours, widths, check marks) are kept nowhere. Its "Labels:" choice is
// the program's: once the user has made it, kept in the settings file and given to every network
// opened; until then networks of more than 300 persons open with "when readable".
class TfrmPageDisplay : public QWidget
{
    Q_OBJECT

public:
    static constexpr uint32_t DefaultStartColor = 0x0000FF00;
    static constexpr uint32_t DefaultEndColor = 0x00008000;
    static constexpr int DefaultStartWidth = 1;
    static constexpr int DefaultEndWidth = 5;

    explicit TfrmPageDisplay(QWidget* parent = nullptr);
    ~TfrmPageDisplay() override;

    // Binds the page to a graph (none keeps the one bound) and lists its link types (checked as
    // the graph shows them) and attribute names; the graph is left as it is.
    void AttachGraph(TEgoNetGraphEx* host);
    // Relists what has gone stale since the graph was changed on other pages.
    void RefreshLists();

    // Shows the links of the checked types only; nothing stays selected.
    void ApplyLinkTypeFilter();
    // Unchecks the type and shows the links of the others, as a click on its check box does.
    void HideLinkType(const QString& type);
    // "Labels:" chosen as in its list: always, or when readable.
    void ChooseLabels(bool whenReadable);
    // Shows the persons whose value of the chosen attribute is checked, and those without the
    // attribute, and hides the others; members of a collapsed group stay inside it.
    void ApplyPersonFilter();
    // Width or colour by the attribute of a row of the radio grids (row as TListGrid counts).
    void ApplyWidthMapping(int row);
    void ApplyColorMapping(int row);
    void lbResetWidthClick();
    void lbResetColorsClick();

    // start blended towards end by percent (0 to 100; anything else is clamped, not a number
    // counts as 0).
    static uint32_t BlendColor(uint32_t start, uint32_t end, double percent);
    // 256 stripes from start to end across rect, left to right or top to bottom.
    static void PaintGradient(QPainter& canvas, const QRect& rect, uint32_t start, bool vertical, uint32_t end);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using TApply = void (TfrmPageDisplay::*)();

    TEgoNetModel* Model() const;
    void GraphEdited();
    // "All", "None", a click on a check box and a click on a text cell of a check-box grid,
    // each followed by apply.
    void ConnectCheckGrid(TListGrid& grid, QToolButton* all, QToolButton* none, TApply apply);
    void ConnectRadioGrid(TListGrid& grid, void (TfrmPageDisplay::*apply)(int));
    void CheckAll(TListGrid& grid, bool checked, TApply apply);
    // The lists of the graph; keep leaves each list that is still up to date as it is.
    void ListGraph(bool keep);
    // The link types the graph shows are the checked ones.
    void CheckShownLinkTypes();
    // Fills the grid with the names unless keep is set and it lists them already; true when
    // it filled it. Link types get check boxes, attributes radio buttons and their captions.
    bool FillNames(TListGrid& grid, const QStringList& names, bool attributes, bool keep);
    // No attribute chosen, the names offered by their captions.
    void OfferAttributes(const QStringList& names);
    void cbAttributeClick();
    void cbLabelsClick();
    void ShowSwatch(QLabel& swatch, uint32_t colour);
    void ShowColors();
    void PickColor(uint32_t& colour, QPoint globalPos);

    std::unique_ptr<Ui::TfrmPageDisplay> ui;
    TEgoNetGraphEx* FHost = nullptr;
    uint32_t FStartColor = DefaultStartColor;
    uint32_t FEndColor = DefaultEndColor;
    // Check marks change by the page's own hand, not the user's.
    bool FChecking = false;
    // The user's choice of "Labels:" (true: when readable), if one was ever made; read once.
    std::optional<bool> FChosenLabels;
};
