/*
 * A dialog that edits the display-defaults file and shows every change at once on a small sample
 * network. The constructor builds a graph view that only displays, draws a five-person sample in
 * it, binds each control to one settings field through a small accessor function, loads the file
 * into FValues and shows it. Each control writes its field of FValues when the user changes it,
 * and ValuesChanged copies those values into the preview's settings and redraws. ShowValues pushes
 * FValues back into every control with signals blocked; it runs after loading and after a restore.
 * OK saves FValues, and the dialog closes only when the write succeeds.
 */
#include "app/dialogs/TfrmDisplayDefaults.h"

#include "app/dialogs/DialogRunner.h"
#include "app/dialogs/ModalResult.h"
#include "app/dialogs/TfrmSelectColor.h"
#include "foundation/Colors.h"
#include "foundation/UserDialogs.h"
#include "ui_TfrmDisplayDefaults.h"
#include "view/TEgoNetGraphDisplay.h"

#include <QFontDialog>
#include <QPainter>
#include <QPixmap>

namespace {

using TSettings = TEgoNetDisplaySettings;

// The copy of the shipped file compiled into the program: the one beside it is consumed at the
// first start when the program's folder is writable.
const QString kShippedFile = QStringLiteral(":/settings/enDispSettings.in_");

// The swatch's logical size, also set as the icon size of every colour button.
const QSize kSwatchSize(48, 14);

// Drawn at the button's own pixel density, so that its frame stays sharp on any screen.
QIcon Swatch(uint32_t colour, const QWidget& button)
{
    const qreal ratio = button.devicePixelRatioF();
    // The pixmap has ratio times as many device pixels but paints in logical units: at ratio 2 it
    // is 96 by 28 pixels, drawn as 48 by 14.
    QPixmap pixmap(kSwatchSize * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(ToQColor(colour));
    QPainter painter(&pixmap);
    // The frame keeps a colour that equals the button's own visible.
    painter.setPen(QPen(button.palette().color(QPalette::ButtonText), 0));
    // Shrinking by one device pixel (1/ratio in logical units) keeps the right and bottom edges
    // inside the pixmap: at ratio 2 the frame spans 0 to 47.5 by 0 to 13.5.
    painter.drawRect(QRectF(QPointF(0, 0), QSizeF(kSwatchSize)).adjusted(0, 0, -1 / ratio, -1 / ratio));
    return QIcon(pixmap);
}

QString FontText(const TFontData& font)
{
    QString text = QStringLiteral("%1, %2 pt").arg(font.Name).arg(font.Size);
    const char* const words[] = {"bold", "italic", "underlined", "struck out"};
    // Bit k of Style adds words[k]: Style 5, bits 0 and 2, gives "Sans, 10 pt, bold, underlined".
    for (int k = 0; k < 4; ++k)
        if (font.Style & (1 << k))
            text += QStringLiteral(", ") + QLatin1String(words[k]);
    return text;
}

QFont ToQFont(const TFontData& data)
{
    QFont font(data.Name);
    // A size of 0 or less keeps QFont's default point size.
    if (data.Size > 0)
        font.setPointSize(data.Size);
    SetFontStyle(font, data.Style);
    return font;
}

// The chosen font's name, size and styles; the colour is the label's own.
void TakeFont(TFontData& data, const QFont& font)
{
    data.Name = font.family();
    // pointSize() is -1 for a font sized in pixels; then the stored size stays as it was.
    if (font.pointSize() > 0)
        data.Size = font.pointSize();
    // Style is rebuilt from the four flags alone, so any other bits it held are dropped.
    data.Style = (font.bold() ? TFontData::fsBold : 0) | (font.italic() ? TFontData::fsItalic : 0)
                 | (font.underline() ? TFontData::fsUnderline : 0) | (font.strikeOut() ? TFontData::fsStrikeOut : 0);
}

} // namespace

TfrmDisplayDefaults::TfrmDisplayDefaults(const QString& fileName, QWidget* parent)
    : QDialog(parent)
    , FUi(std::make_unique<Ui::TfrmDisplayDefaults>())
    , FFileName(fileName)
{
    FUi->setupUi(this);
    // Parented to the preview group box, which deletes it.
    FPreview = new TEgoNetGraphDisplay(FUi->grpPreview);
    FPreview->setObjectName(QStringLiteral("Preview"));
    FPreview->setMinimumSize(260, 220);
    // The preview only shows: no editing, no popup, and mouse events pass through to the group box
    // beneath.
    FPreview->Interactive = false;
    FPreview->ShowPopup = false;
    FPreview->setAttribute(Qt::WA_TransparentForMouseEvents);
    FUi->layPreview->addWidget(FPreview);
    // Built before the values are loaded, so the first ValuesChanged through ShowValues applies
    // the settings to these nodes and links.
    BuildSample();
    ConnectControls();
    FValues.LoadFromIni(fileName);
    ShowValues();
}

TfrmDisplayDefaults::~TfrmDisplayDefaults() = default;

void TfrmDisplayDefaults::ConnectControls()
{
    Ui::TfrmDisplayDefaults& ui = *FUi;
    // Each captureless lambda converts to a plain function pointer that returns a reference into
    // whichever settings object it is given, so one binding both reads and writes FValues.
    FColours = {
        {ui.btnBkColor, [](TSettings& s) -> uint32_t& { return s.BkColor; }},
        {ui.btnAltColor, [](TSettings& s) -> uint32_t& { return s.nAltColor; }},
        {ui.btnGrpColor, [](TSettings& s) -> uint32_t& { return s.nGrpColor; }},
        {ui.btnSelectionColor, [](TSettings& s) -> uint32_t& { return s.nSelectionColor; }},
        {ui.btnClusterColor, [](TSettings& s) -> uint32_t& { return s.ClusterColor; }},
        {ui.btnPositionColor, [](TSettings& s) -> uint32_t& { return s.PositionColor; }},
        {ui.btnLinkColor, [](TSettings& s) -> uint32_t& { return s.eColor; }},
        {ui.btnHeadColor, [](TSettings& s) -> uint32_t& { return s.eHeadColor; }},
        {ui.btnPersonFontColor, [](TSettings& s) -> uint32_t& { return s.nFont.Color; }},
        {ui.btnLinkFontColor, [](TSettings& s) -> uint32_t& { return s.eFont.Color; }},
    };
    FSwitches = {
        {ui.chkShowShape, [](TSettings& s) -> bool& { return s.ShowShape; }},
        {ui.chkShowImage, [](TSettings& s) -> bool& { return s.ShowImage; }},
        {ui.chkShowLabel, [](TSettings& s) -> bool& { return s.ShowLabel; }},
        {ui.chkShowBorders, [](TSettings& s) -> bool& { return s.ShowBorders; }},
        {ui.chkShowDisabledNodes, [](TSettings& s) -> bool& { return s.ShowDisabledNodes; }},
        {ui.chkShowBkImage, [](TSettings& s) -> bool& { return s.ShowBkImage; }},
        {ui.chkShowToolTips, [](TSettings& s) -> bool& { return s.ShowToolTips; }},
        {ui.chkShowEdges, [](TSettings& s) -> bool& { return s.ShowEdges; }},
        {ui.chkShowDirections, [](TSettings& s) -> bool& { return s.ShowDirections; }},
        {ui.chkShowEdgeLabel, [](TSettings& s) -> bool& { return s.ShowEdgeLabel; }},
        {ui.chkShowEdgeType, [](TSettings& s) -> bool& { return s.ShowEdgeType; }},
        {ui.chkShowStress, [](TSettings& s) -> bool& { return s.ShowStress; }},
        {ui.chkAutoOrganize, [](TSettings& s) -> bool& { return s.AutoOrganize; }},
        {ui.chkAnimation, [](TSettings& s) -> bool& { return s.Animation; }},
        {ui.chkSoundEffects, [](TSettings& s) -> bool& { return s.SoundEffects; }},
        {ui.chkImageTransparent, [](TSettings& s) -> bool& { return s.nImageTransparent; }},
    };
    FNumbers = {
        {ui.spHeight, [](TSettings& s) -> int32_t& { return s.nHeight; }},
        {ui.spWidth, [](TSettings& s) -> int32_t& { return s.eWidth; }},
        {ui.spHeadLength, [](TSettings& s) -> int32_t& { return s.eHeadLength; }},
        {ui.spHeadWidth, [](TSettings& s) -> int32_t& { return s.eHeadWidth; }},
    };
    FCodes = {
        {ui.cbShape, [](TSettings& s) -> uint8_t& { return s.nShape; }},
        {ui.cbLabelPosition, [](TSettings& s) -> uint8_t& { return s.nLbOrientation; }},
        {ui.cbStyle, [](TSettings& s) -> uint8_t& { return s.eStyle; }},
    };
    FFonts = {
        {ui.btnPersonFont, [](TSettings& s) -> TFontData& { return s.nFont; }},
        {ui.btnLinkFont, [](TSettings& s) -> TFontData& { return s.eFont; }},
    };

    // Each control writes its value at once; a value it cannot show stays as it was read.
    for (const auto& b : FColours) {
        b.Widget->setIconSize(kSwatchSize);
        // The binding is captured by value, so the handler does not depend on the vector's
        // storage.
        connect(b.Widget, &QPushButton::clicked, this, [this, b] { PickColour(b); });
    }
    for (const auto& b : FSwitches)
        connect(b.Widget, &QCheckBox::toggled, this, [this, b](bool on) {
            b.Field(FValues) = on;
            ValuesChanged();
        });
    for (const auto& b : FNumbers)
        connect(b.Widget, &QSpinBox::valueChanged, this, [this, b](int value) {
            b.Field(FValues) = value;
            ValuesChanged();
        });
    for (const auto& b : FCodes)
        connect(b.Widget, &QComboBox::activated, this, [this, b](int index) {
            // The item index is stored as the code, so the combo box items must stand in code
            // order. activated fires only on a user's choice, so ShowValues sets the index without
            // a blocker.
            b.Field(FValues) = uint8_t(index);
            ValuesChanged();
        });
    for (const auto& b : FFonts)
        connect(b.Widget, &QPushButton::clicked, this, [this, b] { PickFont(b); });
    // The weight is a float outside the bindings and is written separately.
    connect(ui.spWeight, &QDoubleSpinBox::valueChanged, this, [this](double value) {
        FValues.eWeight = float(value);
        ValuesChanged();
    });
    connect(ui.btnRestore, &QPushButton::clicked, this, &TfrmDisplayDefaults::btnRestoreClick);
    connect(ui.ButtonBox, &QDialogButtonBox::accepted, this, &TfrmDisplayDefaults::btnOKClick);
    connect(ui.ButtonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void TfrmDisplayDefaults::BuildSample()
{
    TEgoNetModel& model = FPreview->Model();
    TOrganizedNode* me = model.NewNode({120, 105}, QStringLiteral("Me"));
    TOrganizedNode* ann = model.NewNode({40, 35}, QStringLiteral("Ann"));
    TOrganizedNode* bob = model.NewNode({185, 45}, QStringLiteral("Bob"));
    TOrganizedNode* cleo = model.NewNode({45, 180}, QStringLiteral("Cleo"));
    TOrganizedNode* dan = model.NewNode({190, 175}, QStringLiteral("Dan"));
    // Dan shows what the switch for disabled persons does, Ann what a selection looks like.
    dan->Enabled = false;
    ann->SetSelected(true);
    // Two links carry their own strengths and a second text.
    model.NewLink(me, ann, QStringLiteral("friend"), QStringLiteral("school"))->Strength = 3;
    model.NewLink(me, bob, QStringLiteral("family"), QStringLiteral("brother"))->Strength = 5;
    model.NewLink(me, cleo, QStringLiteral("colleague"), QString());
    model.NewLink(ann, bob, QStringLiteral("friend"), QString());
    model.NewLink(cleo, dan, QStringLiteral("friend"), QString());
}

void TfrmDisplayDefaults::SetValues(const TEgoNetDisplaySettings& values)
{
    // Only the defaults and options parts and eWeight are taken; anything else in FValues stays as
    // loaded.
    static_cast<TDisplayDefaults&>(FValues) = values;
    static_cast<TDisplayOptions&>(FValues) = values;
    FValues.eWeight = values.eWeight;
    ShowValues();
}

void TfrmDisplayDefaults::ShowValues()
{
    for (const auto& b : FColours)
        b.Widget->setIcon(Swatch(b.Field(FValues), *b.Widget));
    for (const auto& b : FSwitches) {
        // Blocked so that filling the controls neither writes back nor redraws once per control; a
        // single ValuesChanged follows at the end.
        const QSignalBlocker quiet(b.Widget);
        b.Widget->setChecked(b.Field(FValues));
    }
    for (const auto& b : FNumbers) {
        const QSignalBlocker quiet(b.Widget);
        b.Widget->setValue(b.Field(FValues));
    }
    for (const auto& b : FCodes) {
        const int code = b.Field(FValues);
        // A code beyond the items leaves the combo box blank while FValues keeps the code, so a
        // save writes it back unchanged.
        b.Widget->setCurrentIndex(code < b.Widget->count() ? code : -1);
    }
    for (const auto& b : FFonts)
        b.Widget->setText(FontText(b.Field(FValues)));
    {
        const QSignalBlocker quiet(FUi->spWeight);
        FUi->spWeight->setValue(FValues.eWeight);
    }
    ValuesChanged();
}

void TfrmDisplayDefaults::PickColour(const TBinding<QPushButton, uint32_t>& binding)
{
    uint32_t colour = binding.Field(FValues);
    // The picker opens at the button's bottom-right corner, in screen coordinates.
    const QPoint at = binding.Widget->mapToGlobal(QPoint(binding.Widget->width(), binding.Widget->height()));
    // On cancel, FValues and the swatch stay as they were.
    if (ShowColorPicker(colour, at.x(), at.y()) != kModalOK)
        return;
    binding.Field(FValues) = colour;
    binding.Widget->setIcon(Swatch(colour, *binding.Widget));
    ValuesChanged();
}

void TfrmDisplayDefaults::PickFont(const TBinding<QPushButton, TFontData>& binding)
{
    // A reference into FValues, so TakeFont edits the stored font directly.
    TFontData& data = binding.Field(FValues);
    QFontDialog dialog(ToQFont(data), this);
    // The title drops the last character of the button's accessible name: "Link font:" gives "Link
    // font".
    dialog.setWindowTitle(binding.Widget->accessibleName().chopped(1));
    if (DialogRunner().Exec(dialog) != QDialog::Accepted)
        return;
    TakeFont(data, dialog.selectedFont());
    binding.Widget->setText(FontText(data));
    ValuesChanged();
}

void TfrmDisplayDefaults::ValuesChanged()
{
    TSettings& shown = FPreview->Settings();
    static_cast<TDisplayDefaults&>(shown) = FValues;
    static_cast<TDisplayOptions&>(shown) = FValues;
    // The sample stays where it is drawn and silent.
    shown.AutoOrganize = false;
    shown.SoundEffects = false;
    // The general settings apply first, then they are pushed to each sample node and link before
    // the repaint.
    FPreview->ApplySettings();
    FPreview->ApplySettingsToNodes();
    FPreview->ApplySettingsToLinks();
    FPreview->update();
}

void TfrmDisplayDefaults::btnRestoreClick()
{
    // Only the dialog is refilled; the file changes only on OK.
    SetValues(ShippedDisplayDefaults());
}

void TfrmDisplayDefaults::btnOKClick()
{
    QString error;
    // On failure the dialog stays open with the edits kept.
    if (!FValues.SaveToIni(FFileName, error)) {
        UserDialogs().Show(QStringLiteral("Cannot save the display defaults to \"%1\": %2\nThe file stays as it was.")
                               .arg(FFileName, error),
                           TMessageKind::Error);
        return;
    }
    accept();
}

TEgoNetDisplaySettings ShippedDisplayDefaults()
{
    TEgoNetDisplaySettings shipped;
    // Reads the copy compiled into the resources, not the file beside the program.
    shipped.LoadFromIni(kShippedFile);
    return shipped;
}

int EditDisplayDefaults(const QString& fileName, QWidget* parent)
{
    TfrmDisplayDefaults dialog(fileName, parent);
    return ModalResult(DialogRunner().Exec(dialog));
}
