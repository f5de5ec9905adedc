/*
 * Passes reads straight through to the seekable source, reporting the source's position as a
 * percentage after each read; a cancelled progress makes reads fail.
 */
#include "foundation/TProgressDevice.h"

TProgressDevice::TProgressDevice(QIODevice& source, TProgress& progress)
    : FSource(source)
    , FProgress(progress)
{
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

bool TProgressDevice::seek(qint64 pos)
{
    return QIODevice::seek(pos) && FSource.seek(pos);
}

qint64 TProgressDevice::readData(char* data, qint64 maxSize)
{
    if (FProgress.IsCancelled()) {
        setErrorString(QStringLiteral("cancelled"));
        return -1;
    }
    const qint64 got = FSource.read(data, maxSize);
    // A source of size 0 is skipped, so there is no division by zero; at 250 of 1000 bytes this
    // reports 25.
    if (got > 0 && FSource.size() > 0)
        FProgress.Report(int(FSource.pos() * 100 / FSource.size()));
    return got;
}
