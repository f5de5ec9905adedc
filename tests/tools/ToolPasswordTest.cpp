// circlewright-tool on networks protected by a password (--password-file).
#include "ToolTestSupport.h"

#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each test starts from one network written twice from the same JSON: net.engx, protected with the
// password in pw, and plain.eng without any, so the dumps of the two can be compared.
class ToolPasswordTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed assertion in SetUp stops the test before its body runs.
        ASSERT_TRUE(FDir.isValid());
        // A person with a photo and a link, as a user's network has them.
        const QImage photo = TestPicture(6, 5);
        const QJsonObject picture{{"Width", photo.width()},
                                  {"Height", photo.height()},
                                  {"BMP", QString::fromLatin1(EncodeBmp(photo).toBase64())}};
        const QJsonObject json{
            {"Caption", "Secret circle"},
            {"Nodes", QJsonArray{QJsonObject{{"Caption", "Ann"}, {"ID", "0000000A"}, {"Image", picture},
                                             {"ImageID", "1234ABCD"}},
                                 QJsonObject{{"Caption", "Bob"}, {"ID", "0000000B"}}}},
            {"Links", QJsonArray{QJsonObject{{"Source", "0000000A"}, {"Target", "0000000B"}, {"Caption", "friend"}}}}};
        WriteBytes(Path("in.json"), QJsonDocument(json).toJson());
        // Both password files end with a newline and differ only in the character before it, so
        // the one in "wrong" must be refused.
        WriteBytes(Path("pw"), "tr0ub4dor&3\n");
        WriteBytes(Path("wrong"), "tr0ub4dor&4\n");
        const TRun build = RunTool({"build", Path("in.json"), Path("net.engx"), "--password-file", Path("pw")});
        ASSERT_EQ(build.ExitCode, 0) << build.Err.toStdString();
        // The plain copy gets no --password-file, since an .eng output is written unprotected.
        ASSERT_EQ(RunTool({"build", Path("in.json"), Path("plain.eng")}).ExitCode, 0);
    }

    QString Path(const QString& name) const { return FDir.filePath(name); }
    // Takes the list by value, so the caller's list stays as it was.
    QStringList WithPassword(QStringList arguments) const { return arguments << "--password-file" << Path("pw"); }

    QTemporaryDir FDir;
};

TEST_F(ToolPasswordTest, BuildProtectsAndDumpReadsWhatThePlainFileHolds)
{
    // The protected file starts with its own mark. Neither the plain file's leading "ENG10" nor
    // any caption appears in it.
    const QByteArray sealed = ReadBytes(Path("net.engx"));
    EXPECT_TRUE(sealed.startsWith("ENGXSAFE"));
    EXPECT_FALSE(sealed.contains("ENG10"));
    EXPECT_FALSE(sealed.contains("Ann"));
    const TRun dump = RunTool(WithPassword({"dump", Path("net.engx")}));
    ASSERT_EQ(dump.ExitCode, 0) << dump.Err.toStdString();
    // Dumped with the right password, the protected file gives exactly the plain file's dump.
    EXPECT_EQ(dump.Out, RunTool({"dump", Path("plain.eng")}).Out) << "pictures and all";
    EXPECT_EQ(PictureOf(QJsonDocument::fromJson(dump.Out)["Nodes"][0]["Image"]), TestPicture(6, 5));
}

