#pragma once

#include <QString>

class QPrintDialog;
class QWidget;

// The program's file dialogs, shown through its dialog runner. Each gives the chosen file, or an
// empty text when the user cancelled.

// " Load Image": a picture of any readable kind (see ReadablePictureSuffixes), with a preview of
// the picture under the pointer.
QString AskPictureToOpen(QWidget* parent);
// "Save Image": a bitmap file.
QString AskBitmapToSave(QWidget* parent);

// "Open": an existing graph file, protected or not.
QString AskGraphToOpen(QWidget* parent);
// "Save Graph": where to save the graph, starting from its current name, whose extension
// (".eng", or ".engx" for a protected network) the dialog keeps to.
QString AskGraphToSave(QWidget* parent, const QString& current);
// "Save Image": the picture of the graph as BMP at 1, 4, 8 or 24 bits, JPEG, EMF, PNG (the
// default), SVG or PDF; depth gets the colour depth of the chosen format, wholeNetwork the check
// box "Whole network" (the whole network rather than what the view shows).
// suggested: the folder and name the dialog starts from, without an extension (see SuggestedFile).
QString AskGraphPictureToSave(QWidget* parent, int& depth, bool& wholeNetwork, const QString& suggested = QString());

// "Import": one or more existing files matching the filter ("vCard files (*.vcf)"); empty when
// the user cancelled.
QStringList AskFilesToImport(QWidget* parent, const QString& filter);
// "Export": the file to write, given the extension suffix when typed without one.
QString AskFileToExport(QWidget* parent, const QString& filter, const QString& suffix,
                        const QString& suggested = QString());
// A file to write under the dialog's title, given the extension suffix when typed without one.
QString AskFileToSave(QWidget* parent, const QString& title, const QString& filter, const QString& suffix,
                      const QString& suggested = QString());

// Where the files made from the network in networkFile (pictures, prints, exports) are first
// offered: its folder and its name without the extension; empty for a network never saved.
QString SuggestedFile(const QString& networkFile);
// "Print to File" of the print dialog offers suggested with ".pdf" (nothing for an empty one).
void SuggestPrintFile(QPrintDialog& dialog, const QString& suggested);
