/*
 * Tests the display-defaults dialog against a temporary enDispSettings.ini, which the fixture
 * writes with a few values away from the shipped ones. Helpers find controls by object name, read
 * the file as raw bytes or parse it back into settings, and press OK; EditValues changes one value
 * of each kind, queueing on the scripted runner the answers for the colour picker and the font
 * dialog before the clicks that open them. Byte comparisons prove when nothing was written, and
 * parsed reads prove which values were. Message boxes are recorded by TScriptedDialogs instead of
 * shown, so tests can count them.
 */
#include "app/dialogs/TfrmDisplayDefaults.h"

#include "app/dialogs/ModalResult.h"
#include "app/dialogs/TColorGrid64.h"
#include "common/RefusedWrites.h"
#include "common/ScriptedDialogRunner.h"
#include "common/ScriptedDialogs.h"
#include "view/TEgoNetGraphDisplay.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFontDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The display-defaults file of a test, with a few values away from the shipped ones, and the
// dialog on it.
class DisplayDefaultsTest : public ::testing::Test
{
protected:
    // The streamed error text shows why a failed write left the test without its starting file.
    DisplayDefaultsTest()
    {
        TEgoNetDisplaySettings values;
        values.BkColor = 0x203040;
        values.ShowEdges = false;
        values.nShape = 9;
        values.nHeight = 31;
        values.nFont = {"Courier", 11, 0x0000FF, TFontData::fsBold};
        values.eWidth = 4;
        QString error;
        EXPECT_TRUE(values.SaveToIni(path, error)) << error.toStdString();
    }

    template <typename T>
    T& Control(TfrmDisplayDefaults& dialog, const char* name)
    {
        // A missing control is reported by its object name.
        T* control = dialog.findChild<T*>(name);
        EXPECT_NE(control, nullptr) << name;
        return *control;
    }
    QByteArray FileBytes() const
    {
        QFile file(path);
        // A file that cannot be opened reads as empty bytes.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    TEgoNetDisplaySettings ReadBack() const
    {
        TEgoNetDisplaySettings read;
        // A failed parse is reported, and the settings' defaults are returned.
        EXPECT_TRUE(read.LoadFromIni(path));
        return read;
    }
    void ClickOk(TfrmDisplayDefaults& dialog)
    {
        QTest::mouseClick(Control<QDialogButtonBox>(dialog, "ButtonBox").button(QDialogButtonBox::Ok), Qt::LeftButton);
    }
    // Edits one value of each kind: a colour through the picker, a switch, a number, a code
    // and a font.
    void EditValues(TfrmDisplayDefaults& dialog)
    {
        // Queued before the click that opens the picker; the runner answers dialogs in the order
        // they are queued, picker first, then fonts.
        runner.Then([](QDialog& picker) {
            TColorGrid64& grid = *picker.findChild<TColorGrid64*>("ColorGrid");
            QTest::mousePress(&grid, Qt::LeftButton, {}, grid.CellRect(0).center());
            QTest::mouseRelease(&grid, Qt::LeftButton, {}, grid.CellRect(0).center());
        });
        QTest::mouseClick(&Control<QPushButton>(dialog, "btnBkColor"), Qt::LeftButton);
        QTest::mouseClick(&Control<QCheckBox>(dialog, "chkShowEdges"), Qt::LeftButton);
        Control<QSpinBox>(dialog, "spWidth").setValue(6);
        // Down moves the style list one entry; the first test then expects eStyle 1.
        QTest::keyClick(&Control<QComboBox>(dialog, "cbStyle"), Qt::Key_Down);
        runner.Then([](QDialog& fonts) {
            QFont font("Serif");
            font.setPointSize(14);
            font.setItalic(true);
            static_cast<QFontDialog&>(fonts).setCurrentFont(font);
            fonts.accept();
        });
        QTest::mouseClick(&Control<QPushButton>(dialog, "btnLinkFont"), Qt::LeftButton);
    }

    QTemporaryDir dir;
    // dir is declared before path, so it is built first and path can use its folder.
    const QString path = QDir(dir.path()).filePath("enDispSettings.ini");
    TScriptedDialogs dialogs;
    TScriptedDialogRunner runner;
};

} // namespace

