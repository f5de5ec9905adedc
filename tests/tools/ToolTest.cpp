// The built circlewright-tool, run as a user runs it.
#include "ToolTestSupport.h"

#include "model/TEgoNetModel.h"
#include "settings/GraphFile.h"
#include "settings/TEgoNetDisplaySettings.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

// --help lists each verb with its arguments. A verb without its files, or "list", exits with 1.
TEST(Tool, HelpListsTheVerbs)
{
    const TRun run = RunTool({"--help"});
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_TRUE(run.Out.contains("dump FILE.eng")) << run.Out.toStdString();
    EXPECT_TRUE(run.Out.contains("build IN.json OUT.eng")) << run.Out.toStdString();
    EXPECT_TRUE(run.Out.contains("import SOURCE... INTO.eng") && run.Out.contains("export IN.eng OUT"));
    EXPECT_EQ(RunTool({"dump"}).ExitCode, 1);
    EXPECT_EQ(RunTool({"build", "in.json"}).ExitCode, 1);
    EXPECT_EQ(RunTool({"list"}).ExitCode, 1);
}

TEST(Tool, BuildsAndDumpsTheSmallestNetwork)
{
    QTemporaryDir dir;
    WriteBytes(dir.filePath("in.json"), R"({"Nodes":[{"Caption":"Ann"},{"Caption":"Bob"}]})");
    const TRun build = RunTool({"build", dir.filePath("in.json"), dir.filePath("out.eng")});
    EXPECT_EQ(build.ExitCode, 0) << build.Err.toStdString();
    // A valid build prints nothing to stderr.
    EXPECT_EQ(build.Err, "");
    const TRun dump = RunTool({"dump", dir.filePath("out.eng")});
    ASSERT_EQ(dump.ExitCode, 0) << dump.Err.toStdString();
    // The dump writes its JSON to standard output, which is parsed here.
    const QJsonObject json = QJsonDocument::fromJson(dump.Out).object();
    ASSERT_EQ(json["Nodes"].toArray().size(), 2);
    EXPECT_EQ(json["Nodes"][0]["Caption"].toString(), "Ann");
    EXPECT_EQ(json["Nodes"][1]["Caption"].toString(), "Bob");
    EXPECT_EQ(json["Links"].toArray().size(), 0);
}

TEST(Tool, RefusedJsonWritesNothing)
{
    const struct
    {
        QByteArray Json;
        const char* Error;
    } cases[] = {
        {R"({"Nodes": [{}, {"Position": [1]}]})", "Nodes[1].Position: expected [x, y]"},
        {R"({"Nodes": [{"Colour": 1}]})", "Nodes[0].Colour: unknown key"},
        {"{\"Nodes\": [", "line 1, column"},
    };
    // Each refused input is built once onto an existing file and once onto a new path. The
    // existing file must keep its bytes and the new one must not appear, so a failed build writes
    // nothing. The third case stops after "[", and only the start of its message is checked.
    for (const auto& c : cases) {
        QTemporaryDir dir;
        WriteBytes(dir.filePath("in.json"), c.Json);
        WriteBytes(dir.filePath("old.eng"), "old content");
        for (const QString& out : {dir.filePath("old.eng"), dir.filePath("new.eng")}) {
            const TRun run = RunTool({"build", dir.filePath("in.json"), out});
            EXPECT_EQ(run.ExitCode, 1);
            EXPECT_TRUE(run.Err.contains(c.Error)) << run.Err.toStdString();
            EXPECT_TRUE(run.Out.isEmpty());
        }
        EXPECT_EQ(ReadBytes(dir.filePath("old.eng")), "old content");
        EXPECT_FALSE(QFileInfo::exists(dir.filePath("new.eng")));
    }
    // An input that cannot be opened fails with "Cannot open".
    const TRun missing = RunTool({"build", "/nonexistent/in.json", "/nonexistent/out.eng"});
    EXPECT_EQ(missing.ExitCode, 1);
    EXPECT_TRUE(missing.Err.contains("Cannot open")) << missing.Err.toStdString();
}

