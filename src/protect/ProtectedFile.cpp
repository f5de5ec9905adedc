/*
 * Writes and reads the protected file layout declared in ProtectedFile.h. Seal builds the 86-byte
 * header, a keyed check and then a checksum over what precedes it, and encrypts the plain bytes in
 * chunks whose first one authenticates the header. Open runs ReadHeader, then Fits to tell a wrong
 * password from damage, then pulls chunks until the final tag. ReadHeader refuses any version or
 * key derivation other than its own before reading further fields.
 */
#include "protect/ProtectedFile.h"

#include <QtEndian>

#include <sodium.h>

#include <algorithm>

namespace {

constexpr int kKdfArgon2id13 = 2;
constexpr int kChecked = 38;   // the bytes the keyed check covers
constexpr int kSummed = 70;    // the bytes the checksum covers
constexpr int kSumSize = 16;
constexpr int kStreamHeader = crypto_secretstream_xchacha20poly1305_HEADERBYTES;
constexpr int kChunkOverhead = crypto_secretstream_xchacha20poly1305_ABYTES;
// A chunk of no more than this is read: a header asking for more is not one of ours.
constexpr std::uint32_t kLargestChunk = 16 * 1024 * 1024;

// These tie the offsets used here to the sizes the header declares: changing one without the other
// stops the build.
static_assert(kSummed + kSumSize == TProtectedHeader::Size);
static_assert(TProtectedHeader::SmallestFile == TProtectedHeader::Size + kStreamHeader + kChunkOverhead);

const unsigned char* Bytes(const QByteArray& bytes)
{
    return reinterpret_cast<const unsigned char*>(bytes.constData());
}

QByteArray Checksum(const QByteArray& header)
{
    QByteArray sum(kSumSize, '\0');
    // Only the first kSummed bytes are read, so the same call serves Seal, where header holds
    // exactly those, and ReadHeader, where it holds all 86.
    crypto_generichash(reinterpret_cast<unsigned char*>(sum.data()), kSumSize, Bytes(header), kSummed, nullptr, 0);
    return sum;
}

EProtectedFile Damaged(const QString& name)
{
    return EProtectedFile(EProtectedFile::TReason::Damaged,
                          QStringLiteral("\"%1\" is damaged or was altered: it cannot be read.").arg(name));
}

template <typename T>
void Put(QByteArray& bytes, T value)
{
    char little[sizeof(T)];
    qToLittleEndian(value, little);
    bytes.append(little, sizeof(T));
}

} // namespace

