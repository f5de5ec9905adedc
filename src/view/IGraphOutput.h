#pragma once

#include <QRect>
#include <QString>

#include <functional>

class QPainter;
class QWidget;

// Paints the part area of a view's canvas, which may reach beyond the view's client rectangle,
// with area's top-left corner at the device's origin.
using TAreaPainter = std::function<void(QPainter& canvas, const QRect& area)>;

// Printing and picture export, as the graph view asks for them. The output library, which sits
// above the view, implements it; the program and the tool install it into the view.
class IGraphOutput
{
public:
    virtual ~IGraphOutput() = default;

    // A printer can be printed on: one is installed, or the one chosen writes a file.
    virtual bool PrinterAvailable() = 0;
    // Prints what the view shows inside rect on one landscape page. May throw; the view turns
    // that into a failure.
    virtual bool PrintPicture(QWidget& view, const QRect& rect) = 0;
    // Saves what the view shows inside rect as a picture whose format follows the file name's
    // extension (bmp at depth 1, 4, 8 or 24, jpg/jpeg, emf, png, svg, pdf); false for any other
    // extension or when writing fails. May throw, as above.
    virtual bool SavePicture(QWidget& view, const QRect& rect, const QString& fileName, int depth) = 0;
    // The same for exactly area of the view's canvas, painted by paint.
    virtual bool SaveArea(QWidget& view, const QRect& area, const TAreaPainter& paint, const QString& fileName,
                          int depth) = 0;
};
