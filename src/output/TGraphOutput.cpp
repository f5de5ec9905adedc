/*
 * Hands each print or export request to a TGraphPrinter made for it, using the printer set by
 * UsePrinter when there is one and the default printer otherwise.
 */
#include "output/TGraphOutput.h"

#include "output/TGraphPrinter.h"

#include <QPrinter>

bool TGraphOutput::PrinterAvailable()
{
    // "Print to File" needs no printer installed.
    return (FPrinter && !FPrinter->outputFileName().isEmpty()) || TGraphPrinter::PrinterAvailable();
}

bool TGraphOutput::PrintPicture(QWidget& view, const QRect& rect)
{
    TGraphPrinter printer(&view, rect);
    // A set printer is used whether or not any printer is installed.
    return FPrinter ? printer.PrintPicture(*FPrinter) : printer.PrintPicture();
}

bool TGraphOutput::SavePicture(QWidget& view, const QRect& rect, const QString& fileName, int depth)
{
    return TGraphPrinter(&view, rect).SavePicture(fileName, depth);
}

bool TGraphOutput::SaveArea(QWidget& view, const QRect& area, const TAreaPainter& paint, const QString& fileName,
                            int depth)
{
    return TGraphPrinter(&view, area, paint).SavePicture(fileName, depth);
}
