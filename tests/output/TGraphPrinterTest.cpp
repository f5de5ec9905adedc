/*
 * Tests the print layout arithmetic, printing a view's snapshot into a PDF, and saving snapshots
 * through TGraphPrinter and TGraphOutput. Output is checked by reading it back, either with Qt or
 * with outside programs (pdftoppm, ImageMagick, rsvg-convert). Failure tests check that a refused
 * or failed save leaves existing files untouched and no stray files behind. Most tests use the
 * SavedPictureTest fixture, which paints a fixed pattern view into a fresh temporary folder.
 */
#include "output/TGraphPrinter.h"

#include "output/TGraphOutput.h"
#include "view/TEgoNetGraphEx.h"

#include "OutputTestSupport.h"

#include <QGuiApplication>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTest>

#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <utility>
#include <sys/resource.h>

// gtest uses these overloads to print rectangles and layouts readably when an expectation fails.
void PrintTo(const QRect& r, std::ostream* os)
{
    *os << "(" << r.left() << ", " << r.top() << ") " << r.width() << " x " << r.height();
}

void PrintTo(const TPrintLayout& layout, std::ostream* os)
{
    *os << "target ";
    PrintTo(layout.Target, os);
    *os << ", frame ";
    PrintTo(layout.Frame, os);
}

// First case traced: 8.5 inches at 600 dpi is 5100 dots; the height is 5100 * 600 / 800 = 3825;
// the left offset is (6600 - 5100) / 2 = 750; the top is (5100 - 3825) / 2 = 637.5, giving 637.
// The frame starts one dot up and left and is one dot larger.
TEST(PrintLayoutTest, CentresThePictureEightAndAHalfInchesWideOrAsLargeAsThePaperAllows)
{
    // 600 x 600 dpi, US Letter landscape (11 x 8.5 inches): 5100 x 3825 fits.
    EXPECT_EQ(PrintLayout(600, 600, QSize(800, 600), QSize(6600, 5100)),
              (TPrintLayout{QRect(750, 637, 5100, 3825), QRect(749, 636, 5101, 3826)}));
    // 600 x 300 dpi: the height of 1912.5 rounds to the even 1912.
    EXPECT_EQ(PrintLayout(600, 300, QSize(800, 600), QSize(6600, 2550)).Target, QRect(750, 319, 5100, 1912));
    // A view taller than wide shrinks to the paper's height less half an inch at top and bottom.
    EXPECT_EQ(PrintLayout(600, 600, QSize(300, 600), QSize(6600, 5100)).Target, QRect(2175, 300, 2250, 4500));
    // Paper narrower than the picture: half an inch left and right.
    EXPECT_EQ(PrintLayout(100, 100, QSize(800, 400), QSize(600, 1000)).Target, QRect(50, 375, 500, 250));
    // A zero resolution, an empty view size and an invalid paper size each throw rather than
    // giving a layout.
    EXPECT_THROW(PrintLayout(0, 600, QSize(800, 600), QSize(6600, 5100)), std::invalid_argument);
    EXPECT_THROW(PrintLayout(600, 600, QSize(0, 600), QSize(6600, 5100)), std::invalid_argument);
    EXPECT_THROW(PrintLayout(600, 600, QSize(800, 600), QSize()), std::invalid_argument);
}

