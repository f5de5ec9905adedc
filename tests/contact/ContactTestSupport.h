#pragma once

#include "contact/ContactDates.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>

#include <ctime>

// The clock stands at a moment of the local calendar while the object lives.
class TClockAt
{
public:
    explicit TClockAt(const QDateTime& moment) : FPrevious(SetClock([moment] { return moment; })) {}
    ~TClockAt() { SetClock(FPrevious); }
    TClockAt(const TClockAt&) = delete;
    TClockAt& operator=(const TClockAt&) = delete;

private:
    TClock FPrevious;
};

// The process runs in another time zone while the object lives.
class TTimeZone
{
public:
    explicit TTimeZone(const char* zone) : FPrevious(qgetenv("TZ")), FHad(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~TTimeZone()
    {
        if (FHad)
            qputenv("TZ", FPrevious);
        else
            qunsetenv("TZ");
        tzset();
    }
    TTimeZone(const TTimeZone&) = delete;
    TTimeZone& operator=(const TTimeZone&) = delete;

private:
    QByteArray FPrevious;
    bool FHad;
};

// The content lines of an iCalendar or vCard text, unfolded.
inline QList<QByteArray> Unfolded(const QByteArray& text)
{
    QList<QByteArray> lines;
    for (const QByteArray& line : text.split('\n')) {
        const QByteArray bare = line.endsWith('\r') ? line.chopped(1) : line;
        if (bare.startsWith(' ') && !lines.isEmpty())
            lines.last() += bare.mid(1);
        else if (!bare.isEmpty())
            lines << bare;
    }
    return lines;
}
