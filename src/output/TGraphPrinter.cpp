/*
 * Paints a view, or an area drawn by a given function, and sends the result to a printer or a
 * picture file. Snapshot paints through PaintPicture into a white RGB32 bitmap; printing places
 * that bitmap on a landscape page as PrintLayout says and frames it, while saving frames it and
 * picks the encoder by extension. SVG and PDF skip the bitmap and paint straight onto a vector
 * device of the area's size. Files are built in memory and written in one step by
 * WriteFileAtomically.
 */
#include "output/TGraphPrinter.h"

#include "foundation/AtomicFileWriter.h"
#include "foundation/Rounding.h"
#include "model/TEgoNetNodeDrawer.h"
#include "output/BmpWriter.h"
#include "output/EmfWriter.h"
#include "output/JpegCodec.h"
#include "view/TCursorMan.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSvgGenerator>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <stdexcept>
#include <utility>

namespace {

QByteArray EncodePng(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Throwing lets SavePictureByExtension treat a failed PNG like the other encoders' failures.
    if (!image.save(&buffer, "PNG"))
        throw std::runtime_error("PNG encoding failed");
    return bytes;
}

// An SVG drawing or a one-page PDF file of size pixels at dpi, written to out; none when the
// page cannot be set up.
std::unique_ptr<QPaintDevice> DrawingDevice(QIODevice& out, QSize size, int dpi, bool svg)
{
    if (svg) {
        auto drawing = std::make_unique<QSvgGenerator>();
        drawing->setOutputDevice(&out);
        drawing->setSize(size);
        drawing->setViewBox(QRect(QPoint(0, 0), size));
        drawing->setResolution(dpi);
        return drawing;
    }
    auto page = std::make_unique<QPdfWriter>(&out);
    page->setResolution(dpi);
    // Pages are measured in whole points: the page is the picture's size rounded up.
    const auto points = [dpi](int pixels) { return std::ceil(pixels * 72.0 / dpi - 1e-9); };
    const QPageSize pageSize(QSizeF(points(size.width()), points(size.height())), QPageSize::Point, QString(),
                             QPageSize::ExactMatch);
    if (!page->setPageLayout(QPageLayout(pageSize, QPageLayout::Portrait, QMarginsF())))
        return nullptr;
    return page;
}

} // namespace

TPrintLayout PrintLayout(int dpiX, int dpiY, QSize picture, QSize paper)
{
    if (dpiX <= 0 || dpiY <= 0 || picture.isEmpty() || paper.isEmpty())
        throw std::invalid_argument("no printable area");
    // The height follows the picture's proportions in inches: with dpiX 600, dpiY 300 and a 200 x
    // 100 picture, width is 5100 and height 5100 * 0.5 * 0.5 = 1275.
    const double aspect = double(dpiY) / dpiX;
    double width = 8.5 * dpiX;
    double height = width * (double(picture.height()) / picture.width()) * aspect;
    // Half an inch of margin all round; a picture that would not fit shrinks, keeping its proportions.
    const double room = std::min((paper.width() - dpiX) / width, (paper.height() - dpiY) / height);
    if (room < 1) {
        width *= std::max(room, 0.0);
        height *= std::max(room, 0.0);
    }
    const QSize size(std::max(RoundHalfEven(width), 1), std::max(RoundHalfEven(height), 1));
    const QRect target(QPoint((paper.width() - size.width()) / 2, (paper.height() - size.height()) / 2), size);
    // For a Target at (9 + 1, 9 + 1) of 100 x 50 the Frame is at (9, 9) with size 101 x 51.
    return {target, target.adjusted(-1, -1, 0, 0)};
}

// The area starts at the origin and reaches rect's right and bottom edges: a rect at (5, 5) of 100
// x 80 gives a 105 x 85 snapshot.
TGraphPrinter::TGraphPrinter(QWidget* view, const QRect& rect)
    : FView(view), FArea(0, 0, rect.x() + rect.width(), rect.y() + rect.height())
{
}

TGraphPrinter::TGraphPrinter(QWidget* view, const QRect& area, TAreaPainter paint)
    : FView(view), FArea(area), FPaint(std::move(paint))
{
}

bool TGraphPrinter::PrintPicture()
{
    if (!FView || !PrinterAvailable())
        return false;
    QPrinter printer(QPrinter::HighResolution);
    // A printer made this way may have no name when no default is set; PrinterAvailable above
    // ensures the list has a first name.
    if (printer.printerName().isEmpty())
        printer.setPrinterName(QPrinterInfo::availablePrinterNames().constFirst());
    return PrintPicture(printer);
}

