#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// A fixed date/time pattern, printed with ASCII digits whatever the locale.
class DateFormat
{
public:
    explicit DateFormat(QString pattern);

    const QString& pattern() const { return m_pattern; }
    QString format(const QDateTime& value) const;
    QString format(QDate value) const;
    QString format(QTime value) const;
    // Empty for no date.
    QString format(const std::optional<QDateTime>& value) const;

private:
    QString m_pattern;
};