TEST(Tool, DumpOfABrokenFileFailsWithTheReadersMessage)
{
    TEgoNetModel model;
    TOrganizedNode* ann = model.NewNode(QPoint(10, 10), "Ann");
    model.NewLink(ann, model.NewNode(QPoint(50, 10), "Bob"), "friend", "knows");
    // GraphFileBytes gives the file's bytes in memory, so they can be cut at chosen places.
    const QByteArray bytes = GraphFileBytes({}, TEgoNetDisplaySettings(), model);
    // Cut inside the part that holds the text.
    const auto cutAfter = [&bytes](const char* text) { return bytes.left(bytes.indexOf(text) + 2); };
    // cutAfter keeps the bytes up to two characters into the first place the text occurs. For
    // "Bob" at offset i it keeps i + 2 bytes, ending after "Bo", so reading fails inside that
    // string. Each cut must yield the read error of its part. "ENG" is only the start of the
    // leading "ENG10" mark, so it passes as a graph file until the stream runs out. Empty or
    // foreign text is refused as no graph file.
    const struct
    {
        QByteArray Content;
        const char* Error;
    } cases[] = {
        {"plain text, not a graph", "is not a graph file"},
        {"", "is not a graph file"},
        {"ENG", "Stream read error"},
        {cutAfter("Tahoma"), "Display settings data read error"},
        {cutAfter("Bob"), "Node data read error"},
        {cutAfter("knows"), "Edge data read error"},
    };
    // One folder serves every case; each case overwrites broken.eng.
    QTemporaryDir dir;
    for (const auto& c : cases) {
        WriteBytes(dir.filePath("broken.eng"), c.Content);
        const TRun run = RunTool({"dump", dir.filePath("broken.eng")});
        EXPECT_EQ(run.ExitCode, 1) << c.Error;
        EXPECT_TRUE(run.Err.contains(c.Error)) << run.Err.toStdString();
        EXPECT_TRUE(run.Out.isEmpty());
    }
    const TRun missing = RunTool({"dump", dir.filePath("missing.eng")});
    EXPECT_EQ(missing.ExitCode, 1);
    EXPECT_TRUE(missing.Err.contains("Cannot open")) << missing.Err.toStdString();
}

namespace {

// Two linked persons, red and green squares of size 20, coloured by their team, on a settings
// record that shows shapes.
QString WriteTwoPersons(const QTemporaryDir& dir)
{
    TEgoNetModel model;
    TOrganizedNode* ann = model.NewNode(QPoint(100, 100), "Ann");
    TOrganizedNode* bob = model.NewNode(QPoint(200, 150), "Bob");
    for (TOrganizedNode* node : {ann, bob}) {
        node->Shape = 0;
        node->Size = 20;
    }
    // Colours hold red in the low byte, so 0x000000FF renders as pure red and 0x0000FF00 as pure
    // green, as the render tests read them. BkColor 0x00FFFFFF is white.
    ann->Color = 0x000000FF;
    bob->Color = 0x0000FF00;
    // The team attribute is what the legend colours by; its caption reads "Color: team".
    ann->Attributes.AddAttribute("team", "red");
    bob->Attributes.AddAttribute("team", "green");
    model.NewLink(ann, bob, "friend", QString());
    TEgoNetDisplaySettings settings;
    settings.BkColor = 0x00FFFFFF;
    settings.ShowShape = true;
    const QString file = dir.filePath("two.eng");
    WriteGraphFile(file, {}, settings, model);
    return file;
}

} // namespace

TEST(Tool, RenderSavesThePictureAsTheViewShowsIt)
{
    QTemporaryDir dir;
    const QString in = WriteTwoPersons(dir);

    ASSERT_EQ(RunTool({"render", in, dir.filePath("a.bmp")}).ExitCode, 0);
    QImage image(dir.filePath("a.bmp"));
    // Without --size the picture is 800 by 600.
    ASSERT_EQ(image.size(), QSize(800, 600));
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0)); // the saved picture's frame
    // Inside the one-pixel frame lies the white background. (100, 95) is five pixels above Ann's
    // position at (100, 100), inside her square; (200, 145) is inside Bob's square the same way.
    EXPECT_EQ(image.pixel(1, 1), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(100, 95), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(200, 145), qRgb(0, 255, 0));

    // The upper-case extension still selects BMP, and --depth 8 gives an indexed 8-bit picture.
    ASSERT_EQ(RunTool({"render", in, dir.filePath("b.BMP"), "--size", "300x200", "--depth", "8"}).ExitCode, 0);
    image = QImage(dir.filePath("b.BMP"));
    EXPECT_EQ(image.size(), QSize(300, 200));
    EXPECT_EQ(image.format(), QImage::Format_Indexed8);

    // Fitted, the pair spreads over the view: Ann's old place is background.
    ASSERT_EQ(RunTool({"render", in, dir.filePath("c.png"), "--fit"}).ExitCode, 0);
    image = QImage(dir.filePath("c.png"), "PNG");
    ASSERT_EQ(image.size(), QSize(800, 600));
    EXPECT_EQ(image.pixel(100, 95), qRgb(255, 255, 255));
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            red += image.pixel(x, y) == qRgb(255, 0, 0);
    // After fitting, Ann's old place is background, but at least 300 red pixels remain, so her
    // square is still drawn.
    EXPECT_GT(red, 300);

    // JPEG and EMF are written at the default size as well; the EMF file is checked only by its
    // first four bytes.
    ASSERT_EQ(RunTool({"render", in, dir.filePath("d.jpeg")}).ExitCode, 0);
    EXPECT_EQ(QImage(dir.filePath("d.jpeg"), "JPEG").size(), QSize(800, 600));
    ASSERT_EQ(RunTool({"render", in, dir.filePath("e.emf")}).ExitCode, 0);
    EXPECT_TRUE(ReadBytes(dir.filePath("e.emf")).startsWith(QByteArray("\x01\x00\x00\x00", 4)));
}

