#include "protect/TSecret.h"

#include <sodium.h>

#include <cstring>
#include <new>
#include <stdexcept>
#include <utility>

void InitSodium()
{
    // Thread-safe and idempotent; fails only when the system has no source of randomness.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("libsodium cannot be initialised");
}

TSecret::TSecret(std::size_t size)
{
    InitSodium();
    if (size == 0)
        return;
    // sodium_malloc locks the pages and puts guard pages around them; sodium_free wipes them.
    FData = static_cast<unsigned char*>(sodium_malloc(size));
    if (!FData)
        throw std::bad_alloc();
    FSize = size;
    sodium_memzero(FData, size);
}

TSecret TSecret::CopyOf(QByteArrayView bytes)
{
    TSecret secret(std::size_t(bytes.size()));
    if (!bytes.isEmpty())
        std::memcpy(secret.FData, bytes.data(), std::size_t(bytes.size()));
    return secret;
}

TSecret TSecret::TakeText(QString& text)
{
    QByteArray utf8 = text.toUtf8();
    Wipe(text);
    TSecret secret = CopyOf(utf8);
    Wipe(utf8);
    return secret;
}

TSecret::~TSecret()
{
    Free();
}

TSecret::TSecret(TSecret&& other) noexcept
    : FData(std::exchange(other.FData, nullptr))
    , FSize(std::exchange(other.FSize, 0))
{
}

TSecret& TSecret::operator=(TSecret&& other) noexcept
{
    if (this != &other) {
        Free();
        FData = std::exchange(other.FData, nullptr);
        FSize = std::exchange(other.FSize, 0);
    }
    return *this;
}

bool TSecret::operator==(const TSecret& other) const
{
    return FSize == other.FSize && (FSize == 0 || sodium_memcmp(FData, other.FData, FSize) == 0);
}

void TSecret::Free()
{
    if (FData)
        sodium_free(FData);
    FData = nullptr;
    FSize = 0;
}

void Wipe(QByteArray& bytes)
{
    InitSodium();
    // detach() first would copy the secret once more: only a buffer this array owns alone is
    // written, and a shared one is left to its other owners.
    if (!bytes.isEmpty() && !bytes.isDetached())
        return bytes.clear();
    if (!bytes.isEmpty())
        sodium_memzero(bytes.data(), std::size_t(bytes.size()));
    bytes.clear();
}

void Wipe(QString& text)
{
    InitSodium();
    if (!text.isEmpty() && text.isDetached())
        sodium_memzero(text.data(), std::size_t(text.size()) * sizeof(QChar));
    text.clear();
}
