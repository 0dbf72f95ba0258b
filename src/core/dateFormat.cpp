/*
 * Prints date-time, date and time values through one pattern with the C locale, so the output does
 * not follow the user's locale.
 */
#include "core/dateFormat.h"

#include <QLocale>

DateFormat::DateFormat(QString pattern)
    : m_pattern(std::move(pattern))
{
}

QString DateFormat::format(const QDateTime& value) const
{
    return QLocale::c().toString(value, m_pattern);
}

QString DateFormat::format(QDate value) const
{
    return format(QDateTime(value, QTime(0, 0)));
}

QString DateFormat::format(QTime value) const
{
    // A time gets a fixed date only to reuse the date-time path, and that date shows only if the
    // pattern prints one.
    return format(QDateTime(QDate(2000, 1, 1), value));
}

QString DateFormat::format(const std::optional<QDateTime>& value) const
{
    return value ? format(*value) : QString();
}