TEST(Tool, RenderDrawsSvgAndPdfAndTheWholeNetwork)
{
    QTemporaryDir dir;
    const QString in = WriteTwoPersons(dir);
    for (const char* name : {"a.svg", "a.pdf", "whole.png"}) {
        // Only whole.png gets --whole; all three pictures ask for 400 by 300.
        const QStringList whole = QLatin1String(name) == "whole.png" ? QStringList{"--whole"} : QStringList();
        ASSERT_EQ(RunTool(QStringList{"render", in, dir.filePath(name), "--size", "400x300"} + whole).ExitCode, 0);
    }
    // Labels stay text in drawings.
    EXPECT_TRUE(ReadBytes(dir.filePath("a.svg")).contains(">Ann</text>"));
    EXPECT_TRUE(ReadBytes(dir.filePath("a.pdf")).startsWith("%PDF"));
    // The whole network: the pair and a margin, framed, without the rest of the view.
    const QImage whole(dir.filePath("whole.png"), "PNG");
    // The two persons are 100 apart across and 50 down. With their squares and a margin, the whole
    // picture must come out between 150 and 250 wide and between 90 and 200 high.
    EXPECT_TRUE(whole.width() > 150 && whole.width() < 250 && whole.height() > 90 && whole.height() < 200)
        << whole.width() << " x " << whole.height();
    // The left edge at mid-height is the frame, and (5, 5) is already white background inside it.
    EXPECT_EQ(whole.pixel(0, whole.height() / 2), qRgb(0, 0, 0));
    EXPECT_EQ(whole.pixel(5, 5), qRgb(255, 255, 255));
}

TEST(Tool, RenderDrawsTheLegendWhenAsked)
{
    QTemporaryDir dir;
    const QString in = WriteTwoPersons(dir);
    ASSERT_EQ(RunTool({"render", in, dir.filePath("plain.png"), "--size", "400x300"}).ExitCode, 0);
    ASSERT_EQ(RunTool({"render", in, dir.filePath("legend.png"), "--size", "400x300", "--legend"}).ExitCode, 0);
    const QImage plain(dir.filePath("plain.png"), "PNG");
    const QImage legend(dir.filePath("legend.png"), "PNG");
    ASSERT_EQ(legend.size(), plain.size());
    // The persons stand at the top left: the legend takes the bottom left, and the rest is as it was.
    const QRect corner(0, plain.height() / 2, plain.width() / 2, plain.height() / 2);
    int changed = 0;
    std::map<QRgb, int> colours;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x) {
            const bool differs = plain.pixel(x, y) != legend.pixel(x, y);
            // Every pixel that differs must lie in that quarter.
            EXPECT_TRUE(!differs || corner.contains(x, y)) << x << "," << y;
            changed += differs;
            // Colours are counted only for changed pixels, so they are what the legend adds.
            colours[legend.pixel(x, y)] += differs;
        }
    EXPECT_GT(changed, 1000);
    // The team's colours as swatches, the frame and the link type's line.
    EXPECT_GE(colours[qRgb(255, 0, 0)], 100);
    EXPECT_GE(colours[qRgb(0, 255, 0)], 100);
    EXPECT_GE(colours[qRgb(0x99, 0x99, 0x99)], 100);

    // A drawing keeps the legend's words as text.
    ASSERT_EQ(RunTool({"render", in, dir.filePath("legend.svg"), "--legend"}).ExitCode, 0);
    // The SVG holds the legend's caption, naming the attribute that colours the persons.
    EXPECT_TRUE(ReadBytes(dir.filePath("legend.svg")).contains(">Color: team</text>"));
}

