/*
 * Tests the sealed container format on whole byte arrays. Seal turns plain bytes into a header
 * followed by chunks. ReadHeader and Fits let a caller check a key against that header, and Open
 * returns the plain bytes or throws EProtectedFile with a reason. A reader rebuilds the sealing
 * key by passing the header's parameters and salt to TProtection::Derive. Most tests seal with
 * 64-byte chunks so that a few hundred bytes span several chunks, then damage, cut or lengthen the
 * result and check which reason Open gives.
 */
#include "ProtectTestSupport.h"

#include "protect/ProtectedFile.h"

#include <gtest/gtest.h>

namespace {

using TReason = EProtectedFile::TReason;

// The reason Open gives, or none when it opened the file.
std::optional<TReason> Refusal(const QByteArray& file, const TProtection& key)
{
    // The opened bytes are thrown away because only whether Open throws matters: success maps to
    // nullopt, and a refusal maps to its reason so it can be compared.
    try {
        ProtectedFile::Open(file, key, "n.engx");
        return std::nullopt;
    } catch (const EProtectedFile& error) {
        return error.Reason;
    }
}

// Small enough that the Pattern inputs below span several chunks.
constexpr std::uint32_t kSmallChunk = 64;
// The bytes each sealed chunk adds to its plain contents, as the size check in the cut test
// assumes.
constexpr int kChunkOverhead = 17;
// Offset of the first chunk: the header plus 24 more bytes before the chunks begin.
constexpr int kStart = TProtectedHeader::Size + 24;

TEST(ProtectedFile, RoundTripsAnySizeAndKeepsNoPlainBytes)
{
    const auto key = QuickKey("correct horse");
    // With the five-byte prefix these give 5 to 1005 plain bytes, so the file ranges from a single
    // short chunk to many, and 64 already needs two.
    for (const int size : {0, 1, 63, 64, 65, 128, 1000}) {
        const QByteArray plain = QByteArray("ENG10") + Pattern(size);
        const QByteArray sealed = ProtectedFile::Seal(plain, *key, kSmallChunk);
        EXPECT_TRUE(sealed.startsWith("ENGXSAFE"));
        EXPECT_FALSE(sealed.contains("ENG10")) << size;
        EXPECT_EQ(ProtectedFile::Open(sealed, *key, "n.engx"), plain) << size;
        // Each save is sealed afresh, never twice alike.
        EXPECT_NE(ProtectedFile::Seal(plain, *key, kSmallChunk), sealed);
    }
}

TEST(ProtectedFile, HeaderCarriesTheParametersAndTheirKeyOpensIt)
{
    const TKdfParams params{2, 16};
    const auto key = TProtection::Create(TSecret::CopyOf("pw"), params);
    const QByteArray sealed = ProtectedFile::Seal("ENG10 data", *key);
    const TProtectedHeader header = ProtectedFile::ReadHeader(sealed, "n.engx");
    EXPECT_EQ(header.Params, params);
    EXPECT_EQ(header.Salt, key->Salt());
    EXPECT_EQ(header.ChunkSize, ProtectedFile::DefaultChunkSize);
    // A second key built only from the password and what the header holds must fit the file and
    // open it.
    const auto again = TProtection::Derive(TSecret::CopyOf("pw"), header.Params, header.Salt);
    EXPECT_TRUE(ProtectedFile::Fits(header, *again));
    EXPECT_EQ(ProtectedFile::Open(sealed, *again, "n.engx"), "ENG10 data");
    // The program's own keys are at least as hard to guess as the interactive limits and 3 passes.
    EXPECT_GE(TKdfParams{}.Passes, 3u);
    EXPECT_GE(TKdfParams{}.MemoryKiB, 64u * 1024);
}

TEST(ProtectedFile, WrongPasswordIsToldApartFromDamage)
{
    const auto key = QuickKey("right");
    const QByteArray sealed = ProtectedFile::Seal(Pattern(300), *key, kSmallChunk);
    const TProtectedHeader header = ProtectedFile::ReadHeader(sealed, "n.engx");
    const auto wrong = TProtection::Derive(TSecret::CopyOf("wrong"), header.Params, header.Salt);
    EXPECT_FALSE(ProtectedFile::Fits(header, *wrong));
    EXPECT_EQ(Refusal(sealed, *wrong), TReason::WrongPassword);
    // The right password with another salt is another key.
    EXPECT_EQ(Refusal(sealed, *QuickKey("right")), TReason::WrongPassword);
}

TEST(ProtectedFile, EveryByteFlippedIsDetected)
{
    const auto key = QuickKey("pw");
    const QByteArray sealed = ProtectedFile::Seal(QByteArray("ENG10") + Pattern(150), *key, kSmallChunk);
    for (qsizetype i = 0; i < sealed.size(); ++i) {
        // The lowest and the highest bit of each byte are each flipped in turn, giving two damaged
        // files per byte.
        for (const char bit : {char(0x01), char(0x80)}) {
            QByteArray flipped = sealed;
            flipped[i] = char(flipped[i] ^ bit);
            const std::optional<TReason> reason = Refusal(flipped, *key);
            ASSERT_TRUE(reason) << "byte " << i << " flipped was not noticed";
            // The first eight bytes are the magic text and byte 8 is the version, where a flip may
            // read as a newer version, so either reason is accepted there; every later byte,
            // header parameters and salt included, must read as damage and never as a wrong
            // password.
            if (i < 8)
                EXPECT_EQ(*reason, TReason::NotProtected) << i;
            else if (i == 8)
                EXPECT_TRUE(*reason == TReason::NewerVersion || *reason == TReason::Damaged) << i;
            else
                EXPECT_EQ(*reason, TReason::Damaged) << "byte " << i;
        }
    }
}

TEST(ProtectedFile, CutAtEveryChunkBoundaryOrAnywhereElseOrLengthenedIsDamaged)
{
    const auto key = QuickKey("pw");
    // 3 * 64 + 10 = 202 plain bytes make three full chunks and a ten-byte last one, so the sealed
    // size is kStart + 4 * 17 + 202 = kStart + 270.
    const QByteArray sealed = ProtectedFile::Seal(Pattern(3 * kSmallChunk + 10), *key, kSmallChunk);
    // Three whole chunks and a short last one.
    ASSERT_EQ(sealed.size(), kStart + 4 * kChunkOverhead + 3 * qsizetype(kSmallChunk) + 10);
    for (int chunks = 0; chunks <= 3; ++chunks) {
        // A cut right after whole chunks, e.g. kStart + 3 * 81 for three, leaves well-formed
        // chunks but no last one, and must still be noticed.
        const qsizetype boundary = kStart + chunks * (kSmallChunk + kChunkOverhead);
        EXPECT_EQ(Refusal(sealed.left(boundary), *key), TReason::Damaged) << chunks << " whole chunks";
    }
    // Every shorter prefix that still holds the eight magic bytes is refused for some reason.
    for (qsizetype size = 8; size < sealed.size(); ++size)
        EXPECT_TRUE(Refusal(sealed.left(size), *key)) << size;
    EXPECT_EQ(Refusal(sealed + QByteArray(1, '\0'), *key), TReason::Damaged);
    // Appending a second copy of all chunks keeps each chunk well formed on its own, yet the file
    // must read as damaged.
    EXPECT_EQ(Refusal(sealed + sealed.mid(kStart), *key), TReason::Damaged);
    // A plain file whose length is a whole number of chunks ends on a final chunk of its own.
    const QByteArray whole = ProtectedFile::Seal(Pattern(2 * kSmallChunk), *key, kSmallChunk);
    // Keeping only the first of its chunks must not pass as a complete file.
    EXPECT_EQ(Refusal(whole.left(kStart + kSmallChunk + kChunkOverhead), *key), TReason::Damaged);
    EXPECT_EQ(ProtectedFile::Open(whole, *key, "n"), Pattern(2 * kSmallChunk));
}

TEST(ProtectedFile, NewerVersionIsRefusedWithItsOwnMessage)
{
    const auto key = QuickKey("pw");
    QByteArray sealed = ProtectedFile::Seal("ENG10", *key);
    // One above the current version must be refused before the rest of the file is looked at.
    sealed[8] = char(TProtectedHeader::Version + 1);
    try {
        ProtectedFile::ReadHeader(sealed, "friends.engx");
        FAIL() << "a newer format was read";
    } catch (const EProtectedFile& error) {
        EXPECT_EQ(error.Reason, TReason::NewerVersion);
        EXPECT_TRUE(error.Message().contains("newer version")) << error.Message().toStdString();
        EXPECT_TRUE(error.Message().contains("friends.engx"));
    }
    // A header of the next version with fields this one does not know is not looked into.
    EXPECT_EQ(Refusal(sealed.left(9), *key), TReason::NewerVersion);
}

TEST(ProtectedFile, KeyParametersBeyondTheLimitsAreRefusedBeforeAnyWork)
{
    // Sixteen passes and 1024 * 1024 KiB (one GiB) are the highest accepted; one more of either is
    // refused, as are zero passes and 4 KiB of memory.
    EXPECT_TRUE((TKdfParams{16, 1024 * 1024}).IsSane());
    // A file made to hurt asks for gigabytes or hours before the password is checked.
    EXPECT_FALSE((TKdfParams{1, 1024 * 1024 + 1}).IsSane());
    EXPECT_FALSE((TKdfParams{17, 8}).IsSane());
    EXPECT_FALSE((TKdfParams{0, 64 * 1024}).IsSane());
    EXPECT_FALSE((TKdfParams{3, 4}).IsSane());
    // Derive itself refuses parameters beyond the limits, here 4 GiB, by throwing instead of
    // deriving.
    EXPECT_THROW(TProtection::Derive(TSecret::CopyOf("pw"), {1, 4 * 1024 * 1024}, QByteArray(16, 's')),
                 std::invalid_argument);
}

TEST(Secret, TakesTextAndWipesIt)
{
    // TakeText empties the typed string and keeps its UTF-8 bytes, so the accented letter becomes
    // two bytes; equality compares those bytes.
    QString typed = QStringLiteral("s\u00e9cret");
    const TSecret secret = TSecret::TakeText(typed);
    EXPECT_TRUE(typed.isEmpty());
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(secret.Data()), qsizetype(secret.Size())), "s\xc3\xa9" "cret");
    EXPECT_TRUE(secret == TSecret::CopyOf("s\xc3\xa9" "cret"));
    EXPECT_FALSE(secret == TSecret::CopyOf("secret"));
}

} // namespace
