/*
 * A tool dialog where the user picks one person attribute of the model, sees that attribute's
 * values in a checkable grid, and on OK gets the persons whose value is among the checked ones.
 * The constructor fills the attribute combo box and restores the attribute chosen last, which a
 * file-level string keeps for the whole run. Each change of attribute refills the grid with every
 * value checked. PickPersonsByAttribute places the dialog near a given point, runs it modally, and
 * asks it for the matching persons only after OK.
 */
#include "app/dialogs/TfrmAttributeBasedPerson.h"

#include "app/AppResources.h"
#include "app/dialogs/DialogRunner.h"
#include "app/dialogs/ModalResult.h"
#include "app/grids/AttributeChoices.h"
#include "app/grids/GridHelpers.h"
#include "app/grids/TListGrid.h"
#include "foundation/UserDialogs.h"
#include "looks/TLookMapping.h"
#include "ui_TfrmAttributeBasedPerson.h"
#include "view/TEgoNetGraphEx.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

// The attribute chosen last, for the whole run of the program.
QString gLastAttribute;

} // namespace

TfrmAttributeBasedPerson::TfrmAttributeBasedPerson(const TEgoNetModel& model, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowCloseButtonHint)
    , ui(std::make_unique<Ui::TfrmAttributeBasedPerson>())
    , FModel(model)
{
    InitAppResources();
    ui->setupUi(this);
    // Column 1 heads the values; column 0 holds the check boxes, so it is narrowed to 16 pixels.
    Grid().SetCell(1, 0, QStringLiteral("Value"));
    Grid().setColumnWidth(0, 16);
    connect(ui->tbAll, &QToolButton::clicked, this, [this] { SetAllChecks(Grid(), true, 0); });
    connect(ui->tbNone, &QToolButton::clicked, this, [this] { SetAllChecks(Grid(), false, 0); });
    connect(ui->btnOK, &QPushButton::clicked, this, &TfrmAttributeBasedPerson::accept);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    QStringList names;
    FModel.NodeAttrNames(names);
    FillWithAttributes(*ui->cbAttribute, names);
    // Nothing is chosen until ChooseAttribute finds the remembered attribute; if it does not, the
    // grid is not filled.
    ui->cbAttribute->setCurrentIndex(-1);
    if (ChooseAttribute(*ui->cbAttribute, gLastAttribute))
        cbAttributeChange(ChosenAttribute(*ui->cbAttribute));
    // Connected only after the restore, since otherwise choosing the remembered attribute would
    // fill the grid once through the signal and again through the explicit call.
    connect(ui->cbAttribute, &QComboBox::currentIndexChanged, this,
            [this] { cbAttributeChange(ChosenAttribute(*ui->cbAttribute)); });
}

TfrmAttributeBasedPerson::~TfrmAttributeBasedPerson() = default;

TListGrid& TfrmAttributeBasedPerson::Grid() const
{
    return *ui->asgAttrVal;
}

void TfrmAttributeBasedPerson::cbAttributeChange(const QString& name)
{
    QStringList values;
    FModel.NodeAttrValues(name, values, false);
    OrderMonths(values);
    FillWithTexts(Grid(), values, true, false);
    // Every value starts checked, so OK at once matches every person that has the attribute.
    SetAllChecks(Grid(), true, 0);
    gLastAttribute = name;
}

void TfrmAttributeBasedPerson::accept()
{
    // OK with nothing checked keeps the dialog open.
    if (CountChecked(Grid(), 0) == 0) {
        UserDialogs().Show(QStringLiteral("Select (check) at least one value from then list."),
                           TMessageKind::Information);
        return;
    }
    QDialog::accept();
}

QList<TOrganizedNode*> TfrmAttributeBasedPerson::MatchingPersons() const
{
    QStringList wanted;
    GetCheckedTexts(Grid(), wanted, 0, 1);
    // The checked values are lowercased and each person's value is tried as is and lowercased, so
    // "Male" matches a checked "male".
    for (QString& value : wanted)
        value = value.toLower();
    const QString name = ChosenAttribute(*ui->cbAttribute);
    QList<TOrganizedNode*> persons;
    for (TEgoNetObject* person : PersonsOf(FModel)) {
        QString value;
        // A missing value reads "na"; persons without the attribute never match.
        if (person->Attributes.GetValue(name, value) && (wanted.contains(value) || wanted.contains(value.toLower())))
            persons.append(static_cast<TOrganizedNode*>(person));
    }
    return persons;
}

int PickPersonsByAttribute(TEgoNetGraphEx* host, QList<TOrganizedNode*>* persons, int y, int x)
{
    // A null output list cancels without touching anything; a null host cancels with the list
    // cleared.
    if (!persons)
        return kModalCancel;
    persons->clear();
    if (!host)
        return kModalCancel;
    TfrmAttributeBasedPerson dialog(host->Graph().Model());
    if (x >= 0 && y >= 0) {
        // The window's bottom-left corner at the point, inside the work area.
        const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
        // The dialog's bottom edge sits at y: at (300, 500) a 150-pixel-high dialog gets its top
        // at 350, and y below the height clamps the top to 0. Horizontally, x = 1800 with width
        // 200 on a 1920-wide work area gives 2000 > 1920, so x becomes 1720.
        QPoint at(x, std::max(y - dialog.height(), 0));
        if (at.x() + dialog.width() > work.width())
            at.setX(work.width() - dialog.width());
        dialog.move(at);
    }
    const int result = ModalResult(DialogRunner().Exec(dialog));
    // Persons are read only after OK, while the dialog still exists.
    if (result == kModalOK)
        *persons = dialog.MatchingPersons();
    return result;
}