TEST(Tool, RenderRefusesWhatItCannotDo)
{
    QTemporaryDir dir;
    const QString in = WriteTwoPersons(dir);
    WriteBytes(dir.filePath("text.eng"), "not a graph");
    // The cut file keeps the start of a real graph file but loses its last 30 bytes, so it fails
    // with a read error rather than as foreign text.
    WriteBytes(dir.filePath("cut.eng"), ReadBytes(in).chopped(30));
    const struct
    {
        QStringList Arguments;
        const char* Error;
    } cases[] = {
        {{in, dir.filePath("out.gif")}, "out.gif\": use .png, .svg, .pdf, .bmp, .jpg, .jpeg or .emf"},
        {{in, dir.filePath("out.eng")}, "cannot tell the picture format"},
        {{dir.filePath("text.eng"), dir.filePath("out.bmp")}, "is not a graph file"},
        {{dir.filePath("cut.eng"), dir.filePath("out.bmp")}, "read error"},
        {{dir.filePath("missing.eng"), dir.filePath("out.bmp")}, "Cannot open"},
        {{in, dir.filePath("no/such/folder/out.bmp")}, "cannot write"},
        {{in, dir.filePath("no/such/folder/out.png")}, "cannot write"},
        {{in, dir.filePath("no/such/folder/out.svg"), "--whole"}, "cannot write"},
        {{in, dir.filePath("no/such/folder/out.pdf")}, "cannot write"},
        {{in, dir.filePath("out.bmp"), "--size", "0x10"}, "--size"},
        {{in, dir.filePath("out.bmp"), "--size"}, "--size needs a value"},
        {{in, dir.filePath("out.bmp"), "--depth", "16"}, "--depth"},
        {{in, dir.filePath("out.bmp"), "--zoom"}, "unknown option"},
        {{in}, "render wants IN.eng OUT"},
    };
    for (const auto& c : cases) {
        const TRun run = RunTool(QStringList{"render"} + c.Arguments);
        EXPECT_EQ(run.ExitCode, 1) << c.Error;
        EXPECT_TRUE(run.Err.contains(c.Error)) << run.Err.toStdString();
    }
    // Neither out.bmp, named by several cases, nor out.gif may have been created.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("out.bmp")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("out.gif")));
}

namespace {

// A ring of eight persons and the first one's friend, all crowded into one corner.
QString WriteCrowd(const QTemporaryDir& dir)
{
    TEgoNetModel model;
    QList<TOrganizedNode*> ring;
    for (int i = 0; i < 8; ++i)
        ring << model.NewNode(QPoint(20 + 5 * i, 20 + 3 * (i % 3)), QStringLiteral("P%1").arg(i));
    for (int i = 0; i < 8; ++i)
        model.NewLink(ring[i], ring[(i + 1) % 8], "friend", QString());
    model.NewLink(ring[0], model.NewNode(QPoint(30, 30), "Zoe"), "family", QString());
    const QString file = dir.filePath("crowd.eng");
    WriteGraphFile(file, {}, TEgoNetDisplaySettings(), model);
    return file;
}

QList<QPoint> Positions(const QString& file)
{
    TGraphHeader header;
    TEgoNetDisplaySettings settings;
    TEgoNetModel model;
    // Reads the graph file and returns the positions in node order, so index 8 is the ninth node
    // created.
    ReadGraphFile(file, header, settings, model);
    QList<QPoint> positions;
    for (const TOrganizedNode* node : model.Nodes())
        positions << node->Position;
    return positions;
}

} // namespace

TEST(Tool, LayoutSpreadsTheNetworkAndRepeatsWithASeed)
{
    QTemporaryDir dir;
    const QString in = WriteCrowd(dir);
    const TRun first = RunTool({"layout", in, dir.filePath("a.eng"), "--seed", "11", "--size", "600x400"});
    ASSERT_EQ(first.ExitCode, 0) << first.Err.toStdString();
    bool ok = false;
    // layout prints the number of steps it took to stdout.
    const int steps = first.Out.trimmed().toInt(&ok);
    EXPECT_TRUE(ok) << first.Out.toStdString();
    EXPECT_GT(steps, 20);
    EXPECT_LE(steps, 350);
    const QList<QPoint> laidOut = Positions(dir.filePath("a.eng"));
    ASSERT_EQ(laidOut.size(), 9);
    int spread = 0;
    // With --size 600x400 each person must stay inside the view: x from 15 to 550 and y up to 385.
    for (const QPoint& p : laidOut) {
        EXPECT_GE(p.x(), 15);
        EXPECT_LE(p.x(), 550);
        EXPECT_LE(p.y(), 385);
        spread = std::max(spread, p.x() + p.y());
    }
    // At the start the largest x + y is 81 (55 + 26), so more than 150 means the crowd moved
    // apart.
    EXPECT_GT(spread, 150);
    // The same seed and size must give the same step count and the same positions.
    const TRun again = RunTool({"layout", in, dir.filePath("b.eng"), "--seed", "11", "--size", "600x400"});
    EXPECT_EQ(again.Out, first.Out);
    EXPECT_EQ(Positions(dir.filePath("b.eng")), laidOut);
}

