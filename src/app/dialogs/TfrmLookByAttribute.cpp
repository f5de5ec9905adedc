/*
 * A dialog that chooses how one attribute's values map to a look (colour, shape, size, label or
 * grouping). The constructor lists link or person attributes depending on the kind and shows only
 * the controls that kind uses. Every change of attribute, of size range or of the since-contact
 * box rebuilds the mapping and refills the preview list. The list has one line per value, with a
 * sample icon drawn as the legend draws it. OK is enabled only while the mapping reports no
 * problem. ChooseLook runs the dialog and returns the mapping built from the final choices.
 */
#include "app/dialogs/TfrmLookByAttribute.h"

#include "app/dialogs/DialogRunner.h"
#include "app/grids/AttributeChoices.h"
#include "contact/ContactDates.h"
#include "looks/TLegend.h"
#include "model/TEgoNetModel.h"
#include "ui_TfrmLookByAttribute.h"

#include <QCheckBox>
#include <QPainter>
#include <QPushButton>

namespace {

// What a preview line shows of a value's look, as the legend shows it.
TLegendSection::TKind SampleKind(TLookKind kind)
{
    switch (kind) {
    case TLookKind::Shape:
        return TLegendSection::TKind::Shapes;
    case TLookKind::Size:
        return TLegendSection::TKind::Sizes;
    // Every other kind, labels and groupings included, maps to colour samples here.
    default:
        return TLegendSection::TKind::Colours;
    }
}

QIcon SampleIcon(TLookKind kind, const TLookEntry& entry, QSize size)
{
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter canvas(&picture);
    TLegendItem item{entry.Value, entry.Colour, entry.Shape, entry.Size, 0, false};
    // Shape and size samples get one fixed colour, so only the shape or size differs from line to
    // line.
    if (kind != TLookKind::Colour && kind != TLookKind::LinkColour)
        item.Colour = 0x00A0A0A0;
    // Sizes are drawn as circles, so that only the size varies.
    if (kind == TLookKind::Size)
        item.Shape = kShapeCircle;
    PaintLegendSample(canvas, picture.rect(), SampleKind(kind), item);
    return QIcon(picture);
}

} // namespace

TfrmLookByAttribute::TfrmLookByAttribute(const TEgoNetModel& model, TLookKind kind, const QString& caption,
                                         QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmLookByAttribute>()), FModel(model), FKind(kind)
{
    ui->setupUi(this);
    setWindowTitle(caption);
    QStringList names;
    if (kind == TLookKind::LinkColour)
        model.LinkAttrNames(names);
    else
        model.NodeAttrNames(names);
    FillWithAttributes(Attribute(), names);
    // Colours may also follow how long ago the last contact was, instead of an attribute.
    ui->cbSinceContact->setVisible(kind == TLookKind::Colour);
    connect(ui->cbSinceContact, &QCheckBox::toggled, this, [this](bool checked) {
        // While the box is checked, the attribute choice is disabled, since the date of last
        // contact decides the colours.
        Attribute().setEnabled(!checked);
        ShowPreview();
    });
    // The size range controls show only for sizes.
    const bool sizes = kind == TLookKind::Size;
    for (QWidget* control : {static_cast<QWidget*>(ui->lbSmallest), static_cast<QWidget*>(ui->seSmallest),
                             static_cast<QWidget*>(ui->lbLargest), static_cast<QWidget*>(ui->seLargest)})
        control->setVisible(sizes);
    // Samples of sizes need the room of the largest.
    if (sizes)
        Preview().setIconSize(QSize(44, 44));
    connect(&Attribute(), &QComboBox::currentIndexChanged, this, &TfrmLookByAttribute::ShowPreview);
    connect(&Smallest(), &QSpinBox::valueChanged, this, &TfrmLookByAttribute::ShowPreview);
    connect(&Largest(), &QSpinBox::valueChanged, this, &TfrmLookByAttribute::ShowPreview);
    connect(&Buttons(), &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(&Buttons(), &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The first preview also sets whether OK starts enabled.
    ShowPreview();
}

TfrmLookByAttribute::~TfrmLookByAttribute() = default;

QComboBox& TfrmLookByAttribute::Attribute() const
{
    return *ui->cbAttribute;
}

QSpinBox& TfrmLookByAttribute::Smallest() const
{
    return *ui->seSmallest;
}

QSpinBox& TfrmLookByAttribute::Largest() const
{
    return *ui->seLargest;
}

QListWidget& TfrmLookByAttribute::Preview() const
{
    return *ui->lbValues;
}

QDialogButtonBox& TfrmLookByAttribute::Buttons() const
{
    return *ui->btnButtons;
}

QCheckBox& TfrmLookByAttribute::SinceContact() const
{
    return *ui->cbSinceContact;
}

TLookMapping TfrmLookByAttribute::Mapping() const
{
    // The attribute and size range are ignored here; the mapping is built from today's date.
    if (SinceContact().isChecked())
        return TLookMapping::TimeSinceContact(FModel, Today());
    return TLookMapping(FModel, FKind, ChosenAttribute(Attribute()), TSizeRange{Smallest().value(), Largest().value()});
}

void TfrmLookByAttribute::ShowPreview()
{
    const TLookMapping mapping = Mapping();
    QListWidget& preview = Preview();
    preview.clear();
    // Labels and groupings have no visual sample, so their lines carry text only.
    const bool samples = FKind != TLookKind::Label && FKind != TLookKind::Grouping;
    for (const TLookEntry& entry : mapping.Entries()) {
        QString text = entry.Value;
        // Each missing-value line says what happens to those persons under this kind.
        if (entry.Missing && (FKind == TLookKind::Shape || FKind == TLookKind::Size))
            text += QStringLiteral(" (keeps its own)");
        else if (entry.Missing && FKind == TLookKind::Label)
            text += QStringLiteral(" (no label)");
        else if (entry.Missing && FKind == TLookKind::Grouping)
            text += QStringLiteral(" (in no group)");
        auto* line = new QListWidgetItem(text, &preview);
        // A missing value gets a sample only for colours, since under the other kinds it keeps its
        // own look or gets none.
        if (samples && !(entry.Missing && FKind != TLookKind::Colour && FKind != TLookKind::LinkColour))
            line->setIcon(SampleIcon(FKind, entry, preview.iconSize()));
    }
    const QString problem = mapping.Problem();
    ui->lbProblem->setText(problem);
    ui->lbProblem->setVisible(!problem.isEmpty());
    // OK stays disabled while the mapping has a problem, and the label gives the reason.
    Buttons().button(QDialogButtonBox::Ok)->setEnabled(problem.isEmpty());
}

std::optional<TLookMapping> ChooseLook(const TEgoNetModel& model, TLookKind kind, const QString& caption,
                                       QWidget* parent)
{
    TfrmLookByAttribute chooser(model, kind, caption, parent);
    // The mapping is rebuilt from the final choices; one that still has a problem counts as
    // cancelled.
    if (DialogRunner().Exec(chooser) != QDialog::Accepted || !chooser.Mapping().Problem().isEmpty())
        return std::nullopt;
    return chooser.Mapping();
}
