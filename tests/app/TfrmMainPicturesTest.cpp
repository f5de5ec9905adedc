#include "app/mainwindow/TfrmMain.h"

#include "MainWindowTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>

namespace {

using PicturesTest = MainWindowTest;

// The Save Image dialog's step: the format picked as a user picks it (the dialog hears of it),
// "Whole network", and the name typed in.
void SaveImageAnswers(TScriptedDialogRunner& runner, const QString& fileName, const QString& filter,
                      bool wholeNetwork = false)
{
    runner.Then([=](QDialog& dialog) {
        auto* types = dialog.findChild<QComboBox*>("fileTypeCombo");
        types->setCurrentIndex(types->findText(filter));
        Q_EMIT types->activated(types->currentIndex());
        Q_EMIT types->textActivated(types->currentText());
        dialog.findChild<QCheckBox*>("cbWholeNetwork")->setChecked(wholeNetwork);
        static_cast<QFileDialog&>(dialog).selectFile(fileName);
        dialog.accept();
    });
}

TEST_F(PicturesTest, SaveImageOffersPngFirstAndTheWholeNetworkAndNamesTheKindsItWrites)
{
    model().NewNode({50, 50}, "Ann");
    model().NewNode({view().width() + 300, 80}, "Far away");
    runner.Then([&](QDialog& dialog) {
        auto& files = static_cast<QFileDialog&>(dialog);
        EXPECT_EQ(files.nameFilters(),
                  (QStringList{"Monochrome Bitmap (*.bmp)", "16 Color Bitmap (*.bmp)", "256 Color Bitmap (*.bmp)",
                               "24-bit Bitmap (*.bmp)", "JPEG (*.jpg *.jpeg)", "Windows Metafile (*.emf)",
                               "PNG (*.png)", "SVG (*.svg)", "PDF (*.pdf)"}));
        EXPECT_EQ(files.selectedNameFilter(), "PNG (*.png)");
        auto* whole = dialog.findChild<QCheckBox*>("cbWholeNetwork");
        ASSERT_NE(whole, nullptr);
        EXPECT_EQ(whole->text(), "Whole network");
        EXPECT_TRUE(whole->isVisible() && !whole->isChecked());
        files.selectFile(Path("view"));
        dialog.accept();
    });
    window.tbSaveImageClick();
    // The whole network reaches the far person, at the view's scale, not fitted into the view.
    SaveImageAnswers(runner, Path("whole"), "PNG (*.png)", true);
    window.tbSaveImageClick();
    // The view is the part the window shows, though the graph scrolls to the far person.
    EXPECT_EQ(QImage(Path("view.png"), "PNG").size(), view().ClientSize());
    EXPECT_GT(QImage(Path("whole.png"), "PNG").width(), view().ClientSize().width() + 300 - 50);
    SaveImageAnswers(runner, Path("drawing"), "SVG (*.svg)");
    window.tbSaveImageClick();
    EXPECT_TRUE(QFile::exists(Path("drawing.svg")));
    EXPECT_TRUE(dialogs.Messages().isEmpty());

    SaveImageAnswers(runner, Path("picture.xyz"), "PNG (*.png)");
    window.tbSaveImageClick();
    EXPECT_EQ(Questions(), QStringList{"Cannot save \"picture.xyz\": the name of a picture must end in .png, .svg, "
                                       ".pdf, .bmp, .jpg, .jpeg or .emf."});
    EXPECT_FALSE(QFile::exists(Path("picture.xyz")));
    // A picture that cannot be written is still a save error.
    SaveImageAnswers(runner, Path("missing/picture.png"), "PNG (*.png)");
    window.tbSaveImageClick();
    EXPECT_EQ(Questions().last(), "File save error:  " + Path("missing/picture.png"));
}

// CTest runs this once more with QT_SCALE_FACTOR=2: a picture has as many pixels as the part of
// the view in the window (its page) has points, however sharply the screen draws them.
TEST_F(PicturesTest, PicturesKeepTheViewsSizeAtAnyScreenScale)
{
    const double scale = qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble() : 1;
    EXPECT_EQ(view().devicePixelRatioF(), scale);
    model().NewNode({50, 50}, "Ann");
    for (const char* filter : {"PNG (*.png)", "24-bit Bitmap (*.bmp)", "JPEG (*.jpg *.jpeg)"}) {
        const QString name = Path(QStringLiteral("view.") + QString::fromLatin1(filter).section('.', 1, 1).left(3));
        SaveImageAnswers(runner, name, filter);
        window.tbSaveImageClick();
        EXPECT_EQ(QImage(name).size(), view().ClientSize()) << filter;
    }
    EXPECT_TRUE(dialogs.Messages().isEmpty());
}

TEST_F(PicturesTest, PrintToFileWritesThePdfWithoutAnyPrinterInstalled)
{
    model().NewNode({50, 50}, "Ann");
    // "Print to File (PDF)" into name; what happens then before the printing starts.
    const auto printToFile = [&](const QString& name, std::function<void()> then) {
        runner.Then([=](QDialog& dialog) {
            for (QComboBox* printers : dialog.findChildren<QComboBox*>())
                if (printers->findText("Print to File (PDF)") >= 0)
                    printers->setCurrentIndex(printers->findText("Print to File (PDF)"));
            dialog.findChild<QLineEdit*>("filename")->setText(name);
            dialog.accept();
            then();
        });
        window.tbPrintClick();
    };
    printToFile(Path("print.pdf"), [] {});
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << Questions().join('\n').toStdString();
    QFile pdf(Path("print.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));
    // A file that cannot be written after all is a failed print.
    ASSERT_TRUE(QDir(dir.path()).mkpath("gone"));
    printToFile(Path("gone/print.pdf"), [&] { QDir(Path("gone")).removeRecursively(); });
    EXPECT_EQ(Questions(), QStringList{"Can't print. Check if there is printer available in the system"});
}

} // namespace