TEST(Tool, LayoutAroundAPersonBringsItToTheCentre)
{
    QTemporaryDir dir;
    const QString in = WriteCrowd(dir);
    // --ego finds a person by caption in any letter case.
    for (const QString& ego : {QStringLiteral("P3"), QStringLiteral("p3")}) {
        const TRun run = RunTool({"layout", in, dir.filePath("ego.eng"), "--ego", ego});
        ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
        const QPoint centre = Positions(dir.filePath("ego.eng"))[3];
        // The chosen person ends within 3 pixels of (400, 300), the centre of the default 800 by
        // 600 view.
        EXPECT_LE(std::hypot(centre.x() - 400, centre.y() - 300), 3.0) << centre.x() << "," << centre.y();
        // The walk from the corner alone takes about 500 / 3 steps.
        EXPECT_GE(run.Out.trimmed().toInt(), 160);
    }
    // An unknown person, an empty --ego, a negative seed, an unreadable size, a missing output and
    // a missing input must all fail. The output x.eng must not appear.
    const struct
    {
        QStringList Arguments;
        const char* Error;
    } cases[] = {
        {{in, dir.filePath("x.eng"), "--ego", "Nobody"}, "no person \"Nobody\""},
        {{in, dir.filePath("x.eng"), "--ego", ""}, "--ego wants"},
        {{in, dir.filePath("x.eng"), "--seed", "-4"}, "--seed"},
        {{in, dir.filePath("x.eng"), "--size", "big"}, "--size"},
        {{in}, "layout wants IN.eng OUT.eng"},
        {{dir.filePath("missing.eng"), dir.filePath("x.eng")}, "Cannot open"},
    };
    for (const auto& c : cases) {
        const TRun run = RunTool(QStringList{"layout"} + c.Arguments);
        EXPECT_EQ(run.ExitCode, 1) << c.Error;
        EXPECT_TRUE(run.Err.contains(c.Error)) << run.Err.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("x.eng")));
}

TEST(Tool, LayoutEndsOnNetworksWithoutLinksAndFindsPersonsByIdentifier)
{
    QTemporaryDir dir;
    // No person at all, and persons without links: no step moves anything, the file is written.
    TEgoNetModel model;
    // The model is still empty when the first file is written; the three loners are added only for
    // the second.
    WriteGraphFile(dir.filePath("empty.eng"), {}, TEgoNetDisplaySettings(), model);
    for (int i = 0; i < 3; ++i)
        model.NewNode(QPoint(300 + 40 * i, 200), QStringLiteral("Lone%1").arg(i));
    WriteGraphFile(dir.filePath("lone.eng"), {}, TEgoNetDisplaySettings(), model);
    for (const QString& name : {QStringLiteral("empty"), QStringLiteral("lone")}) {
        const QString out = dir.filePath(name + "-out.eng");
        for (const QStringList& ego : {QStringList(), QStringList{"--ego", "Lone1"}}) {
            // An empty network has no one to centre on, so --ego is tried only on the loners.
            if (name == "empty" && !ego.isEmpty())
                continue;
            const TRun run = RunTool(QStringList{"layout", dir.filePath(name + ".eng"), out} + ego);
            ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
            // With nothing to move, layout reports 0 steps and still writes its output.
            EXPECT_EQ(run.Out.trimmed(), "0");
            ASSERT_TRUE(QFileInfo::exists(out));
        }
    }
    const QList<QPoint> stacked = Positions(dir.filePath("lone-out.eng"));
    ASSERT_EQ(stacked.size(), 3);
    EXPECT_EQ(stacked[0], QPoint(12, 12)); // isolates go down the left edge
    EXPECT_EQ(stacked[2].x(), 12);

    // By identifier, in any letter case; a run that cannot be saved fails cleanly.
    const QString in = WriteCrowd(dir);
    TGraphHeader header;
    TEgoNetDisplaySettings settings;
    TEgoNetModel crowd;
    ReadGraphFile(in, header, settings, crowd);
    // The ID is lowered, so a lookup by identifier is tested in another letter case than the one
    // stored.
    const QString id = crowd.GetNode(3)->ID.toLower();
    const TRun run = RunTool({"layout", in, dir.filePath("by-id.eng"), "--ego", id, "--seed", "3"});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    const QPoint centre = Positions(dir.filePath("by-id.eng"))[3];
    EXPECT_LE(std::hypot(centre.x() - 400, centre.y() - 300), 3.0) << centre.x() << "," << centre.y();
    // A run whose output folder does not exist fails with "Cannot save".
    const TRun unsaved = RunTool({"layout", in, dir.filePath("no/such/folder/out.eng"), "--ego", id});
    EXPECT_EQ(unsaved.ExitCode, 1);
    EXPECT_TRUE(unsaved.Err.contains("circlewright-tool: Cannot save")) << unsaved.Err.toStdString();
}

