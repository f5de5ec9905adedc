#pragma once

#include "protect/TSecret.h"

#include <QByteArray>

#include <cstdint>
#include <memory>

// How hard the key is to guess from the file: Argon2id's passes and memory. They are stored in
// every protected file, so that later versions can raise them and still open older files.
struct TKdfParams
{
    std::uint32_t Passes = 3;
    // In KiB.
    std::uint32_t MemoryKiB = 64 * 1024;

    bool operator==(const TKdfParams&) const = default;
    // What libsodium accepts, and no more than a machine can be asked for when opening a file
    // (16 passes, 1 GiB).
    bool IsSane() const;
};

// The key of a protected network, derived from its password: while the network is open it
// protects every save and recovery copy of it. The password itself is never kept; the key stays
// in locked memory and is wiped when the network closes.
class TProtection
{
public:
    static constexpr int SaltSize = 16;
    static constexpr int CheckSize = 32;

    // A new key for a network: a fresh random salt. Takes a few tenths of a second. Both raise
    // std::bad_alloc when the memory the parameters ask for cannot be had.
    static std::shared_ptr<TProtection> Create(const TSecret& password, const TKdfParams& params = {});
    // The key a file's salt and parameters give for the password.
    static std::shared_ptr<TProtection> Derive(const TSecret& password, const TKdfParams& params, const QByteArray& salt);

    const TKdfParams& Params() const { return FParams; }
    const QByteArray& Salt() const { return FSalt; }
    // The key of the cipher.
    const TSecret& StreamKey() const { return FStreamKey; }
    // A keyed check of the header bytes: tells a wrong password from a damaged file.
    QByteArray Check(const QByteArray& header) const;

    // Whether what leaves the protection (exports, pictures, print) was already accepted once.
    bool PlainOutputAccepted = false;

private:
    TProtection(const TKdfParams& params, const QByteArray& salt);

    TKdfParams FParams;
    QByteArray FSalt;
    TSecret FStreamKey;
    TSecret FCheckKey;
};
