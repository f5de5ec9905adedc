#include "foundation/ManualDocument.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// The pictures the document shows: their names and widths.
QList<QPair<QString, double>> Pictures(const QTextDocument& document)
{
    QList<QPair<QString, double>> pictures;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto part = block.begin(); !part.atEnd(); ++part)
            if (const QTextCharFormat format = part.fragment().charFormat(); format.isImageFormat())
                pictures.append({format.toImageFormat().name(), format.toImageFormat().width()});
    return pictures;
}

// A wide screenshot is narrowed to the width given, keeping its proportions, a small one keeps its
// size, and one that is missing is left out instead of showing as a broken picture.
TEST(ManualDocument, PicturesAreReadBesideTheManualAndFitTheWidth)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("images"));
    ASSERT_TRUE(QImage(1000, 500, QImage::Format_RGB32).save(dir.filePath("images/wide.png")));
    ASSERT_TRUE(QImage(100, 80, QImage::Format_RGB32).save(dir.filePath("images/small.png")));
    QTextDocument document;
    SetManualMarkdown(document,
                      "# Manual\n\n![wide](images/wide.png)\n\nText.\n\n![gone](images/gone.png)\n\n"
                      "![small](images/small.png)\n",
                      dir.path(), 640);
    EXPECT_EQ(Pictures(document), (QList<QPair<QString, double>>{{"images/wide.png", 640}, {"images/small.png", 100}}));
    const QImage wide = document.resource(QTextDocument::ImageResource, QUrl("images/wide.png")).value<QImage>();
    EXPECT_EQ(wide.size(), QSize(1000, 500)) << "the document holds the picture itself";
    EXPECT_TRUE(document.toPlainText().contains("Text."));
}

} // namespace
