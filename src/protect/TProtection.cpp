#include "protect/TProtection.h"

#include <sodium.h>

#include <new>
#include <stdexcept>

namespace {

// The subkeys of the one derived from the password: one for the cipher, one for the check, so
// that no key serves two purposes.
constexpr char kSubkeyContext[crypto_kdf_CONTEXTBYTES + 1] = "CwNetKey";
constexpr std::uint64_t kStreamSubkey = 1;
constexpr std::uint64_t kCheckSubkey = 2;
// Room for later versions to raise the work, but no more: the header's checksum is no secret, so a
// file made to hurt could otherwise ask for gigabytes and minutes before any password is checked.
constexpr std::uint32_t kMostPasses = 16;
constexpr std::uint32_t kMostMemoryKiB = 1024 * 1024;

} // namespace

bool TKdfParams::IsSane() const
{
    const std::uint64_t bytes = std::uint64_t(MemoryKiB) * 1024;
    return Passes >= crypto_pwhash_argon2id_OPSLIMIT_MIN && Passes <= kMostPasses &&
           bytes >= crypto_pwhash_argon2id_MEMLIMIT_MIN && MemoryKiB <= kMostMemoryKiB;
}

TProtection::TProtection(const TKdfParams& params, const QByteArray& salt)
    : FParams(params)
    , FSalt(salt)
    , FStreamKey(crypto_secretstream_xchacha20poly1305_KEYBYTES)
    , FCheckKey(crypto_generichash_KEYBYTES)
{
}

std::shared_ptr<TProtection> TProtection::Create(const TSecret& password, const TKdfParams& params)
{
    InitSodium();
    QByteArray salt(SaltSize, '\0');
    randombytes_buf(salt.data(), std::size_t(salt.size()));
    return Derive(password, params, salt);
}

std::shared_ptr<TProtection> TProtection::Derive(const TSecret& password, const TKdfParams& params,
                                                 const QByteArray& salt)
{
    InitSodium();
    if (!params.IsSane() || salt.size() != SaltSize)
        throw std::invalid_argument("unusable key derivation parameters");
    std::shared_ptr<TProtection> protection(new TProtection(params, salt));
    TSecret master(crypto_kdf_KEYBYTES);
    if (crypto_pwhash(master.Data(), master.Size(), reinterpret_cast<const char*>(password.Data()), password.Size(),
                      reinterpret_cast<const unsigned char*>(salt.constData()), params.Passes,
                      std::size_t(params.MemoryKiB) * 1024, crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::bad_alloc(); // the one way it fails with sane parameters: no memory
    crypto_kdf_derive_from_key(protection->FStreamKey.Data(), protection->FStreamKey.Size(), kStreamSubkey,
                               kSubkeyContext, master.Data());
    crypto_kdf_derive_from_key(protection->FCheckKey.Data(), protection->FCheckKey.Size(), kCheckSubkey,
                               kSubkeyContext, master.Data());
    return protection;
}

QByteArray TProtection::Check(const QByteArray& header) const
{
    QByteArray check(CheckSize, '\0');
    crypto_generichash(reinterpret_cast<unsigned char*>(check.data()), std::size_t(check.size()),
                       reinterpret_cast<const unsigned char*>(header.constData()), std::size_t(header.size()),
                       FCheckKey.Data(), FCheckKey.Size());
    return check;
}
