#pragma once

#include "settings/TEgoNetDisplaySettings.h"

#include <QDialog>

#include <cstdint>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;
class TEgoNetGraphDisplay;
namespace Ui {
class TfrmDisplayDefaults;
}

// Edits the display defaults that a new network and "Reset display to default" take: every
// value of the display-defaults file, shown at once on a small sample network drawn by the
// real graph view. OK writes the file and closes; a write that fails says why and leaves both
// the file and the dialog as they were.
class TfrmDisplayDefaults : public QDialog
{
    Q_OBJECT

public:
    // fileName: the display-defaults file, read now and written on OK; a missing file shows the
    // built-in defaults.
    explicit TfrmDisplayDefaults(const QString& fileName, QWidget* parent = nullptr);
    ~TfrmDisplayDefaults() override;

    const TEgoNetDisplaySettings& Values() const { return FValues; }
    void SetValues(const TEgoNetDisplaySettings& values);
    TEgoNetGraphDisplay& Preview() const { return *FPreview; }

    void btnRestoreClick();
    void btnOKClick();

private:
    template <typename T>
    using TField = T& (*)(TEgoNetDisplaySettings&);
    template <typename Control, typename T>
    struct TBinding
    {
        Control* Widget;
        TField<T> Field;
    };

    void ConnectControls();
    void BuildSample();
    void ShowValues();
    void PickColour(const TBinding<QPushButton, uint32_t>& binding);
    void PickFont(const TBinding<QPushButton, TFontData>& binding);
    void ValuesChanged();

    std::unique_ptr<Ui::TfrmDisplayDefaults> FUi;
    QString FFileName;
    TEgoNetDisplaySettings FValues;
    TEgoNetGraphDisplay* FPreview;
    std::vector<TBinding<QPushButton, uint32_t>> FColours;
    std::vector<TBinding<QCheckBox, bool>> FSwitches;
    std::vector<TBinding<QSpinBox, int32_t>> FNumbers;
    std::vector<TBinding<QComboBox, uint8_t>> FCodes;
    std::vector<TBinding<QPushButton, TFontData>> FFonts;
};

// The display defaults as the program ships them.
TEgoNetDisplaySettings ShippedDisplayDefaults();

// Shows the dialog on the display-defaults file; kModalOK once it saved them, else kModalCancel.
int EditDisplayDefaults(const QString& fileName, QWidget* parent);
