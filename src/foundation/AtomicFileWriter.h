#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// How a file that does not exist yet is made: with the user's umask, as every editor makes
// files the user asked for, or readable and writable by its owner alone (recovery copies,
// settings, locks: what the program keeps for itself).
enum class TNewFile { Umask, OwnerOnly };

// Replaces a file's content so that a failure at any moment (disk full, crash, killed process)
// leaves either the old file or the new one, never a mix: the bytes go to a temporary file
// beside the target, are forced to disk, and only then take the target's name. A file replaced
// keeps its permissions, and its owner and group where the system lets us give them.
//
// Returns false with a readable reason in error when anything fails; the old file is then
// untouched. afterChunk, if set, is called after each chunk with the bytes written so far
// (tests use it to simulate a crash in the middle).
bool WriteFileAtomically(const QString& fileName, const QByteArray& bytes, QString& error,
                         TNewFile access = TNewFile::Umask, const std::function<void(qint64)>& afterChunk = {});

// Makes the folder and any missing folders above it, each new one open to its owner alone, and
// closes the folder itself to everybody else; false when it cannot be made.
bool MakePrivateFolder(const QString& folder);
// Makes the file, when it exists, readable and writable by its owner alone.
void MakeFilePrivate(const QString& fileName);
