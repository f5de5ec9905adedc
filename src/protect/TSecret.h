#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstddef>

// Bytes that must never reach the disk or outlive their use: a password, a key. They live in
// memory locked against swapping, behind guard pages, and are wiped when the secret goes.
class TSecret
{
public:
    TSecret() = default;
    // size bytes, zeroed. Raises std::bad_alloc when no locked memory is to be had.
    explicit TSecret(std::size_t size);
    // A copy of bytes; the caller wipes its own.
    static TSecret CopyOf(QByteArrayView bytes);
    // The UTF-8 of text, which is wiped (its characters overwritten) on the way.
    static TSecret TakeText(QString& text);
    ~TSecret();
    TSecret(TSecret&& other) noexcept;
    TSecret& operator=(TSecret&& other) noexcept;
    TSecret(const TSecret&) = delete;
    TSecret& operator=(const TSecret&) = delete;

    unsigned char* Data() { return FData; }
    const unsigned char* Data() const { return FData; }
    std::size_t Size() const { return FSize; }
    bool IsEmpty() const { return FSize == 0; }
    bool operator==(const TSecret& other) const;

private:
    void Free();

    unsigned char* FData = nullptr;
    std::size_t FSize = 0;
};

// Overwrites bytes in ordinary memory that held a secret, in a way the compiler cannot drop.
void Wipe(QByteArray& bytes);
void Wipe(QString& text);

// Sets up the library behind the secrets and the ciphers; every entry point of this folder calls
// it, so callers never need to.
void InitSodium();