TEST(TGraphPrinterTest, PrintsTheFramedSnapshotCentredOnOneLandscapePage)
{
    // A missing tool fails the test instead of skipping it.
    ASSERT_TRUE(Installed("pdftoppm", "poppler-utils"));
    QTemporaryDir dir;
    TPatternView view;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("page.pdf"));
    printer.setPageSize(QPageSize(QPageSize::A4));
    // A real printer cannot print near the paper's edge; the picture is placed on the paper all the same.
    printer.setPageMargins(QMarginsF(30, 15, 5, 15), QPageLayout::Millimeter);
    // A caller's override cursor is set first, so the test can see that PrintPicture puts back
    // exactly what it found.
    QGuiApplication::setOverrideCursor(Qt::CrossCursor);
    ASSERT_TRUE(TGraphPrinter(&view, view.rect()).PrintPicture(printer));
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
    QGuiApplication::restoreOverrideCursor();
    // The view is painted once, for the snapshot, and not again for the page.
    EXPECT_EQ(view.Paints, 1);
    EXPECT_FALSE(view.BusyWhilePainting); // the snapshot is taken before the hourglass shows
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);

    const QByteArray pdf = ReadBytes(dir.filePath("page.pdf"));
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(pdf.count("/Type /Page\n"), 1);
    EXPECT_TRUE(pdf.contains("/MediaBox [0 0 842.000000 595.000000]")) << "not an A4 landscape page";
    // The embedded image keeps the view's 200 x 120 pixels rather than being painted again at
    // printer resolution.
    EXPECT_TRUE(pdf.contains("/Width 200\n/Height 120\n")) << "the picture is not the snapshot";

    // Read back at a point a pixel, as a reader shows the page: 842 x 595, the picture 8.5 inches
    // (612 points) wide and 367 high in the middle, the frame round it on all four sides.
    ASSERT_TRUE(Runs("pdftoppm", {"-r", "72", "-aaVector", "no", "-png", "-singlefile", dir.filePath("page.pdf"),
                                  dir.filePath("page")}));
    // The page is converted so that pixel() gives plain RGB values comparable with the qRgb
    // constants.
    const QImage page = QImage(dir.filePath("page.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(page.size(), QSize(842, 595));
    // No colour of the pattern lies within 60 of black (the nearest, dark blue, is 90 away), so
    // only frame pixels count as dark.
    const auto black = [&page](int x, int y) { return ColourDistance(page.pixel(x, y), kBlack) < 60; };
    // The union of all dark pixels is the frame's bounding box.
    QRect frame;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (black(x, y))
                frame |= QRect(x, y, 1, 1);
    // The picture is 612 points wide and 120 * 612 / 200 = 367.2 high, plus one frame point on
    // each side.
    EXPECT_NEAR(frame.width(), 614, 1);
    EXPECT_NEAR(frame.height(), 369, 1);
    // right() is inclusive, so the right margin is width - 1 - right.
    EXPECT_LE(std::abs(frame.left() - (page.width() - 1 - frame.right())), 1) << "left and right margins";
    EXPECT_LE(std::abs(frame.top() - (page.height() - 1 - frame.bottom())), 1) << "top and bottom margins";
    int left = 0, right = 0, top = 0, bottom = 0;
    // Every pixel along each edge must be dark, so the frame is a closed outline and not just dark
    // corners.
    for (int y = frame.top(); y <= frame.bottom(); ++y) {
        left += black(frame.left(), y);
        right += black(frame.right(), y);
    }
    for (int x = frame.left(); x <= frame.right(); ++x) {
        top += black(x, frame.top());
        bottom += black(x, frame.bottom());
    }
    EXPECT_EQ(QList<int>({left, right}), QList<int>(2, frame.height())) << "the sides of the frame";
    EXPECT_EQ(QList<int>({top, bottom}), QList<int>(2, frame.width())) << "the top and bottom of the frame";
    // Inside the frame, the picture: red at the top left, dark blue at the top right.
    EXPECT_LE(ColourDistance(page.pixel(frame.topLeft() + QPoint(20, 20)), kRed), 12);
    EXPECT_LE(ColourDistance(page.pixel(frame.topRight() + QPoint(-20, 20)), kDarkBlue), 12);
}

TEST(TGraphPrinterTest, TheFrameThatShowsWhereTheKeysGoIsNoPartOfThePicture)
{
    TEgoNetGraphEx host;
    host.resize(300, 200);
    host.show();
    host.activateWindow();
    // Keyboard focus only takes once the window is active, and the test relies on the focused view
    // drawing its highlight frame.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    host.setFocus();
    // Zoomed in, the part in sight lies inside the picture, clear of the black line along its edges.
    for (int i = 0; i < 4; ++i)
        host.ZoomIn();
    const QColor mark = host.Graph().palette().color(QPalette::Highlight);
    const auto marked = [&mark](const QImage& image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixelColor(x, y) == mark;
        return count;
    };
    // More than 300 highlight pixels on screen proves the frame is drawn, so the zero count in the
    // snapshot means something.
    ASSERT_GT(marked(host.grab().toImage()), 300) << "the screen shows the frame";
    const QImage picture = TGraphPrinter(&host.Graph(), host.Graph().rect()).Picture();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(marked(picture), 0);
}

TEST(TGraphPrinterTest, WithoutPrinterOrViewNothingIsPrinted)
{
    TPatternView view;
    // These checks run only on a machine without printers; the rest runs everywhere.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        EXPECT_FALSE(TGraphPrinter::PrinterAvailable());
        EXPECT_FALSE(TGraphPrinter(&view, view.rect()).PrintPicture());
        EXPECT_FALSE(TGraphOutput().PrintPicture(view, view.rect()));
        EXPECT_EQ(view.Paints, 0);
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    QTemporaryDir dir;
    printer.setOutputFileName(dir.filePath("page.pdf"));
    // A null view, an empty area and a view deleted after the printer was made must all refuse to
    // print.
    EXPECT_FALSE(TGraphPrinter(nullptr, view.rect()).PrintPicture(printer));
    EXPECT_FALSE(TGraphPrinter(&view, QRect()).PrintPicture(printer));
    auto* gone = new TPatternView;
    TGraphPrinter printerOfGone(gone, gone->rect());
    delete gone;
    EXPECT_FALSE(printerOfGone.PrintPicture(printer));
    // None of the refused prints may leave a PDF behind.
    EXPECT_FALSE(QFile::exists(dir.filePath("page.pdf")));
}

TEST_F(SavedPictureTest, SavingPaintsUnderTheHourglassAndRestoresTheCursor)
{
    QGuiApplication::setOverrideCursor(Qt::CrossCursor);
    Save(QStringLiteral("picture.bmp"), 24);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
    QGuiApplication::restoreOverrideCursor();
    // Unlike printing, saving paints the view while the hourglass shows.
    EXPECT_TRUE(FView.BusyWhilePainting);
    EXPECT_FALSE(IsBusy());
}

TEST_F(SavedPictureTest, TheSnapshotCoversTheAreaFromTheOriginToItsRightAndBottomEdges)
{
    const QString path = PathOf(QStringLiteral("wide.bmp"));
    // The snapshot runs from (0, 0) to the area's right and bottom edges: 20 + 230 = 250 wide, 10
    // + 140 = 150 high, white beyond the 200 x 120 view and framed in black.
    ASSERT_TRUE(TGraphPrinter(&FView, QRect(20, 10, 230, 140)).SavePicture(path, 24));
    const QImage image(path);
    ASSERT_EQ(image.size(), QSize(250, 150));
    EXPECT_EQ(image.pixel(1, 1), kRed); // the view from (0, 0)
    EXPECT_EQ(image.pixel(220, 130), kWhite); // beyond the view
    EXPECT_EQ(image.pixel(249, 149), kBlack);
    EXPECT_EQ(image.pixel(249, 75), kBlack);
}

TEST_F(SavedPictureTest, UnknownExtensionsEmptyAreasAndMissingViewsWriteNothing)
{
    const QImage picture = PatternPicture();
    // SVG is refused here even though SavePicture writes SVG files in a later test.
    for (const char* name : {"picture.gif", "picture", "picture.", "picture.bmp.txt", "picture.svg"})
        EXPECT_FALSE(TGraphPrinter::SavePictureByExtension(PathOf(QString::fromLatin1(name)), picture, 24)) << name;
    EXPECT_FALSE(TGraphPrinter::SavePictureByExtension(QString(), picture, 24));
    EXPECT_FALSE(TGraphPrinter(&FView, FView.rect()).SavePicture(PathOf(QStringLiteral("picture.gif")), 24));
    for (const char* name : {"empty.bmp", "empty.svg", "empty.pdf"}) {
        EXPECT_FALSE(TGraphPrinter(&FView, QRect(0, 0, 0, 50)).SavePicture(PathOf(QString::fromLatin1(name)), 24));
        EXPECT_FALSE(TGraphPrinter(nullptr, FView.rect()).SavePicture(PathOf(QString::fromLatin1(name)), 24));
    }
    // Files() lists hidden files too, so no temporary file may be left either.
    EXPECT_EQ(Files(), QStringList());
    EXPECT_FALSE(IsBusy());
}

TEST_F(SavedPictureTest, AFailedSaveLeavesTheExistingFileAsItWas)
{
    const QByteArray old("an older picture");
    for (const char* name : {"old.bmp", "old.emf"}) {
        const QString path = PathOf(QString::fromLatin1(name));
        ASSERT_TRUE(WriteBytes(path, old));
        // Depth 16 is refused before the existing file is touched.
        EXPECT_FALSE(TGraphPrinter(&FView, FView.rect()).SavePicture(path, 16)) << name; // no such depth
        EXPECT_EQ(ReadBytes(path), old);
    }
    for (const char* name : {"picture.bmp", "picture.png", "picture.svg", "picture.pdf"})
        EXPECT_FALSE(TGraphPrinter(&FView, FView.rect()).SavePicture(PathOf(QStringLiteral("missing/") + name), 24))
            << name;
    // Saves into a missing folder must fail without writing anything anywhere in the folder.
    EXPECT_EQ(Files(), (QStringList{"old.bmp", "old.emf"}));
}

TEST_F(SavedPictureTest, AFullDiskLeavesTheExistingFileAsItWas)
{
    // The fast style forks without re-running the program, so the child uses this fixture's view
    // and folder.
    GTEST_FLAG_SET(death_test_style, "fast");
    const QByteArray old("an older picture");
    const QString path = PathOf(QStringLiteral("old.bmp"));
    ASSERT_TRUE(WriteBytes(path, old));
    // In a child whose files may not grow beyond 4 KiB; exits 3 when the save reported failure.
    const auto child = [&] {
        // With SIGXFSZ ignored, writing past the limit fails with an error instead of killing the
        // child, so the save gets to report failure.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit size{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &size);
        // _Exit leaves at once, running no destructors or exit handlers in the forked child.
        std::_Exit(TGraphPrinter(&FView, FView.rect()).SavePicture(path, 24) ? 4 : 3);
    };
    EXPECT_EXIT(child(), ::testing::ExitedWithCode(3), "");
    // A 24-bit 200 x 120 picture needs about 72000 bytes, far above 4 KiB, so the save must fail
    // and the old bytes stay.
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(Files(), QStringList{"old.bmp"});
}

TEST_F(SavedPictureTest, TheViewsOutputSavesThroughAGraphPrinter)
{
    TGraphOutput output;
    EXPECT_EQ(output.PrinterAvailable(), !QPrinterInfo::availablePrinterNames().isEmpty());
    ASSERT_TRUE(output.SavePicture(FView, QRect(0, 0, 100, 60), PathOf(QStringLiteral("part.bmp")), 4));
    const QImage image(PathOf(QStringLiteral("part.bmp")));
    EXPECT_EQ(image.size(), QSize(100, 60));
    // Depth 4 gives a 16-colour palette.
    EXPECT_EQ(image.colorCount(), 16);
    EXPECT_FALSE(output.SavePicture(FView, FView.rect(), PathOf(QStringLiteral("part.gif")), 24));
}

TEST_F(SavedPictureTest, PngSvgAndPdfReadBackAsTheBmpShowsThem)
{
    for (const auto& [program, package] : {std::pair{"convert", "imagemagick"}, std::pair{"rsvg-convert", "librsvg2-bin"},
                                           std::pair{"pdftoppm", "poppler-utils"}})
        ASSERT_TRUE(Installed(program, package));
    const QImage bmp(Save(QStringLiteral("picture.bmp"), 24));
    // The drawings are rendered back at the view's own resolution, so one view pixel maps to one
    // output pixel.
    const QString dpi = QString::number(FView.logicalDpiY());
    ASSERT_TRUE(Runs("convert", {Save("picture.png", 8), PathOf("png.ppm")}));
    ASSERT_TRUE(Runs("rsvg-convert", {"--dpi-x", dpi, "--dpi-y", dpi, "-f", "png", "-o", PathOf("svg.png"),
                                      Save("picture.svg", 8)}));
    // The upper-case extension must be accepted as well.
    ASSERT_TRUE(Runs("pdftoppm", {"-r", dpi, "-png", "-singlefile", Save("picture.PDF", 8), PathOf("pdf")}));
    // The drawings hold shapes, not a bitmap of them.
    EXPECT_FALSE(ReadBytes(PathOf("picture.svg")).contains("<image"));
    EXPECT_FALSE(ReadBytes(PathOf("picture.PDF")).contains("/Subtype /Image"));
    // Drawings are painted again by their reader: edges may blend a little. The view draws its
    // gradient point by point, and an SVG reader blends each point's edges with the white below.
    for (const auto& [drawn, tolerance] : {std::pair{"png.ppm", 0}, std::pair{"svg.png", 12}, std::pair{"pdf.png", 12}}) {
        SCOPED_TRACE(drawn);
        const QImage read = QImage(PathOf(drawn)).convertToFormat(QImage::Format_RGB32);
        // The size is given in rounded millimetres or whole points: up to one pixel more.
        EXPECT_TRUE(read.width() >= 200 && read.width() <= 201 && read.height() >= 120 && read.height() <= 121)
            << read.width() << " x " << read.height();
        // The picture's corners, its left edge at mid-height, the bottom middle and the four
        // bands; gradient points are added below except for the SVG.
        QList<QPoint> chosen{{0, 0}, {199, 119}, {0, 60}, {100, 119}, {1, 1}, {25, 30}, {75, 30}, {125, 30}, {175, 30}};
        if (QLatin1String(drawn) != "svg.png")
            chosen << QPoint(40, 80) << QPoint(100, 100) << QPoint(160, 90);
        for (const QPoint p : std::as_const(chosen))
            EXPECT_LE(ColourDistance(read.pixel(p), bmp.pixel(p)), tolerance) << p.x() << "," << p.y();
    }
}