TEST(Tool, LayoutMapPutsThePersonInTheCentreAndTheOthersOnRingsByTheirSteps)
{
    QTemporaryDir dir;
    const QString in = WriteCrowd(dir);
    const TRun run = RunTool({"layout", in, dir.filePath("map.eng"), "--map", "P0"});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    // --map reports a single step.
    EXPECT_EQ(run.Out.trimmed(), "1");
    const QList<QPoint> p = Positions(dir.filePath("map.eng"));
    ASSERT_EQ(p.size(), 9);
    // The chosen person goes exactly to the centre of the default view.
    EXPECT_EQ(p[0], QPoint(400, 300));
    const auto from = [&](int i) { return std::hypot(p[i].x() - 400, p[i].y() - 300); };
    // P1, P7 and Zoe are tied to P0; around the circle of friends the others are 2, 3 and 4 steps away.
    EXPECT_NEAR(from(1), from(8), 1);
    EXPECT_NEAR(from(7), from(8), 1);
    EXPECT_NEAR(from(2), from(6), 1);
    // The ring two steps out lies more than 20 pixels beyond the first ring. The farthest ring
    // stays within 300 of the centre, inside the 800 by 600 view.
    EXPECT_GT(from(2), from(1) + 20);
    EXPECT_GT(from(3), from(2));
    EXPECT_GT(from(4), from(3));
    EXPECT_LE(from(4), 300);
    // No two persons share a position.
    EXPECT_EQ(QSet<QPoint>(p.cbegin(), p.cend()).size(), 9);

    // --ego, --map and --large exclude each other, --sectors needs --map, and its attribute must
    // exist on persons.
    const struct
    {
        QStringList Arguments;
        const char* Error;
    } cases[] = {
        {{"--map", "Nobody"}, "no person \"Nobody\""},
        {{"--map", ""}, "--map wants"},
        {{"--map", "P0", "--ego", "P1"}, "--ego, --map and --large exclude each other"},
        {{"--large", "--ego", "P1"}, "--ego, --map and --large exclude each other"},
        {{"--sectors", "city"}, "--sectors goes with --map"},
        {{"--map", "P0", "--sectors", "city"}, "no person attribute \"city\""},
    };
    for (const auto& c : cases) {
        const TRun failed = RunTool(QStringList{"layout", in, dir.filePath("x.eng")} + c.Arguments);
        EXPECT_EQ(failed.ExitCode, 1) << c.Error;
        EXPECT_TRUE(failed.Err.contains(c.Error)) << failed.Err.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("x.eng")));
}

TEST(Tool, LayoutLargeFitsTheNetworkIntoTheViewAndWritesAFileThatDumps)
{
    QTemporaryDir dir;
    const QString in = WriteCrowd(dir);
    const QString out = dir.filePath("large.eng");
    const TRun run = RunTool({"layout", in, out, "--large", "--size", "600x400"});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    // --large also reports one step.
    EXPECT_EQ(run.Out.trimmed(), "1");
    const QList<QPoint> p = Positions(out);
    ASSERT_EQ(p.size(), 9);
    QRect spread;
    for (const QPoint& at : p) {
        // The rectangle covers x from 15 to 550 and y from 15 to 385, the same bounds the spread
        // test uses for a 600 by 400 view.
        EXPECT_TRUE(QRect(15, 15, 536, 371).contains(at)) << at.x() << "," << at.y();
        spread |= QRect(at, QSize(1, 1));
    }
    // The persons must spread wider than 300 or taller than 200, over half the view in at least
    // one direction.
    EXPECT_GT(std::max(spread.width() - 300, spread.height() - 200), 0) << "fitted, not piled up";
    EXPECT_EQ(QSet<QPoint>(p.cbegin(), p.cend()).size(), 9);
    // The laid-out file must still be readable by dump.
    const TRun dumped = RunTool({"dump", out});
    ASSERT_EQ(dumped.ExitCode, 0) << dumped.Err.toStdString();
    EXPECT_TRUE(dumped.Out.contains("\"Nodes\"")) << dumped.Out.left(200).toStdString();

    // --seed reaches the layout.
    const TRun other =
        RunTool({"layout", in, dir.filePath("other.eng"), "--large", "--size", "600x400", "--seed", "5"});
    ASSERT_EQ(other.ExitCode, 0);
    // A different seed must give other positions.
    EXPECT_NE(Positions(dir.filePath("other.eng")), p);
}

