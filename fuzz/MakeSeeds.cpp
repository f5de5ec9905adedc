// Writes the seed corpus of the fuzz targets with the program's own writers:
//   fuzz_seeds fuzz/corpus
#include "FuzzProtected.h"
#include "GraphJson.h"

#include "exchange/PersonFields.h"
#include "exchange/TCsvTableWriter.h"
#include "exchange/TGraphMLWriter.h"
#include "exchange/TVCardWriter.h"
#include "model/TEgoNetModel.h"
#include "output/BmpWriter.h"
#include "output/JpegCodec.h"
#include "protect/ProtectedFile.h"
#include "settings/GraphFile.h"
#include "settings/TEgoNetDisplaySettings.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QPainter>

#include <cstdio>
#include <functional>

namespace {

// Creates the folder and writes the seed; a failure is only reported on stderr, so the other seeds
// are still written and main still returns 0.
void Save(const QString& folder, const QString& name, const QByteArray& bytes)
{
    // mkpath creates every missing parent, so no corpus subfolder has to exist beforehand.
    QDir().mkpath(folder);
    QFile file(QDir(folder).filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
}

// Runs a stream writer against an in-memory QBuffer and returns what it wrote, so WriteSelection,
// WriteModel and WriteToStream give seed bytes without temporary files.
QByteArray Written(const std::function<void(QIODevice&)>& write)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer has to be open for writing before the callback writes into it.
    buffer.open(QIODevice::WriteOnly);
    write(buffer);
    return bytes;
}

// Three friends and a loner with most of what a record can carry.
void FillNetwork(TEgoNetModel& model)
{
    TOrganizedNode* ann = model.NewNode(QPoint(40, 40), "Ann");
    // The name is given as UTF-8 bytes so that the seeds carry a non-ASCII character; Bob gets a
    // non-numeric age beside Ann's numeric one.
    TOrganizedNode* bob = model.NewNode(QPoint(200, 60), QString::fromUtf8("Bj\xc3\xb6rn"));
    TOrganizedNode* cy = model.NewNode(QPoint(120, 180), "Cy");
    TOrganizedNode* dan = model.NewNode(QPoint(300, 200), "Dan");
    ann->Attributes = TAttributes{"age=31", "city=Rome"};
    SetPersonValue(*ann, PersonKeys::FirstName, "Ann");
    SetPersonValue(*ann, PersonKeys::LastName, "Lee");
    SetPersonValue(*ann, PersonKeys::EMail, "ann@x.org");
    SetPersonValue(*ann, PersonKeys::CellPhone, "0170 55");
    SetPersonValue(*ann, PersonKeys::Categories, "Choir");
    SetBirthday(*ann, {12, 4, 1985});
    bob->Attributes = TAttributes{"age=na", "city=Oslo"};
    QImage picture(6, 5, QImage::Format_RGB32);
    picture.fill(Qt::white);
    picture.setPixel(2, 2, qRgb(200, 30, 30));
    cy->Image = picture;
    cy->BuildImageMasks();
    cy->ImageTransparent = true;
    cy->Clusters = {"1", "2"};
    // Dan becomes a group and Ann a member of it, as GroupIDs holds Dan's ID.
    dan->IsGroup = true;
    ann->GroupIDs = {dan->ID};
    ann->Font.Style = TFontData::fsBold | TFontData::fsStrikeOut;
    TEgoNetEdge* friends = model.NewLink(ann, bob, "friend", "old friends");
    friends->Bends.Add(QPoint(100, 20));
    friends->Attributes = TAttributes{"strength=0.8"};
    model.NewLink(bob, cy, "work", "");
    // A self-loop and an undirected family link; with only friend and work shown below, the family
    // link is of a hidden type.
    model.NewLink(cy, cy, "friend", "loop");
    model.NewLink(dan, ann, "family", "")->Directed = false;
    model.SetShownLinkTypes({"friend", "work"});
    // Ann and Bob are selected before the link selection is updated, so the selection written for
    // the paste seed has content.
    ann->SetSelected(true);
    bob->SetSelected(true);
    model.UpdateLinkSelection();
}

// A small photo with a few colours, so that every bitmap depth keeps something of it.
QImage Photo(int width, int height)
{
    // A background and two overlapping rectangles: for 7 x 5 the first covers 3 x 2 from the
    // corner and the second 3 x 2 from (2, 1), giving three colours.
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(qRgb(240, 230, 200));
    QPainter painter(&picture);
    painter.fillRect(0, 0, width / 2, height / 2, QColor(20, 60, 200));
    painter.fillRect(width / 3, height / 3, width / 2, height / 2, QColor(200, 30, 30));
    return picture;
}

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform lets QGuiApplication start where there is no display; a platform
    // already set in the environment is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Exactly one argument, the corpus folder, is accepted.
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds CORPUS_FOLDER\n");
        return 1;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));

    // One set of settings is left at its defaults and one is changed in colour, background
    // picture, font style and weight, so the settings formats are seeded with both.
    TEgoNetDisplaySettings plain;
    TEgoNetDisplaySettings decorated;
    decorated.BkColor = 0x203040;
    decorated.BkImage = QImage(4, 3, QImage::Format_RGB32);
    decorated.BkImage.fill(qRgb(10, 200, 90));
    decorated.nFont.Style = TFontData::fsItalic | TFontData::fsUnderline;
    decorated.eWeight = 0.5f;

    TEgoNetModel empty;
    TEgoNetModel network;
    FillNetwork(network);

    Save(root.filePath("graphfile"), "empty.eng", GraphFileBytes({}, plain, empty));
    Save(root.filePath("graphfile"), "network.eng",
         GraphFileBytes({"Friends", QString::fromUtf8("Caf\xc3\xa9 crowd")}, decorated, network));

    // The key uses the fuzz password and the cheapest KDF parameters, which Fuzz_protected reads
    // back without slowing down.
    const auto fuzzKey = TProtection::Create(TSecret::CopyOf(kFuzzPassword), kFuzzKdf);
    Save(root.filePath("protected"), "empty.engx", ProtectedFile::Seal(GraphFileBytes({}, plain, empty), *fuzzKey));
    // Small chunks, so that a seed holds several and their boundaries get fuzzed.
    Save(root.filePath("protected"), "network.engx",
         ProtectedFile::Seal(GraphFileBytes({"Friends", "Protected"}, decorated, network), *fuzzKey, 256));

    // toJson without arguments gives indented text, so one JSON seed is compact and the other
    // indented.
    Save(root.filePath("json"), "empty.json", QJsonDocument(GraphToJson({}, plain, empty)).toJson(QJsonDocument::Compact));
    Save(root.filePath("json"), "network.json",
         QJsonDocument(GraphToJson({"Friends", QString::fromUtf8("Caf\xc3\xa9 crowd")}, decorated, network)).toJson());

    // The vCard writer takes a list of const node pointers, built here from every node of the
    // network.
    Save(root.filePath("vcard"), "network.vcf",
         TVCardWriter::Write(QList<const TEgoNetNode*>(network.Nodes().cbegin(), network.Nodes().cend())));
    Save(root.filePath("contactcsv"), "persons.csv", TCsvTableWriter::Write(network, "Ego").Persons);
    Save(root.filePath("graphml"), "network.graphml", TGraphMLWriter::Write(network));

    // The same 7 x 5 photo at bit depths 1, 4, 8 and 24; the JPEG photo is 19 x 11, neither side a
    // multiple of JPEG's 8-pixel blocks.
    const QImage photo = Photo(7, 5);
    for (const int depth : {1, 4, 8, 24})
        Save(root.filePath("bmp"), QStringLiteral("depth%1.bmp").arg(depth), EncodeBmpFile(photo, depth));
    Save(root.filePath("jpeg"), "photo.jpg", EncodeJpeg(Photo(19, 11)));

    // The selection holds the persons selected in FillNetwork; the model seed holds the whole
    // network.
    Save(root.filePath("paste"), "selection.bin", Written([&](QIODevice& d) { network.WriteSelection(d); }));
    Save(root.filePath("paste"), "model.bin", Written([&](QIODevice& d) { network.WriteModel(d); }));

    Save(root.filePath("settings"), "defaults.bin", Written([&](QIODevice& d) { plain.WriteToStream(d); }));
    Save(root.filePath("settings"), "decorated.bin", Written([&](QIODevice& d) { decorated.WriteToStream(d); }));

    // INI seeds as literal text: one with CRLF line endings and colours written with 0x, with $
    // and in decimal, the other with LF endings, a comment line, spaces around an equals sign, a
    // non-ASCII key and an empty section.
    Save(root.filePath("ini"), "display.ini",
         "[Style]\r\nStyleFile=Classic.ini\r\n\r\n[EgoNet Display General Settings]\r\nBkColor=0xFFFFFF\r\n"
         "ClusterColor=$FF999A\r\nShowShape=0\r\nShowImage=0\r\nAnimation=1\r\n\r\n[Node Settings]\r\n"
         "nShape=9\r\nnHeight=20\r\nnFont=Arial, 10, 255, fsBold fsUnderline\r\nnImageID=00000000\r\n\r\n"
         "[Edge Settings]\r\neColor=13992448\r\neWeight=0.75\r\neFont=Tahoma,7,9917184\r\n");
    Save(root.filePath("ini"), "lists.ini",
         QString::fromUtf8("; lists of the pages\n[Schools]\nOak High=1\nSt. Mary's=1\n[LinkTypes]\nis_linked_to=13992448\n"
                           "friend = 255\nCaf\xc3\xa9 owner=65280\n[Work]\n")
             .toUtf8());
    // Writing failures are only reported by Save, so the exit code is 0 even when some seeds were
    // not written.
    return 0;
}