namespace ProtectedFile {

bool IsProtected(const QByteArray& start)
{
    return start.startsWith(Magic);
}

TProtectedHeader ReadHeader(const QByteArray& file, const QString& name)
{
    InitSodium();
    if (!IsProtected(file))
        throw EProtectedFile(EProtectedFile::TReason::NotProtected,
                             QStringLiteral("\"%1\" is not a protected network.").arg(name));
    // The version goes first: a later header may be laid out otherwise.
    if (file.size() > Magic.size() && quint8(file[Magic.size()]) > TProtectedHeader::Version)
        throw EProtectedFile(EProtectedFile::TReason::NewerVersion,
                             QStringLiteral("\"%1\" was protected by a newer version of Circlewright (format %2). "
                                            "Open it with that version.")
                                 .arg(name)
                                 .arg(quint8(file[Magic.size()])));
    // Checked after the version, so a short file of a newer format is reported as newer, not
    // damaged.
    if (file.size() < TProtectedHeader::SmallestFile)
        throw Damaged(name);
    TProtectedHeader header;
    header.Bytes = file.left(TProtectedHeader::Size);
    const char* at = header.Bytes.constData();
    // A change anywhere in bytes 0-69 almost surely changes the checksum, so damage is found
    // without the password that Fits needs.
    if (Checksum(header.Bytes) != header.Bytes.mid(kSummed) || quint8(at[8]) != TProtectedHeader::Version ||
        quint8(at[9]) != kKdfArgon2id13)
        throw Damaged(name);
    header.Params.Passes = qFromLittleEndian<quint32>(at + 10);
    header.Params.MemoryKiB = qFromLittleEndian<quint32>(at + 14);
    header.Salt = header.Bytes.mid(18, TProtection::SaltSize);
    header.ChunkSize = qFromLittleEndian<quint32>(at + 34);
    // The chunk size must lie in the range 1 to kLargestChunk, the same range Seal clamps to.
    if (!header.Params.IsSane() || header.ChunkSize == 0 || header.ChunkSize > kLargestChunk)
        throw Damaged(name);
    return header;
}

bool Fits(const TProtectedHeader& header, const TProtection& key)
{
    // A key derived with other parameters or another salt cannot fit, so no check is computed for
    // it.
    if (header.Params != key.Params() || header.Salt != key.Salt())
        return false;
    const QByteArray check = key.Check(header.Bytes.left(kChecked));
    return sodium_memcmp(check.constData(), header.Bytes.constData() + kChecked, TProtection::CheckSize) == 0;
}

QByteArray Seal(const QByteArray& plain, const TProtection& key, std::uint32_t chunkSize)
{
    InitSodium();
    // Sizes out of range are clamped, not refused: 0 becomes 1 and anything above 16 MiB becomes
    // 16 MiB.
    chunkSize = std::clamp<std::uint32_t>(chunkSize, 1, kLargestChunk);
    QByteArray out = Magic;
    out.append(char(TProtectedHeader::Version));
    out.append(char(kKdfArgon2id13));
    Put<quint32>(out, key.Params().Passes);
    Put<quint32>(out, key.Params().MemoryKiB);
    out.append(key.Salt());
    Put<quint32>(out, chunkSize);
    // out holds exactly bytes 0-37 here, so the check covers those; the checksum then covers them
    // plus the check.
    out.append(key.Check(out));
    out.append(Checksum(out));
    const QByteArray header = out;

    // Empty input still gets one chunk, the final one, so every file ends in a tag Open looks for;
    // 100 bytes at chunk size 64 give chunks of 64 and 36.
    const qsizetype chunks = std::max<qsizetype>(1, (plain.size() + chunkSize - 1) / chunkSize);
    out.reserve(out.size() + kStreamHeader + plain.size() + chunks * kChunkOverhead);
    crypto_secretstream_xchacha20poly1305_state state;
    unsigned char streamHeader[kStreamHeader];
    crypto_secretstream_xchacha20poly1305_init_push(&state, streamHeader, key.StreamKey().Data());
    out.append(reinterpret_cast<const char*>(streamHeader), kStreamHeader);
    for (qsizetype i = 0; i < chunks; ++i) {
        const qsizetype from = i * qsizetype(chunkSize);
        const qsizetype size = std::min<qsizetype>(chunkSize, plain.size() - from);
        const bool last = i == chunks - 1;
        const qsizetype at = out.size();
        out.resize(at + size + kChunkOverhead);
        crypto_secretstream_xchacha20poly1305_push(
            &state, reinterpret_cast<unsigned char*>(out.data() + at), nullptr, Bytes(plain) + from,
            std::size_t(size), i == 0 ? Bytes(header) : nullptr, i == 0 ? std::size_t(header.size()) : 0,
            last ? crypto_secretstream_xchacha20poly1305_TAG_FINAL : crypto_secretstream_xchacha20poly1305_TAG_MESSAGE);
    }
    sodium_memzero(&state, sizeof state);
    return out;
}

QByteArray Open(const QByteArray& file, const TProtection& key, const QString& name)
{
    const TProtectedHeader header = ReadHeader(file, name);
    if (!Fits(header, key))
        throw EProtectedFile(EProtectedFile::TReason::WrongPassword,
                             QStringLiteral("Wrong password for \"%1\".").arg(name));
    crypto_secretstream_xchacha20poly1305_state state;
    if (crypto_secretstream_xchacha20poly1305_init_pull(&state, Bytes(file) + TProtectedHeader::Size,
                                                        key.StreamKey().Data()) != 0)
        throw Damaged(name);
    QByteArray plain;
    const qsizetype cipherChunk = qsizetype(header.ChunkSize) + kChunkOverhead;
    // The plain text is never longer than the file, so this one reservation covers every resize.
    plain.reserve(file.size());
    qsizetype at = TProtectedHeader::Size + kStreamHeader;
    bool final = false;
    while (at < file.size() && !final) {
        // The last piece may be shorter than a full chunk; a remainder shorter than the 17-byte
        // overhead cannot be a chunk and ends the loop with final still false.
        const qsizetype size = std::min(cipherChunk, file.size() - at);
        if (size < kChunkOverhead)
            break;
        const qsizetype to = plain.size();
        plain.resize(to + size - kChunkOverhead);
        unsigned long long got = 0;
        unsigned char tag = 0;
        // Only the first chunk is pulled with the header as additional data, as Seal pushed it.
        const bool first = at == TProtectedHeader::Size + kStreamHeader;
        // A tag other than message or final is refused as damage, since Seal writes no other.
        if (crypto_secretstream_xchacha20poly1305_pull(
                &state, reinterpret_cast<unsigned char*>(plain.data() + to), &got, &tag, Bytes(file) + at,
                std::size_t(size), first ? Bytes(header.Bytes) : nullptr, first ? std::size_t(header.Bytes.size()) : 0) != 0 ||
            (tag != crypto_secretstream_xchacha20poly1305_TAG_MESSAGE &&
             tag != crypto_secretstream_xchacha20poly1305_TAG_FINAL)) {
            // The state is wiped here too, since the throw skips the wipe below.
            sodium_memzero(&state, sizeof state);
            throw Damaged(name);
        }
        // Stopping at the final tag leaves any bytes after it to the length check below.
        final = tag == crypto_secretstream_xchacha20poly1305_TAG_FINAL;
        at += size;
    }
    sodium_memzero(&state, sizeof state);
    // Cut short before the final chunk, or with bytes after it.
    if (!final || at != file.size())
        throw Damaged(name);
    return plain;
}

} // namespace ProtectedFile