bool TGraphPrinter::PrintPicture(QPrinter& printer)
{
    if (!FView)
        return false;
    const QImage picture = Snapshot();
    if (picture.isNull())
        return false;
    printer.setPageOrientation(QPageLayout::Landscape);
    // Measure from the paper's edges, not from the printable area's.
    printer.setFullPage(true);
    // Declared before canvas, the busy cursor outlives the painter and is restored only after it
    // is destroyed.
    const auto busy = BusyCursor();
    QPainter canvas;
    if (!canvas.begin(&printer))
        return false;
    const TPrintLayout layout =
        PrintLayout(printer.logicalDpiX(), printer.logicalDpiY(), picture.size(), QSize(printer.width(), printer.height()));
    canvas.drawImage(layout.Target, picture);
    // The thinnest line the printer or the reader of the file draws, after the picture so that the
    // picture's edge never covers a side of it.
    canvas.setPen(QPen(Qt::black, 0));
    canvas.setBrush(Qt::NoBrush);
    canvas.drawRect(layout.Frame);
    return canvas.end();
}

bool TGraphPrinter::SavePicture(const QString& fileName, int depth)
{
    if (!FView)
        return false;
    const auto busy = BusyCursor();
    const QString extension = QFileInfo(fileName).suffix().toLower();
    // Vector formats bypass Picture and paint again on the device, so no bitmap of the area is
    // made for them.
    if (extension == QLatin1String("svg") || extension == QLatin1String("pdf"))
        return SaveDrawing(fileName, extension == QLatin1String("svg"));
    const QImage picture = Picture();
    return !picture.isNull() && SavePictureByExtension(fileName, picture, depth);
}

QImage TGraphPrinter::Picture() const
{
    if (!FView)
        return QImage();
    QImage picture = Snapshot();
    if (picture.isNull())
        return picture;
    QPainter canvas(&picture);
    FrameRect(canvas, TRect{0, 0, picture.width(), picture.height()}, Qt::black);
    return picture;
}

bool TGraphPrinter::SavePictureByExtension(const QString& fileName, const QImage& bitmap, int depth)
{
    if (fileName.isEmpty())
        return false;
    const QString extension = QFileInfo(fileName).suffix().toLower();
    // Encoder failures thrown as std::exception become false before anything is written.
    try {
        QByteArray bytes;
        if (extension == QLatin1String("jpg") || extension == QLatin1String("jpeg"))
            bytes = EncodeJpeg(bitmap);
        else if (extension == QLatin1String("emf"))
            bytes = EncodeEmf(bitmap, depth, ScreenReference());
        else if (extension == QLatin1String("bmp"))
            bytes = EncodeBmpFile(bitmap, depth);
        else if (extension == QLatin1String("png"))
            bytes = EncodePng(bitmap);
        else
            return false;
        QString error;
        // The error text is dropped: callers learn only whether the file was replaced.
        return WriteFileAtomically(fileName, bytes, error);
    } catch (const std::exception&) {
        return false;
    }
}

const QStringList& TGraphPrinter::PictureSuffixes()
{
    static const QStringList suffixes{"png", "svg", "pdf", "bmp", "jpg", "jpeg", "emf"};
    return suffixes;
}

bool TGraphPrinter::PrinterAvailable()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

void TGraphPrinter::PaintPicture(QPainter& canvas) const
{
    // save and restore return the pen, brush and transform to the caller's, whatever FPaint or
    // render changes.
    canvas.save();
    if (FPaint)
        FPaint(canvas, FArea);
    else
        // The view alone: the frame that shows where the keys go is a child window on the screen.
        FView->render(&canvas, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    canvas.restore();
}

QImage TGraphPrinter::Snapshot() const
{
    if (FArea.isEmpty())
        return QImage();
    // RGB32 has no transparency; the white fill gives whatever the view leaves unpainted a white
    // background.
    QImage bitmap(FArea.size(), QImage::Format_RGB32);
    if (bitmap.isNull())
        return bitmap;
    bitmap.fill(Qt::white);
    QPainter canvas(&bitmap);
    PaintPicture(canvas);
    return bitmap;
}

bool TGraphPrinter::SaveDrawing(const QString& fileName, bool svg) const
{
    const QSize size = FArea.size();
    if (size.isEmpty())
        return false;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Sized for the view's resolution, labels take the same room as on the screen.
    std::unique_ptr<QPaintDevice> drawing = DrawingDevice(buffer, size, FView->logicalDpiY(), svg);
    if (!drawing)
        return false;
    QPainter canvas;
    if (!canvas.begin(drawing.get()))
        return false;
    canvas.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    PaintPicture(canvas);
    FrameRect(canvas, TRect{0, 0, size.width(), size.height()}, Qt::black);
    if (!canvas.end())
        return false;
    // The device is released before the bytes are written, so whatever it writes when destroyed is
    // already in bytes.
    drawing.reset();
    QString error;
    return WriteFileAtomically(fileName, bytes, error);
}
