#pragma once

#include "view/IGraphOutput.h"

#include <QImage>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

class QPrinter;
class QWidget;

// Where the picture lands on a printed page, in printer pixels.
struct TPrintLayout
{
    // The picture, 8.5 inches wide with its physical proportions kept, or smaller where the paper
    // leaves less than that within half an inch of its edges; centred on the paper.
    QRect Target;
    // The frame round the picture: its outline runs through the pixels just outside the picture.
    QRect Frame;

    bool operator==(const TPrintLayout&) const = default;
};

// The layout on paper of the given size, in printer pixels of dpiX x dpiY per inch, for a picture
// of the given size. Throws std::invalid_argument for a resolution, picture or paper without area.
TPrintLayout PrintLayout(int dpiX, int dpiY, QSize picture, QSize paper);

// Prints or saves a snapshot of what a view shows: one landscape page, or a picture file in the
// format the file name's extension names. Made for one request and thrown away after it.
class TGraphPrinter
{
public:
    // rect is the area to output, the view's client rectangle; the snapshot covers it from (0, 0)
    // to its right and bottom edges.
    TGraphPrinter(QWidget* view, const QRect& rect);
    // The picture covers exactly area of the view's canvas, painted by paint instead of the
    // view's own painting: a picture of the whole network, for instance.
    TGraphPrinter(QWidget* view, const QRect& area, TAreaPainter paint);

    // Prints one page on the default printer; false without a view or without any printer.
    bool PrintPicture();
    // The same on the given printer (a PDF file, for instance), whether installed or not.
    // Throws when the layout cannot be made; the page is ended and the cursor restored first.
    bool PrintPicture(QPrinter& printer);

    // Saves the picture, framed by a black line along its outermost pixels, to fileName: "svg"
    // and "pdf" drawn as the view paints (a page of the picture's size), other formats as
    // SavePictureByExtension writes the bitmap at depth bits per pixel. False without a view.
    bool SavePicture(const QString& fileName, int depth);
    // The framed snapshot that SavePicture saves as a bitmap; null without a view or area.
    QImage Picture() const;

    // Writes bitmap as the file's extension says, in any letter case: "bmp" at depth 1, 4, 8 or
    // 24 bits per pixel, "jpg" or "jpeg" (depth ignored), "emf" holding the bitmap at depth,
    // "png" (depth ignored). False for an empty name, another extension or depth, or when
    // encoding or writing fails; the file is replaced as a whole or not at all.
    static bool SavePictureByExtension(const QString& fileName, const QImage& bitmap, int depth);
    // The extensions SavePicture knows, in lower case, the lossless and vector ones first.
    static const QStringList& PictureSuffixes();

    // At least one printer is installed.
    static bool PrinterAvailable();

private:
    // The picture onto canvas from (0, 0), without the frame.
    void PaintPicture(QPainter& canvas) const;
    // The picture in a white bitmap; null when the area is empty.
    QImage Snapshot() const;
    // The framed picture as an SVG drawing or a one-page PDF file, replacing fileName as a whole.
    bool SaveDrawing(const QString& fileName, bool svg) const;

    QPointer<QWidget> FView;
    // The part of the view's canvas in the picture: from the origin for a snapshot.
    QRect FArea;
    TAreaPainter FPaint;
};
