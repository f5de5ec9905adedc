/*
 * Builds the program's file dialogs on Qt's own widget dialog and runs each through DialogRunner;
 * Run turns the result into the first chosen file or an empty text. SuggestedFile turns a
 * network's file into a folder and bare name, and Suggest opens a dialog there. AskPictureToOpen
 * and AskGraphPictureToSave add a preview and a check box to the dialog's grid layout, and
 * SuggestPrintFile attaches a TPrintFileSuggestion to the print dialog's file field.
 */
#include "app/dialogs/FileDialogs.h"

#include "app/dialogs/DialogRunner.h"
#include "output/PictureFiles.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QImageReader>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>

namespace {

constexpr int kPreviewSize = 160;

// The program's own dialog everywhere: the same on every desktop, and workable in tests.
void Prepare(QFileDialog& dialog, QFileDialog::AcceptMode mode)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode);
}

// The dialog starts in the folder of suggested with its name, the suffix added when given.
void Suggest(QFileDialog& dialog, const QString& suggested, const QString& suffix)
{
    if (suggested.isEmpty())
        return;
    const QFileInfo file(suggested);
    dialog.setDirectory(file.absolutePath());
    // For "/data/net" and suffix "pdf" the dialog opens in "/data" with "net.pdf"; an empty suffix
    // keeps the bare name.
    dialog.selectFile(suffix.isEmpty() ? file.fileName() : file.fileName() + QLatin1Char('.') + suffix);
}

// Sets the print dialog's file name when the dialog shows: the dialog fills the field anew
// then, from the working folder and the document's name.
class TPrintFileSuggestion final : public QObject
{
public:
    // The suggestion is a child of the field and goes with it; it watches the field's window
    // because that window's Show is when the dialog refills the field.
    TPrintFileSuggestion(QLineEdit& field, const QString& path) : QObject(&field), FField(field), FPath(path)
    {
        field.setText(path);
        field.window()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            FField.setText(FPath);
        // The event is never consumed; the window shows as usual.
        return false;
    }

private:
    QLineEdit& FField;
    QString FPath;
};

