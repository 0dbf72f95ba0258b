/*
 * Reads colon-separated durations into microseconds and prints them back as hours, minutes and
 * seconds. The last part is read as seconds with a fraction, and the two parts before it as
 * minutes and hours.
 */
#include "core/durations.h"

#include <QStringList>
#include <cmath>

namespace Utils {

std::optional<std::chrono::microseconds> parseDuration(const QString& text)
{
    const QStringList parts = text.split(u':');
    const qsizetype n = parts.size();
    bool ok = false;
    // Split always yields at least one part, so empty text reaches this line and fails here.
    const double seconds = parts[n - 1].toDouble(&ok);
    if (!ok || !std::isfinite(seconds))
        return std::nullopt;
    qint64 minutes = 0;
    qint64 hours = 0;
    if (n >= 2) {
        minutes = parts[n - 2].toLongLong(&ok);
        if (!ok)
            return std::nullopt;
    }
    if (n >= 3) {
        hours = parts[n - 3].toLongLong(&ok);
        if (!ok)
            return std::nullopt;
    }
    // For example, "1:02:03.5" gives 3600000000 + 120000000 + 3500000 = 3723500000 microseconds.
    const qint64 micros = hours * 3600000000LL + minutes * 60000000LL + qint64(std::llround(seconds * 1e6));
    return std::chrono::microseconds(micros);
}

QString durationToString(std::chrono::microseconds duration)
{
    const qint64 totalSeconds = std::chrono::duration_cast<std::chrono::seconds>(duration).count();
    const auto twoDigits = [](qint64 value) { return QString::number(value).rightJustified(2, u'0'); };
    // Hours are not wrapped, so 93605 seconds gives "26:00:05".
    return twoDigits(totalSeconds / 3600) + u':' + twoDigits(totalSeconds / 60 % 60) + u':' + twoDigits(totalSeconds % 60);
}

}
