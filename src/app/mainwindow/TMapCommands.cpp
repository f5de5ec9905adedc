/*
 * Connects Personal Map Around Chosen Person to MapAroundChosen. That method asks, in a combo box
 * that cannot be edited, what the sectors follow: the link type first, then the model's node
 * attribute names. The choice is turned back into an attribute name, empty for the link type, and
 * passed with the centre to the document's personal map.
 */
#include "app/mainwindow/TMapCommands.h"

#include "app/dialogs/DialogRunner.h"
#include "view/TEgoNetGraphDisplay.h"
#include "view/TGraphDocument.h"

#include <QAction>
#include <QInputDialog>

TMapCommands::TMapCommands(QWidget& window, TGraphDocument& document, TEgoNetGraphDisplay& view, QAction& mapAround)
    : FWindow(window)
    , FDocument(document)
    , FView(view)
{
    QObject::connect(&mapAround, &QAction::triggered, &window, [this] { MapAroundChosen(); });
}

void TMapCommands::MapAroundChosen()
{
    TOrganizedNode* centre = ChosenPerson ? ChosenPerson() : nullptr;
    if (!centre)
        return;
    QStringList attributes;
    FView.Model().NodeAttrNames(attributes);
    QInputDialog choice(&FWindow);
    choice.setWindowTitle(QStringLiteral("Personal Map"));
    choice.setLabelText(QStringLiteral("Around %1, in sectors by:").arg(centre->Caption()));
    choice.setComboBoxItems(QStringList{ByLinkType} + attributes);
    choice.setComboBoxEditable(false);
    if (DialogRunner().Exec(choice) != QDialog::Accepted)
        return;
    // The first item is the link type, whatever an attribute may be called.
    const int picked = int(choice.comboBoxItems().indexOf(choice.textValue()));
    // Example: with attributes [Age, City], picking City gives index 2 and so attributes[1]. Index
    // 0, or -1 when the text is not found, gives the empty name that stands for the link type.
    const QString attribute = picked > 0 ? attributes[picked - 1] : QString();
    FDocument.StartPersonalMap(centre, attribute);
    if (OnDone)
        OnDone(QStringLiteral("Personal map around %1, sectors by %2")
                   .arg(centre->Caption(), attribute.isEmpty() ? QStringLiteral("link type") : attribute));
}