QString Run(QFileDialog& dialog)
{
    // A cancelled dialog and an accepted one with no file both give an empty text.
    if (DialogRunner().Exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

QString AskPictureToOpen(QWidget* parent)
{
    QFileDialog dialog(parent, QStringLiteral(" Load Image"));
    // Qt's own dialog also lets the preview be placed inside it.
    Prepare(dialog, QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    QStringList patterns;
    for (const QString& suffix : ReadablePictureSuffixes())
        patterns << QStringLiteral("*.") + suffix;
    const QString all = QStringLiteral("All pictures (%1)").arg(patterns.join(QLatin1Char(' ')));
    dialog.setNameFilters({all, QStringLiteral("Bitmaps (*.bmp)"), QStringLiteral("JPEG Image File (*.jpg *.jpeg)")});
    dialog.selectNameFilter(all);
    auto* preview = new QLabel(&dialog);
    preview->setObjectName(QStringLiteral("imgPreview"));
    preview->setAccessibleName(QStringLiteral("Preview"));
    preview->setFixedSize(kPreviewSize, kPreviewSize);
    preview->setAlignment(Qt::AlignCenter);
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
        grid->addWidget(preview, 0, grid->columnCount(), grid->rowCount(), 1);
    QObject::connect(&dialog, &QFileDialog::currentChanged, preview, [preview](const QString& path) {
        QImageReader reader(path);
        reader.setAutoTransform(true);
        const QSize size = reader.size();
        // Only the preview's size is decoded.
        if (size.isValid())
            reader.setScaledSize(size.scaled(kPreviewSize, kPreviewSize, Qt::KeepAspectRatio));
        // A file that cannot be read gives a null image, which clears the preview.
        preview->setPixmap(QPixmap::fromImage(reader.read()));
    });
    return Run(dialog);
}

QString AskBitmapToSave(QWidget* parent)
{
    QFileDialog dialog(parent, QStringLiteral("Save Image"));
    Prepare(dialog, QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("Bitmap files (*.bmp)"));
    dialog.setDefaultSuffix(QStringLiteral("bmp"));
    return Run(dialog);
}

QString AskGraphToOpen(QWidget* parent)
{
    QFileDialog dialog(parent, QStringLiteral("Open"));
    Prepare(dialog, QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(QStringLiteral("Circlewright files (*.eng *.engx)"));
    return Run(dialog);
}

QString AskGraphToSave(QWidget* parent, const QString& current)
{
    QFileDialog dialog(parent, QStringLiteral("Save Graph"));
    Prepare(dialog, QFileDialog::AcceptSave);
    // A network protected by a password is offered its own kind of file.
    const bool protectedFile = current.endsWith(QLatin1String(".engx"), Qt::CaseInsensitive);
    dialog.setNameFilter(protectedFile ? QStringLiteral("Protected Circlewright file (*.engx)")
                                       : QStringLiteral("Circlewright file (*.eng)"));
    dialog.setDefaultSuffix(protectedFile ? QStringLiteral("engx") : QStringLiteral("eng"));
    dialog.selectFile(current);
    return Run(dialog);
}

QString AskGraphPictureToSave(QWidget* parent, int& depth, bool& wholeNetwork, const QString& suggested)
{
    struct TFormat
    {
        const char* Filter;
        const char* Suffix;
        int Depth;
    };
    // Depth is what the caller gets in depth for the chosen filter; the four bitmap lines differ
    // only in it.
    static constexpr TFormat kFormats[] = {
        {"Monochrome Bitmap (*.bmp)", "bmp", 1}, {"16 Color Bitmap (*.bmp)", "bmp", 4},
        {"256 Color Bitmap (*.bmp)", "bmp", 8},  {"24-bit Bitmap (*.bmp)", "bmp", 24},
        {"JPEG (*.jpg *.jpeg)", "jpg", 8},        {"Windows Metafile (*.emf)", "emf", 8},
        {"PNG (*.png)", "png", 24},               {"SVG (*.svg)", "svg", 24},
        {"PDF (*.pdf)", "pdf", 24}};
    // PNG: lossless, and read everywhere.
    constexpr int kDefault = 6;
    QStringList filters;
    for (const TFormat& format : kFormats)
        filters << QString::fromLatin1(format.Filter);
    QFileDialog dialog(parent, QStringLiteral("Save Image"));
    Prepare(dialog, QFileDialog::AcceptSave);
    dialog.setNameFilters(filters);
    // filters is built from kFormats in order, so one index serves both.
    dialog.selectNameFilter(filters[kDefault]);
    dialog.setDefaultSuffix(QString::fromLatin1(kFormats[kDefault].Suffix));
    // A bare name: the extension added follows the chosen format.
    Suggest(dialog, suggested, QString());
    // The extension added to a bare name follows the chosen format.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, filters](const QString& filter) {
        const qsizetype index = filters.indexOf(filter);
        // A filter not found in the list, index -1, falls back to PNG.
        dialog.setDefaultSuffix(QString::fromLatin1(kFormats[index < 0 ? kDefault : index].Suffix));
    });
    auto* whole = new QCheckBox(QStringLiteral("Whole network"), &dialog);
    whole->setObjectName(QStringLiteral("cbWholeNetwork"));
    whole->setToolTip(QStringLiteral("Every person and label at the view's scale, not only what the window shows"));
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
        grid->addWidget(whole, grid->rowCount(), 1, 1, grid->columnCount() - 1);
    const QString chosen = Run(dialog);
    // These are read even after a cancel, so depth and wholeNetwork are always written.
    const qsizetype index = filters.indexOf(dialog.selectedNameFilter());
    depth = kFormats[index < 0 ? kDefault : index].Depth;
    wholeNetwork = whole->isChecked();
    return chosen;
}

QStringList AskFilesToImport(QWidget* parent, const QString& filter)
{
    QFileDialog dialog(parent, QStringLiteral("Import"));
    Prepare(dialog, QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setNameFilter(filter);
    if (DialogRunner().Exec(dialog) != QDialog::Accepted)
        return {};
    // With ExistingFiles the list may hold several files.
    return dialog.selectedFiles();
}

QString AskFileToExport(QWidget* parent, const QString& filter, const QString& suffix, const QString& suggested)
{
    // Only the title differs from AskFileToSave.
    return AskFileToSave(parent, QStringLiteral("Export"), filter, suffix, suggested);
}

QString AskFileToSave(QWidget* parent, const QString& title, const QString& filter, const QString& suffix,
                      const QString& suggested)
{
    QFileDialog dialog(parent, title);
    Prepare(dialog, QFileDialog::AcceptSave);
    dialog.setNameFilter(filter);
    dialog.setDefaultSuffix(suffix);
    Suggest(dialog, suggested, suffix);
    return Run(dialog);
}

QString SuggestedFile(const QString& networkFile)
{
    const QFileInfo file(networkFile);
    // "/data/net.v2.eng" gives "/data/net.v2", because completeBaseName drops only the last
    // extension; a relative name gives an empty text, as for a network never saved.
    return file.isAbsolute() ? file.absolutePath() + QLatin1Char('/') + file.completeBaseName() : QString();
}

// The suggestion object belongs to the field it fills, so nothing else deletes it.
void SuggestPrintFile(QPrintDialog& dialog, const QString& suggested)
{
    // Qt's own dialog names its field so; another one keeps its own suggestion.
    if (auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("filename")); field && !suggested.isEmpty())
        new TPrintFileSuggestion(*field, QDir::toNativeSeparators(suggested + QStringLiteral(".pdf")));
}
