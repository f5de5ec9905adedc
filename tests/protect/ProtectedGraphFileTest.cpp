/*
 * Tests the graph-file layer over the sealed format. WriteStoredGraph writes the ordinary graph
 * bytes, sealed when given a key and plain when given none, and ReadStoredGraph reads either back.
 * UnlockFile reads a file's header, asks for a password through the dialogs and returns a key or
 * nothing, telling the user why when it gives up. A TScriptedDialogs made in each block before the
 * call supplies the queued answers and records the questions and messages for checking. Every file
 * lives in a temporary directory owned by the fixture, and its model is filled by MakeNetwork
 * before writing.
 */
#include "ProtectTestSupport.h"

#include "common/ScriptedDialogs.h"
#include "foundation/TProgress.h"
#include "model/TEgoNetModel.h"
#include "model/TEgoNetNode.h"
#include "protect/ProtectedFile.h"
#include "protect/ProtectedGraphFile.h"
#include "settings/GraphFile.h"
#include "settings/TEgoNetDisplaySettings.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>


namespace {

// An unreadable file gives an empty array, not an error.
QByteArray ReadAll(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Two persons, one with a photo, and a link.
void MakeNetwork(TEgoNetModel& model)
{
    TOrganizedNode* ann = model.NewNode(QPoint(10, 20), "Ann");
    QImage photo(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb(x * 6, y * 8, 90));
    // A generated 40 by 30 picture gives the saved file image data to carry through sealing.
    ann->Image = photo;
    ann->ImageID = "PHOTO001";
    model.NewLink(ann, model.NewNode(QPoint(90, 40), "Bob"), "friend", "");
}

class ProtectedGraphFileTest : public ::testing::Test
{
protected:
    // A protected file made with the quick key, whose header then tells every reader to derive it
    // quickly too.
    QString WriteProtected(const char* password, const QString& name = "friends.engx")
    {
        const QString fileName = FDir.filePath(name);
        MakeNetwork(FModel);
        // The key lives only for this call, so readers must get theirs through UnlockFile.
        WriteStoredGraph(fileName, {"Friends", "notes"}, FSettings, FModel, QuickKey(password).get());
        return fileName;
    }

    QTemporaryDir FDir;
    TEgoNetModel FModel;
    TEgoNetDisplaySettings FSettings;
};

TEST_F(ProtectedGraphFileTest, RoundTripWithPicturesHoldsTheSameGraphFileBytes)
{
    const auto key = QuickKey("pw");
    MakeNetwork(FModel);
    const QString fileName = FDir.filePath("friends.engx");
    WriteStoredGraph(fileName, {"Friends", "notes"}, FSettings, FModel, key.get());
    const QByteArray onDisk = ReadAll(fileName);
    // Neither the plain format's leading text nor a node caption may appear in the sealed bytes.
    EXPECT_FALSE(onDisk.contains("ENG10"));
    EXPECT_FALSE(onDisk.contains("Ann"));
    EXPECT_TRUE(IsProtectedFile(fileName));
    // Opening with the same key gives byte for byte what GraphFileBytes makes for the same graph,
    // so sealing wraps the plain format without changing it.
    EXPECT_EQ(ProtectedFile::Open(onDisk, *key, "friends.engx"), GraphFileBytes({"Friends", "notes"}, FSettings, FModel))
        << "the graph file's bytes, unchanged, inside";

    TGraphHeader header;
    TEgoNetDisplaySettings settings;
    TEgoNetModel model;
    TProgress progress;
    ASSERT_TRUE(ReadStoredGraph(fileName, header, settings, model, &progress, key.get()));
    EXPECT_EQ(header.Caption, "Friends");
    ASSERT_EQ(model.NodeCount(), 2);
    // The picture may come back in another pixel format, so the original is converted to that
    // format before comparing.
    EXPECT_EQ(model.GetNode(0)->Image, FModel.GetNode(0)->Image.convertToFormat(model.GetNode(0)->Image.format()));
    EXPECT_EQ(model.GetLink(0)->Target->Caption(), "Bob");
    EXPECT_EQ(progress.Percent, 100);

    // Without the key a protected file is not read, with or without one a plain file is.
    TEgoNetModel none;
    // A protected file read with no key throws, and the model it was to fill stays empty.
    EXPECT_THROW(ReadStoredGraph(fileName, header, settings, none, nullptr, nullptr), EProtectedFile);
    EXPECT_EQ(none.NodeCount(), 0);
    const QString plain = FDir.filePath("plain.eng");
    // No key writes the plain format.
    WriteStoredGraph(plain, header, settings, model, nullptr);
    EXPECT_TRUE(ReadAll(plain).startsWith("ENG10"));
    // A key given for a plain file is ignored, and the file reads as usual.
    EXPECT_TRUE(ReadStoredGraph(plain, header, settings, none, nullptr, key.get()));
    EXPECT_EQ(none.NodeCount(), 2);
}

TEST_F(ProtectedGraphFileTest, UnlockAsksUntilThePasswordFitsThreeTimesAtMost)
{
    const QString fileName = WriteProtected("right");
    {
        TScriptedDialogs dialogs;
        // Answers are used in order, so one wrong password and then the right one make exactly two
        // questions.
        dialogs.AnswerPassword("wrong");
        dialogs.AnswerPassword("right");
        const auto key = UnlockFile(fileName);
        ASSERT_TRUE(key);
        ASSERT_EQ(dialogs.PasswordQuestions().size(), 2);
        // The first question carries no problem text; the repeat after a wrong answer names the
        // wrong password.
        EXPECT_TRUE(dialogs.PasswordQuestions()[0].Problem.isEmpty());
        EXPECT_TRUE(dialogs.PasswordQuestions()[1].Problem.startsWith("Wrong password"));
        EXPECT_TRUE(dialogs.PasswordQuestions()[0].Message.contains("friends.engx"));
        EXPECT_FALSE(dialogs.PasswordQuestions()[0].NewPassword);
        // The key is derived with the parameters stored in the file rather than with the program's
        // defaults.
        EXPECT_EQ(key->Params(), kQuickParams) << "the parameters come from the file";
        EXPECT_TRUE(dialogs.Messages().isEmpty());
    }
    {
        TScriptedDialogs dialogs;
        // Three wrong answers use up the tries, and only then one message tells the user.
        for (const char* wrong : {"a", "b", "c"})
            dialogs.AnswerPassword(wrong);
        EXPECT_FALSE(UnlockFile(fileName));
        EXPECT_EQ(dialogs.PasswordQuestions().size(), 3);
        ASSERT_EQ(dialogs.Messages().size(), 1);
        EXPECT_TRUE(dialogs.Messages()[0].Text.startsWith("Wrong password")) << dialogs.Messages()[0].Text.toStdString();
    }
    {
        TScriptedDialogs dialogs;
        // A null answer stands for cancel: no key and no message.
        dialogs.AnswerPassword(QByteArray());
        EXPECT_FALSE(UnlockFile(fileName));
        EXPECT_TRUE(dialogs.Messages().isEmpty()) << "a cancel says nothing";
    }
}

TEST_F(ProtectedGraphFileTest, DamagedOrNewerFilesAreSaidSoWithoutAskingThePassword)
{
    const QString fileName = WriteProtected("pw");
    QByteArray bytes = ReadAll(fileName);
    QFile file(fileName);
    // Overwrites the protected file in place for each damaged variant below.
    const auto rewrite = [&](const QByteArray& content) {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();
    };
    // A file cut to 50 bytes and a version byte set to 7 must each be reported from the header
    // alone, before any password is asked.
    for (const auto& [content, words] : {std::pair{bytes.left(50), "damaged"},
                                         std::pair{QByteArray(bytes).replace(8, 1, "\x07"), "newer version"}}) {
        rewrite(content);
        TScriptedDialogs dialogs;
        EXPECT_FALSE(UnlockFile(fileName));
        ASSERT_EQ(dialogs.Messages().size(), 1);
        EXPECT_TRUE(dialogs.Messages()[0].Text.contains(words)) << dialogs.Messages()[0].Text.toStdString();
        EXPECT_TRUE(dialogs.PasswordQuestions().isEmpty());
    }
    // A damaged chunk: the password fits, the reading fails with the damage.
    bytes[bytes.size() - 5] = char(bytes[bytes.size() - 5] ^ 0x10);
    // The flipped byte lies near the end, inside the chunks, so the header and the password check
    // still pass and only reading the contents finds the damage.
    rewrite(bytes);
    TScriptedDialogs dialogs;
    dialogs.AnswerPassword("pw");
    const auto key = UnlockFile(fileName);
    ASSERT_TRUE(key);
    TGraphHeader header;
    TEgoNetModel model;
    try {
        // The read must stop with the damage reason rather than a wrong password.
        ReadStoredGraph(fileName, header, FSettings, model, nullptr, key.get());
        FAIL() << "a damaged file was read";
    } catch (const EProtectedFile& error) {
        EXPECT_EQ(error.Reason, EProtectedFile::TReason::Damaged);
    }
    // The failed read leaves the model empty.
    EXPECT_EQ(model.NodeCount(), 0);
}

TEST_F(ProtectedGraphFileTest, NewPasswordAndThePlainOutputWarning)
{
    TScriptedDialogs dialogs;
    // Cancelling the new-password question gives no protection.
    dialogs.AnswerPassword(QByteArray());
    EXPECT_FALSE(AskNewProtection("Protect With Password", "A password:"));
    // An empty string, unlike a null one, is an answer, yet it still gives no protection, and the
    // question is marked as asking for a new password.
    dialogs.AnswerPassword("");
    EXPECT_FALSE(AskNewProtection("Protect With Password", "A password:")) << "an empty password protects nothing";
    EXPECT_TRUE(dialogs.PasswordQuestions().constLast().NewPassword);

    // Without a key, writing plain output loses no protection, so no question is asked.
    EXPECT_TRUE(AcceptPlainOutput(nullptr)) << "nothing to warn of";
    const auto key = QuickKey("pw");
    // Answer 2 declines plain output, and answer 1 below accepts it.
    dialogs.Answer(2);
    EXPECT_FALSE(AcceptPlainOutput(key.get()));
    dialogs.Answer(1);
    EXPECT_TRUE(AcceptPlainOutput(key.get()));
    // Once accepted, the same key is not asked about again, so only two messages were shown and no
    // queued answer is left.
    EXPECT_TRUE(AcceptPlainOutput(key.get())) << "asked the first time only";
    EXPECT_EQ(dialogs.Messages().size(), 2);
    EXPECT_TRUE(dialogs.AllAnswersUsed());
}

} // namespace
