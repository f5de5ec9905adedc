#pragma once

#include "foundation/TProgress.h"

#include <QIODevice>

// Reads another device that can seek and tells a TProgress how far into it the reading has come;
// once the progress is cancelled every read fails, as a read error does.
class TProgressDevice : public QIODevice
{
public:
    TProgressDevice(QIODevice& source, TProgress& progress);

    bool isSequential() const override { return false; }
    qint64 size() const override { return FSource.size(); }
    bool seek(qint64 pos) override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QIODevice& FSource;
    TProgress& FProgress;
};
