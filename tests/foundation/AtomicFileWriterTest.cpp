/*
 * Checks that WriteFileAtomically either replaces its target whole or leaves the old bytes and no
 * leftover temporary file, in a temporary folder holding only the target. Saves that must fail run
 * in a forked child through gtest death tests: a file size limit makes writes fail with EFBIG
 * early or on the last block, and a progress callback kills the child mid-save. Other tests pin
 * the permissions and owner a replaced or new file gets, and the 0700 mode MakePrivateFolder gives
 * each folder it makes or finds.
 */
#include "foundation/AtomicFileWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray ReadAll(const QString& fileName)
{
    QFile file(fileName);
    // A missing file reads as <missing>, which equals no test content, so a vanished target fails
    // the comparison.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void WriteFile(const QString& fileName, const QByteArray& bytes)
{
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray Pattern(int size, char seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char(seed + i * 7);
    return bytes;
}

class AtomicFileWriterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The fast style forks and runs the statement in the child directly, so the child sees
        // this fixture's folder and target.
        GTEST_FLAG_SET(death_test_style, "fast");
        ASSERT_TRUE(FDir.isValid());
        FTarget = FDir.filePath("network.eng");
        WriteFile(FTarget, FOld);
    }

    // The folder holds the target and nothing else: no temporary file survived.
    void ExpectOnlyTheTarget()
    {
        EXPECT_EQ(QDir(FDir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"network.eng"});
    }

    // Saves in a child process whose files may not grow beyond limit bytes; the child exits
    // with 3 when the save reported failure with the system's reason, 4 when it claimed success.
    void SaveUnderSizeLimit(rlim_t limit)
    {
        const QByteArray bytes = FNew;
        const QString target = FTarget;
        const auto child = [&] {
            // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of killing the
            // child.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit size{limit, limit};
            setrlimit(RLIMIT_FSIZE, &size);
            QString error;
            if (WriteFileAtomically(target, bytes, error))
                std::_Exit(4);
            // Exit code 5 covers failure with any other text, so only an error equal to
            // strerror(EFBIG) gives the expected 3.
            std::_Exit(error == QString::fromLocal8Bit(std::strerror(EFBIG)) ? 3 : 5);
        };
        EXPECT_EXIT(child(), ::testing::ExitedWithCode(3), "");
    }

    QTemporaryDir FDir;
    QString FTarget;
    const QByteArray FOld = Pattern(10000, 'a');
    // 300000 bytes is more than either limit used, so each save under a limit must fail.
    const QByteArray FNew = Pattern(300000, 'k');
};

} // namespace

TEST_F(AtomicFileWriterTest, ANormalSaveReplacesTheFile)
{
    QString error;
    ASSERT_TRUE(WriteFileAtomically(FTarget, FNew, error)) << error.toStdString();
    EXPECT_EQ(ReadAll(FTarget), FNew);
    ExpectOnlyTheTarget();
    ASSERT_TRUE(WriteFileAtomically(FTarget, QByteArray(), error));
    EXPECT_EQ(ReadAll(FTarget), QByteArray());
}

TEST_F(AtomicFileWriterTest, DiskFullEarlyKeepsTheOldFile)
{
    // The write fails after 4096 of the 300000 bytes.
    SaveUnderSizeLimit(4096);
    EXPECT_EQ(ReadAll(FTarget), FOld);
    ExpectOnlyTheTarget();
}

TEST_F(AtomicFileWriterTest, DiskFullOnTheLastBlockKeepsTheOldFile)
{
    // One byte short: all but the last byte fits, so only the final write fails.
    SaveUnderSizeLimit(rlim_t(FNew.size() - 1));
    EXPECT_EQ(ReadAll(FTarget), FOld);
    ExpectOnlyTheTarget();
}

TEST_F(AtomicFileWriterTest, AKilledSaveKeepsTheOldFileAndLeavesNoTemporary)
{
    const QByteArray bytes = FNew;
    const QString target = FTarget;
    const auto child = [&] {
        QString error;
        // Once more than 100000 bytes are written, the callback kills the child mid-save, leaving
        // no chance to clean up.
        WriteFileAtomically(target, bytes, error, TNewFile::Umask, [](qint64 written) {
            if (written > 100000)
                std::raise(SIGKILL);
        });
        std::_Exit(0);
    };
    EXPECT_EXIT(child(), ::testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(ReadAll(FTarget), FOld);
    ExpectOnlyTheTarget();
}

TEST_F(AtomicFileWriterTest, AnUnwritableFolderIsReported)
{
    QString error;
    // The folder does not exist, so the save must fail with a reason and leave the real target
    // alone.
    EXPECT_FALSE(WriteFileAtomically(FDir.filePath("no/such/folder/x.eng"), FNew, error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(ReadAll(FTarget), FOld);
}

namespace {

struct stat StatOf(const QString& path)
{
    struct stat info {};
    ::stat(QFile::encodeName(path).constData(), &info);
    return info;
}

} // namespace

TEST_F(AtomicFileWriterTest, AReplacedFileKeepsItsPermissionsAndOwnerAndANewOneGetsTheUmaskOrOwnerOnly)
{
    const QByteArray target = QFile::encodeName(FTarget);
    ASSERT_EQ(::chmod(target.constData(), 0640), 0);
    // Only root may give a file away: as another user the owner test is the group's alone.
    const bool root = ::geteuid() == 0;
    if (root)
        ASSERT_EQ(::chown(target.constData(), 65534, 65534), 0);
    QString error;
    // OwnerOnly decides only for new files: replacing the 0640 target keeps 0640.
    ASSERT_TRUE(WriteFileAtomically(FTarget, FNew, error, TNewFile::OwnerOnly)) << error.toStdString();
    EXPECT_EQ(StatOf(FTarget).st_mode & 07777, 0640u);
    if (root) {
        EXPECT_EQ(StatOf(FTarget).st_uid, 65534u);
        EXPECT_EQ(StatOf(FTarget).st_gid, 65534u);
    }

    // With umask 027, the default TNewFile::Umask turns 0666 into 0640, while OwnerOnly gives 0600
    // whatever the mask.
    const mode_t former = ::umask(027);
    ASSERT_TRUE(WriteFileAtomically(FDir.filePath("new.eng"), FNew, error));
    ASSERT_TRUE(WriteFileAtomically(FDir.filePath("own.ini"), FNew, error, TNewFile::OwnerOnly));
    ::umask(former);
    EXPECT_EQ(StatOf(FDir.filePath("new.eng")).st_mode & 07777, 0640u) << "as every editor makes files";
    EXPECT_EQ(StatOf(FDir.filePath("own.ini")).st_mode & 07777, 0600u);
}

TEST_F(AtomicFileWriterTest, PrivateFoldersAreMadeAndClosed)
{
    const QString deep = FDir.filePath("a/b/c");
    // Every folder made on the way gets 0700, not only the last.
    ASSERT_TRUE(MakePrivateFolder(deep));
    for (const char* folder : {"a", "a/b", "a/b/c"})
        EXPECT_EQ(StatOf(FDir.filePath(folder)).st_mode & 07777, 0700u) << folder;
    // A folder that already exists with 0755 is closed to 0700 by the second call.
    ASSERT_EQ(::chmod(QFile::encodeName(deep).constData(), 0755), 0);
    ASSERT_TRUE(MakePrivateFolder(deep));
    EXPECT_EQ(StatOf(deep).st_mode & 07777, 0700u);
    // A folder below a regular file cannot be made, and the call returns false.
    EXPECT_FALSE(MakePrivateFolder(FTarget + "/below-a-file"));
}
