/*
 * Parses and prints durations held in microseconds. Parsing splits the text on colons, reads the
 * last part as decimal seconds and the two parts before it as minutes and hours, and adds each
 * part with overflow checks. Printing takes the absolute value, splits it into hours that are not
 * wrapped, minutes and optional seconds, and puts a minus sign in front of negative values.
 */
#include "core/formats.h"

#include <QRegularExpression>
#include <QtNumeric>

namespace {

using std::chrono::microseconds;

std::optional<qint64> durationPartCount(const QString& text)
{
    // Only an optionally signed run of ASCII digits passes, so blanks and fractions in minutes or
    // hours are refused, and toLongLong then rejects values beyond 64 bits.
    static const QRegularExpression integer(QStringLiteral("\\A[+-]?[0-9]+\\z"));
    if (!integer.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

// Seconds with an optional fraction, in whole microseconds rounded half away
// from zero; read digit by digit so that no binary rounding creeps in.
std::optional<qint64> durationSecondsMicros(const QString& text)
{
    // The lookahead requires a digit after an optional point, so "", "." and "-" fail while ".5"
    // and "5." pass.
    static const QRegularExpression seconds(QStringLiteral("\\A([+-]?)(?=\\.?[0-9])([0-9]*)(?:\\.([0-9]*))?\\z"));
    const QRegularExpressionMatch match = seconds.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QString whole = match.captured(2);
    // Padding to seven digits gives six microsecond digits plus one rounding digit. ".1234567"
    // keeps 123456 and adds 1 because 7 is at least 5, and any digits past the seventh are
    // dropped.
    const QString fraction = match.captured(3).leftJustified(7, u'0');
    bool ok = true;
    const qint64 wholeSeconds = whole.isEmpty() ? 0 : whole.toLongLong(&ok);
    qint64 micros = 0;
    // Rounding can lift the fraction to 1000000, as with ".9999995", and the sum below carries it
    // into the whole seconds.
    const qint64 fractionMicros = fraction.left(6).toLongLong() + (fraction[6] >= u'5' ? 1 : 0);
    if (!ok || qMulOverflow(wholeSeconds, qint64(1'000'000), &micros) || qAddOverflow(micros, fractionMicros, &micros))
        return std::nullopt;
    // The sign is applied after rounding the magnitude, so halves round away from zero for
    // negatives too.
    return match.captured(1) == u"-" ? -micros : micros;
}

bool addDurationPart(qint64& total, qint64 count, qint64 unit)
{
    qint64 part = 0;
    // Returns false if either the product or the sum overflows, and the caller then gives up on
    // the whole text.
    return !qMulOverflow(count, unit, &part) && !qAddOverflow(total, part, &total);
}

QString durationTwoDigits(qint64 value)
{
    return QString::number(value).rightJustified(2, u'0');
}

QString durationText(microseconds duration, bool withSeconds)
{
    const bool negative = duration.count() < 0;
    const qint64 totalSeconds = std::chrono::duration_cast<std::chrono::seconds>(negative ? -duration : duration).count();
    // For example, -90 seconds prints as "-00:01:30", or as "-00:01" without seconds, which drops
    // the remaining seconds.
    QString text = (negative ? QStringLiteral("-") : QString()) + durationTwoDigits(totalSeconds / 3600) + u':'
        + durationTwoDigits(totalSeconds / 60 % 60);
    if (withSeconds)
        text += u':' + durationTwoDigits(totalSeconds % 60);
    return text;
}

}

namespace Utils {

std::optional<microseconds> parseDuration(const QString& text)
{
    const QStringList parts = text.split(u':');
    const qsizetype count = parts.size();
    // The last part always exists, since split returns at least one piece.
    std::optional<qint64> total = durationSecondsMicros(parts[count - 1]);
    const qint64 units[] = { 60'000'000, 3'600'000'000 };
    // Step 0 adds minutes from the part before the seconds and step 1 adds hours from the part
    // before that; parts further left are never read. A negative part counts, so "-1:30" gives 30
    // - 60 = -30 seconds.
    for (qsizetype i = 0; i < 2 && i < count - 1 && total; ++i) {
        const std::optional<qint64> part = durationPartCount(parts[count - 2 - i]);
        if (!part || !addDurationPart(*total, *part, units[i]))
            return std::nullopt;
    }
    // Reached only when the seconds part itself failed to parse.
    if (!total)
        return std::nullopt;
    return microseconds(*total);
}

QString durationToString(microseconds duration)
{
    return durationText(duration, true);
}

QString durationToStringHhmm(microseconds duration)
{
    return durationText(duration, false);
}

}
