#pragma once

#include "protect/TProtection.h"

#include <QByteArray>

#include <memory>

// Keys made with the least work Argon2id allows: what is tested here is the file around the
// key, and a test of thousands of files must not spend a real derivation on each.
inline const TKdfParams kQuickParams{1, 8};

inline std::shared_ptr<TProtection> QuickKey(const char* password)
{
    return TProtection::Create(TSecret::CopyOf(QByteArray(password)), kQuickParams);
}

inline QByteArray Pattern(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i * 31 + i / 7);
    return bytes;
}