TEST_F(ToolPasswordTest, WrongOrMissingPasswordsFailAndWriteNothing)
{
    // A wrong password fails with exit code 1, and layout must not leave out.engx behind.
    const TRun wrong = RunTool({"layout", Path("net.engx"), Path("out.engx"), "--password-file", Path("wrong")});
    EXPECT_EQ(wrong.ExitCode, 1);
    EXPECT_TRUE(wrong.Err.contains("wrong password")) << wrong.Err.toStdString();
    // Without --password-file a protected file is not read, and the message names the option.
    const TRun none = RunTool({"dump", Path("net.engx")});
    EXPECT_EQ(none.ExitCode, 1);
    EXPECT_TRUE(none.Err.contains("--password-file")) << none.Err.toStdString();
    EXPECT_TRUE(none.Out.isEmpty());
    const TRun unprotected = RunTool({"build", Path("in.json"), Path("new.engx")});
    EXPECT_EQ(unprotected.ExitCode, 1);
    EXPECT_TRUE(unprotected.Err.contains("--password-file")) << unprotected.Err.toStdString();
    // A password file that does not exist, or one holding only a newline, fails too.
    EXPECT_EQ(RunTool({"dump", Path("net.engx"), "--password-file", Path("missing")}).ExitCode, 1);
    WriteBytes(Path("empty"), "\n");
    EXPECT_EQ(RunTool({"dump", Path("net.engx"), "--password-file", Path("empty")}).ExitCode, 1);
    for (const char* name : {"out.engx", "new.engx"})
        EXPECT_FALSE(QFileInfo::exists(Path(name))) << name;
}

TEST_F(ToolPasswordTest, EveryVerbReadsAndWritesProtectedFiles)
{
    // A graph file written under .engx is protected with the same password, under .eng not.
    for (const QStringList& verb : {QStringList{"layout", Path("net.engx"), Path("laid.engx"), "--seed", "3"},
                                    QStringList{"analyze", Path("net.engx"), "--measures", Path("measured.engx")},
                                    QStringList{"import", Path("in.json.vcf"), Path("net.engx")}}) {
        // The vCard file is written only when the import verb comes up. The import adds its person
        // to net.engx itself.
        if (verb.first() == "import")
            WriteBytes(Path("in.json.vcf"), "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Cleo Doe\r\nN:Doe;Cleo;;;\r\nEND:VCARD\r\n");
        const TRun run = RunTool(WithPassword(verb));
        ASSERT_EQ(run.ExitCode, 0) << verb.join(' ').toStdString() << ": " << run.Err.toStdString();
        // import writes its last argument. layout and analyze write the first argument from index
        // 2 on that ends in engx, which skips the input at index 1.
        const QString written = verb.first() == "import" ? verb.last() : verb[verb.indexOf(QRegularExpression(".*engx$"), 2)];
        EXPECT_TRUE(ReadBytes(written).startsWith("ENGXSAFE")) << written.toStdString();
        EXPECT_EQ(RunTool(WithPassword({"dump", written})).ExitCode, 0) << written.toStdString();
    }
    // The import changed net.engx, so it now holds the card's person as a third person, which the
    // analysis below counts.
    EXPECT_TRUE(RunTool(WithPassword({"dump", Path("net.engx")})).Out.contains("Cleo")) << "the import was saved";
    // With a password but an output ending in .eng, the file is written plain, starting with
    // ENG10, and a warning that it is not protected goes to stderr.
    const TRun plain = RunTool(WithPassword({"layout", Path("net.engx"), Path("plain-out.eng")}));
    ASSERT_EQ(plain.ExitCode, 0) << plain.Err.toStdString();
    EXPECT_TRUE(ReadBytes(Path("plain-out.eng")).startsWith("ENG10"));
    EXPECT_TRUE(plain.Err.contains("not protected")) << plain.Err.toStdString();

    const TRun analyze = RunTool(WithPassword({"analyze", Path("net.engx"), "--json"}));
    EXPECT_EQ(analyze.ExitCode, 0) << analyze.Err.toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(analyze.Out)["Network"]["Persons"].toInt(), 3) << analyze.Out.toStdString();
    // Export also writes a file outside the protection and warns the same way.
    const TRun exported = RunTool(WithPassword({"export", Path("net.engx"), Path("out.graphml")}));
    EXPECT_EQ(exported.ExitCode, 0) << exported.Err.toStdString();
    EXPECT_TRUE(ReadBytes(Path("out.graphml")).contains("Ann"));
    EXPECT_TRUE(exported.Err.contains("not protected"));
    const TRun render = RunTool(WithPassword({"render", Path("net.engx"), Path("out.png")}));
    EXPECT_EQ(render.ExitCode, 0) << render.Err.toStdString();
    EXPECT_FALSE(QImage(Path("out.png")).isNull());
}

} // namespace