TEST(Tool, ImportAddsToTheGraphFileAndABadSourceChangesNothing)
{
    QTemporaryDir dir;
    WriteBytes(dir.filePath("a.vcf"), "BEGIN:VCARD\r\nFN:Ann Lee\r\nEMAIL:ann@x.org\r\nEND:VCARD\r\n");
    WriteBytes(dir.filePath("b.vcf"), "BEGIN:VCARD\r\nFN:Bo Ek\r\nEND:VCARD\r\nBEGIN:VCARD\r\nFN:Cy\r\n");
    const QString net = dir.filePath("net.eng");
    const TRun created = RunTool({"import", dir.filePath("a.vcf"), net});
    ASSERT_EQ(created.ExitCode, 0) << created.Err.toStdString();
    EXPECT_TRUE(created.Out.startsWith("1 persons added, 0 merged")) << created.Out.toStdString();
    // Importing the same card again merges it into the existing person instead of adding a second
    // one.
    const TRun again = RunTool({"import", dir.filePath("a.vcf"), net});
    EXPECT_TRUE(again.Out.startsWith("0 persons added, 1 merged")) << again.Out.toStdString();
    const QByteArray saved = ReadBytes(net);

    // The good first source must not reach the file when the second fails, so every source is read
    // before anything is saved.
    const TRun bad = RunTool({"import", dir.filePath("a.vcf"), dir.filePath("b.vcf"), net});
    EXPECT_EQ(bad.ExitCode, 1);
    EXPECT_TRUE(bad.Err.contains(dir.filePath("b.vcf") + ", line 4: the card begun here has no END:VCARD"))
        << bad.Err.toStdString();
    EXPECT_EQ(ReadBytes(net), saved);
    // An output whose name is not a graph file name is refused and not created.
    EXPECT_EQ(RunTool({"import", dir.filePath("a.vcf"), dir.filePath("net.txt")}).ExitCode, 1);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("net.txt")));

    // A .csv export writes three files named after the given one, with -persons, -links and -ego
    // before the extension.
    const TRun exported = RunTool({"export", net, dir.filePath("t.csv")});
    ASSERT_EQ(exported.ExitCode, 0) << exported.Err.toStdString();
    EXPECT_TRUE(ReadBytes(dir.filePath("t-persons.csv")).contains("Ann Lee"));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("t-links.csv")) && QFileInfo::exists(dir.filePath("t-ego.csv")));
    // An unknown export extension fails, and the message lists the accepted ones.
    const TRun unknown = RunTool({"export", net, dir.filePath("t.pdf")});
    EXPECT_EQ(unknown.ExitCode, 1);
    EXPECT_TRUE(unknown.Err.contains(".graphml, .gexf, .vcf or .csv")) << unknown.Err.toStdString();
}

TEST(Tool, RemindersListsWhoIsDueAndWritesTheCalendar)
{
    QTemporaryDir dir;
    WriteBytes(dir.filePath("in.json"), R"({"Nodes":[
        {"ID":"0000000A","Caption":"Ann Lee","Attributes":["last_contact=2027-01-20","keep_in_touch=every month"]},
        {"ID":"0000000B","Caption":"Zoë Ek","Attributes":["birthday_day=29","birthday_month=February","birthday_year=1988"]},
        {"ID":"0000000C","Caption":"Cy","Attributes":["last_contact=yesterday"]}]})");
    const QString in = dir.filePath("in.eng");
    ASSERT_EQ(RunTool({"build", dir.filePath("in.json"), in}).ExitCode, 0);

    // --today makes the result independent of the clock. Ann's last contact was 36 days before
    // today and she is due every month, so she became due five days ago. Zoë's birthday is a leap
    // day; in a year without one it falls on the 28th, three days ahead, just inside --days 3.
    const TRun text = RunTool({"reminders", in, "--today", "2027-02-25", "--days", "3"});
    ASSERT_EQ(text.ExitCode, 0) << text.Err.toStdString();
    const QString out = QString::fromUtf8(text.Out);
    EXPECT_TRUE(out.contains("  Ann Lee: overdue by 5 days (last contact 2027-01-20, every month)\n")) << out.toStdString();
    EXPECT_TRUE(out.contains(QString::fromUtf8("  2027-02-28 (in 3 days): Zoë Ek, turns 39\n"))) << "--days 3";

    const QString calendar = dir.filePath("out.ics");
    // --json prints an object whose "overdue" list carries the person's ID, and --ics also writes
    // the calendar file.
    const TRun json = RunTool({"reminders", in, "--today", "2027-02-25", "--json", "--ics", calendar});
    ASSERT_EQ(json.ExitCode, 0) << json.Err.toStdString();
    EXPECT_EQ(ParseJsonObject(json.Out)["overdue"].toArray()[0].toObject()["id"].toString(), "0000000A");
    const QByteArray ics = ReadBytes(calendar);
    // Each event's UID is the person's ID joined with the kind of reminder, so it stays the same
    // from one run to the next.
    EXPECT_TRUE(ics.contains("UID:0000000B-birthday@circlewright\r\n"));
    EXPECT_TRUE(ics.contains("UID:0000000A-keep-in-touch@circlewright\r\n"));

    const struct
    {
        QStringList Arguments;
        const char* Error;
    } refused[]{{{in, "--days", "-1"}, "--days wants a number of days from 0 to 3660, not \"-1\""},
                {{in, "--today", "25.02.2027"}, "--today wants a date YYYY-MM-DD, not \"25.02.2027\""},
                {{in, "--ics", dir.filePath("out.txt")}, "--ics writes a calendar ending in .ics"},
                {{in, "--ics", "/nonexistent/out.ics"}, "/nonexistent"},
                {{dir.filePath("missing.eng")}, "no such file"},
                {{}, "reminders wants IN.eng"}};
    // A negative --days, a date in another form, a calendar name not ending in .ics, an unwritable
    // calendar folder, a missing input and no input at all must fail. out.txt must not appear.
    for (const auto& c : refused) {
        const TRun run = RunTool(QStringList{"reminders"} + c.Arguments);
        EXPECT_EQ(run.ExitCode, 1) << c.Error;
        EXPECT_TRUE(run.Err.contains(c.Error)) << run.Err.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("out.txt")));
}