TEST_F(DisplayDefaultsTest, ShowsTheFilesValuesAndOkWritesTheEditedOnes)
{
    const QByteArray before = FileBytes();
    TfrmDisplayDefaults dialog(path);
    EXPECT_FALSE(Control<QCheckBox>(dialog, "chkShowEdges").isChecked());
    EXPECT_TRUE(Control<QCheckBox>(dialog, "chkShowLabel").isChecked());
    // The file's nShape of 9 shows in the list as "Star".
    EXPECT_EQ(Control<QComboBox>(dialog, "cbShape").currentText(), "Star");
    EXPECT_EQ(Control<QSpinBox>(dialog, "spHeight").value(), 31);
    // The font button's caption joins the face, its size in points and its style.
    EXPECT_EQ(Control<QPushButton>(dialog, "btnPersonFont").text(), "Courier, 11 pt, bold");
    // The sample network shows the values read.
    EXPECT_EQ(dialog.Preview().Color(), 0x203040u);
    EXPECT_EQ(dialog.Preview().Model().GetNode(0)->Shape, 9);

    EditValues(dialog);
    EXPECT_EQ(dialog.Preview().Color(), 0x00009Au);
    EXPECT_EQ(dialog.Preview().Model().GetLink(0)->Width, 6);
    EXPECT_TRUE(dialog.Preview().ShowEdges());
    // The preview has already taken the edits, but the file bytes match those read before.
    EXPECT_EQ(FileBytes(), before) << "nothing is written before OK";

    ClickOk(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const TEgoNetDisplaySettings read = ReadBack();
    EXPECT_EQ(read.BkColor, 0x00009Au);
    EXPECT_TRUE(read.ShowEdges);
    EXPECT_EQ(read.eWidth, 6);
    EXPECT_EQ(read.eStyle, 1);
    EXPECT_EQ(read.eFont.Size, 14);
    // The picked Serif 14 italic is stored as size 14 with the italic style.
    EXPECT_EQ(read.eFont.Style, TFontData::fsItalic);
    // What was not edited stays as the file had it.
    EXPECT_EQ(read.nHeight, 31);
    EXPECT_EQ(read.nFont, (TFontData{"Courier", 11, 0x0000FF, TFontData::fsBold}));
    EXPECT_TRUE(dialogs.Messages().isEmpty());
}

TEST_F(DisplayDefaultsTest, CancelWritesNothing)
{
    const QByteArray before = FileBytes();
    runner.Then([this](QDialog& shown) {
        auto& dialog = static_cast<TfrmDisplayDefaults&>(shown);
        EditValues(dialog);
        QTest::mouseClick(Control<QDialogButtonBox>(dialog, "ButtonBox").button(QDialogButtonBox::Cancel),
                          Qt::LeftButton);
    });
    // EditDisplayDefaults shows the dialog modally, and the queued step edits and cancels while it
    // is open.
    EXPECT_EQ(EditDisplayDefaults(path, nullptr), kModalCancel);
    EXPECT_EQ(FileBytes(), before);
}

TEST_F(DisplayDefaultsTest, RestoreShowsTheShippedValuesAndOkWritesThem)
{
    TEgoNetDisplaySettings shipped;
    // The shipped file's values must match ShippedDisplayDefaults, which the Restore button uses.
    ASSERT_TRUE(shipped.LoadFromIni(CW_SHIPPED_DATA_DIR "/enDispSettings.in_"));
    EXPECT_EQ(ShippedDisplayDefaults().eWidth, shipped.eWidth);

    TfrmDisplayDefaults dialog(path);
    QTest::mouseClick(&Control<QPushButton>(dialog, "btnRestore"), Qt::LeftButton);
    EXPECT_TRUE(Control<QCheckBox>(dialog, "chkShowEdges").isChecked());
    EXPECT_EQ(Control<QSpinBox>(dialog, "spWidth").value(), shipped.eWidth);
    EXPECT_EQ(Control<QComboBox>(dialog, "cbShape").currentIndex(), shipped.nShape);
    EXPECT_EQ(dialog.Preview().Color(), shipped.BkColor);
    ClickOk(dialog);
    const TEgoNetDisplaySettings read = ReadBack();
    // Both the file written by OK and the dialog's own values must equal the shipped ones.
    for (const TEgoNetDisplaySettings* s : {&read, &dialog.Values()}) {
        EXPECT_EQ(static_cast<const TDisplayOptions&>(*s), static_cast<const TDisplayOptions&>(shipped));
        EXPECT_EQ(s->nFont, shipped.nFont);
        EXPECT_EQ(s->eFont, shipped.eFont);
        EXPECT_EQ(s->nHeight, shipped.nHeight);
        EXPECT_EQ(s->eWidth, shipped.eWidth);
        EXPECT_EQ(s->nAltColor, shipped.nAltColor);
    }
}

TEST_F(DisplayDefaultsTest, ARefusedWriteSaysSoKeepsTheFileAndTheDialogOpen)
{
    const QByteArray before = FileBytes();
    TfrmDisplayDefaults dialog(path);
    dialog.show();
    EditValues(dialog);
    {
        // Writes are refused only while refused exists; the block ends it before the second OK.
        TRefusedWrites refused;
        ClickOk(dialog);
    }
    ASSERT_EQ(dialogs.Messages().size(), 1);
    // The message names the file in quotes, then gives the reason after the colon.
    EXPECT_TRUE(dialogs.Messages()[0].Text.startsWith("Cannot save the display defaults to \"" + path + "\": "));
    EXPECT_EQ(FileBytes(), before);
    EXPECT_TRUE(dialog.isVisible());
    // The edits are still there: a second try, once the disk takes them, saves them.
    ClickOk(dialog);
    EXPECT_FALSE(dialog.isVisible());
    // The second OK writes the earlier edits, which is why eWidth is 6.
    EXPECT_EQ(ReadBack().eWidth, 6);
}
