#pragma once

#include "looks/TLookMapping.h"

#include <QDialog>

#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QListWidget;
class QSpinBox;
namespace Ui {
class TfrmLookByAttribute;
}

// The chooser of a look by attribute: the persons' (or links') attributes, the size range for
// sizes, and a preview of the look each value gets, which follows every choice. OK is offered only
// for a mapping that can be applied; the reason shows otherwise.
class TfrmLookByAttribute : public QDialog
{
    Q_OBJECT

public:
    // caption: the command's, the window's title.
    TfrmLookByAttribute(const TEgoNetModel& model, TLookKind kind, const QString& caption, QWidget* parent = nullptr);
    ~TfrmLookByAttribute() override;

    // The mapping the choices make now.
    TLookMapping Mapping() const;

    QComboBox& Attribute() const;
    // Colours by time since the last contact instead of by the attribute (Color by attribute only).
    QCheckBox& SinceContact() const;
    QSpinBox& Smallest() const;
    QSpinBox& Largest() const;
    QListWidget& Preview() const;
    QDialogButtonBox& Buttons() const;

private:
    void ShowPreview();

    std::unique_ptr<Ui::TfrmLookByAttribute> ui;
    const TEgoNetModel& FModel;
    TLookKind FKind;
};

// Runs the chooser through the dialog runner; the mapping chosen, none when cancelled.
std::optional<TLookMapping> ChooseLook(const TEgoNetModel& model, TLookKind kind, const QString& caption,
                                       QWidget* parent = nullptr);