TEST(Tool, AnalyzeReadsTheReportAsTheOwnerAndPrintsHowTwoPersonsAreConnected)
{
    // Eva (the owner) knows Ann and Bob, who know each other, and Cid; Cid knows Dan; Eli knows nobody.
    QTemporaryDir dir;
    WriteBytes(dir.filePath("in.json"), R"({"Nodes": [
        {"ID": "00000001", "Caption": "Eva", "Attributes": ["owner=yes", "city=Oslo"]},
        {"ID": "00000002", "Caption": "Ann", "Attributes": ["city=Oslo"]},
        {"ID": "00000003", "Caption": "Bob", "Attributes": ["city=Rome"]},
        {"ID": "00000004", "Caption": "Cid"}, {"ID": "00000005", "Caption": "Dan"},
        {"ID": "00000006", "Caption": "Eli"}],
      "Links": [{"Source": "00000001", "Target": "00000002", "TypeName": "sister", "Attributes": ["strength=1"]},
                {"Source": "00000001", "Target": "00000003", "Attributes": ["strength=0.5"]},
                {"Source": "00000002", "Target": "00000003", "Attributes": ["strength=0.5"]},
                {"Source": "00000001", "Target": "00000004", "Attributes": ["strength=0.2"]},
                {"Source": "00000004", "Target": "00000005", "Attributes": ["strength=0.9"]}]})");
    const QString file = dir.filePath("eva.eng");
    ASSERT_EQ(RunTool({"build", dir.filePath("in.json"), file}).ExitCode, 0);

    // The person marked owner=yes is the subject of the report, hence "Your circles". With
    // --attribute city, Ann counts as internal and Bob as external; since (E − I) / (E + I) comes
    // out at 0, Cid, who has no city, must count on neither side.
    const TRun report = RunTool({"analyze", file, "--attribute", "city"});
    ASSERT_EQ(report.ExitCode, 0) << report.Err.toStdString();
    EXPECT_TRUE(report.Out.contains("Your circles\n")) << report.Out.toStdString();
    // Dan is reached only through Cid, and the person without links is out of reach.
    EXPECT_TRUE(report.Out.contains("  Only through Cid: Dan\n"));
    EXPECT_TRUE(report.Out.contains("Out of reach: 1 person"));
    EXPECT_TRUE(report.Out.contains("(E-I index): 0\n")) << "Ann shares Oslo, Bob does not";
    const QJsonObject json = QJsonDocument::fromJson(RunTool({"analyze", file, "--json"}).Out).object();
    EXPECT_EQ(json["Ego"]["Caption"].toString(), "Eva");
    EXPECT_EQ(json["Owner"]["ID"].toString(), "00000001");
    // --ego makes another person the subject, and the heading takes that person's name.
    EXPECT_TRUE(RunTool({"analyze", file, "--ego", "Ann"}).Out.contains("Ann's circles\n"));

    const TRun path = RunTool({"analyze", file, "--path", "Ann", "Dan"});
    ASSERT_EQ(path.ExitCode, 0) << path.Err.toStdString();
    // Ann to Dan goes through Eva and Cid, three steps, and every chain passes through the owner.
    // Untyped links read "is linked to", and the typed link shows its type as "sister of".
    EXPECT_EQ(QString::fromUtf8(path.Out),
              "Ann and Dan are 3 steps apart, by one shortest chain. Only you connect them.\n"
              "  Ann \u2014 sister of \u2014 Eva \u2014 is linked to \u2014 Cid \u2014 is linked to \u2014 Dan\n");
    const QJsonObject chains =
        QJsonDocument::fromJson(RunTool({"analyze", file, "--path", "Ann", "Eli", "--json"}).Out).object();
    // When no chain connects two persons, Steps is null and the chain list is empty.
    EXPECT_TRUE(chains["Steps"].isNull());
    EXPECT_EQ(chains["Chains"].toArray().size(), 0);
    // --path needs two persons who exist and cannot be combined with --ego. Each refusal starts
    // with the tool's name.
    for (const QStringList& wrong : {QStringList{"--path", "Ann"}, QStringList{"--path", "Ann", "Nobody"},
                                     QStringList{"--path", "Ann", "Bob", "--ego", "Ann"}}) {
        const TRun refused = RunTool(QStringList{"analyze", file} + wrong);
        EXPECT_EQ(refused.ExitCode, 1) << wrong.join(' ').toStdString();
        EXPECT_TRUE(refused.Err.contains("circlewright-tool: ")) << refused.Err.toStdString();
    }
}
