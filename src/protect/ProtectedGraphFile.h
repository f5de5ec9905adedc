#pragma once

#include "foundation/AtomicFileWriter.h"

#include <QString>

#include <memory>

struct TGraphHeader;
struct TProgress;
class TEgoNetDisplaySettings;
class TEgoNetModel;
class TProtection;

// Graph files as they are stored: plain, or protected by a password (see ProtectedFile.h). The
// program and circlewright-tool read and write through here, so both treat protected networks
// alike. What the user is asked goes through UserDialogs().

// Whether the file begins as a protected file; false for one that cannot be read.
bool IsProtectedFile(const QString& fileName);
// Whether the name ends in ".engx" (any case).
bool IsProtectedFileName(const QString& fileName);

// Writes the graph file, sealed under protection when one is given. Raises EStreamError when
// it cannot be written; the old file then stays as it was.
void WriteStoredGraph(const QString& fileName, const TGraphHeader& header, const TEgoNetDisplaySettings& settings,
                      TEgoNetModel& model, const TProtection* protection, TNewFile access = TNewFile::Umask);
// Reads a plain graph file, or a protected one with its key, as ReadGraphFile does: false when
// it is no graph file, EStreamError (EProtectedFile for a protected file that the key does not
// open or that was damaged) when it fails to read.
bool ReadStoredGraph(const QString& fileName, TGraphHeader& header, TEgoNetDisplaySettings& settings,
                     TEgoNetModel& model, TProgress* progress, const TProtection* protection);

// Asks for the password of a protected file until it opens the file, three times at most, and
// gives the key; none when the user cancelled, after the third wrong password, or when the file
// is damaged or of a newer version (each said to the user). The user is told of shownAs when it
// is given (the file a recovery copy is of).
std::shared_ptr<TProtection> UnlockFile(const QString& fileName, const QString& shownAs = QString());
// Asks for a new password, twice, and gives a key made from it; none when the user cancelled.
std::shared_ptr<TProtection> AskNewProtection(const QString& title, const QString& message);
// Before a plain file (an export, a picture, a printout) leaves a protected network: the user is
// warned the first time and may stop. True for a network without protection.
bool AcceptPlainOutput(TProtection* protection);
