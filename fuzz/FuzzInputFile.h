#pragma once

// For readers that take a file name: the fuzz input written to a file in a folder that lasts as
// long as the fuzzer, kept in memory where the system has /dev/shm.

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

// The path of the file, or an empty string when it could not be written.
inline QString FuzzInputFile(const QString& name, const uint8_t* data, size_t size)
{
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/cw-fuzz-XXXXXX")
                                                                       : QDir::tempPath() + "/cw-fuzz-XXXXXX");
    const QString fileName = dir.filePath(name);
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        return QString();
    return fileName;
}
