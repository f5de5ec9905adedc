#pragma once

#include "foundation/StreamError.h"
#include "protect/TProtection.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

// A protected file: a short header of our own, then the bytes of a graph file, unchanged,
// encrypted in chunks with libsodium's secretstream (XChaCha20-Poly1305).
//
//   offset size
//        0    8  magic "ENGXSAFE"
//        8    1  format version, 1
//        9    1  key derivation, 2: Argon2id 1.3
//       10    4  passes                     (all numbers little-endian)
//       14    4  memory in KiB
//       18   16  salt
//       34    4  plain bytes per chunk
//       38   32  keyed check of bytes 0-37 under a subkey of the password's key
//       70   16  unkeyed BLAKE2b of bytes 0-69: a damaged header is told from a wrong password
//       86   24  the stream's header
//      110       chunks, each chunk size + 17 bytes, the last one shorter or equal and marked final
//
// Bytes 0-85 are the additional data of the first chunk, so that a changed header fails as a
// changed chunk does.

// Why a protected file cannot be opened.
class EProtectedFile : public EStreamError
{
public:
    enum class TReason { WrongPassword, Damaged, NewerVersion, NotProtected };
    EProtectedFile(TReason reason, const QString& message) : EStreamError(message), Reason(reason) {}
    TReason Reason;
};

struct TProtectedHeader
{
    static constexpr int Version = 1;
    static constexpr int Size = 86;
    // The header, the stream's header and an empty final chunk: no protected file is shorter.
    static constexpr int SmallestFile = Size + 24 + 17;

    TKdfParams Params;
    QByteArray Salt;
    std::uint32_t ChunkSize = 0;
    // Bytes 0-85 as stored.
    QByteArray Bytes;
};

namespace ProtectedFile {

inline const QByteArray Magic = QByteArrayLiteral("ENGXSAFE");
inline const QString Extension = QStringLiteral(".engx");
constexpr std::uint32_t DefaultChunkSize = 64 * 1024;

// Whether the bytes (a file's first ones will do) begin as a protected file does.
bool IsProtected(const QByteArray& start);
// The header of a protected file; raises EProtectedFile when it is not one, damaged or of a newer
// version. name is the file's name, for the messages.
TProtectedHeader ReadHeader(const QByteArray& file, const QString& name);
// Whether the key is the one the file's header was made with: the password was right.
bool Fits(const TProtectedHeader& header, const TProtection& key);
// The graph file bytes sealed under the key.
QByteArray Seal(const QByteArray& plain, const TProtection& key, std::uint32_t chunkSize = DefaultChunkSize);
// The bytes sealed in file; raises EProtectedFile: WrongPassword when the key does not fit,
// Damaged when any byte was changed, added or cut off.
QByteArray Open(const QByteArray& file, const TProtection& key, const QString& name);

} // namespace ProtectedFile
