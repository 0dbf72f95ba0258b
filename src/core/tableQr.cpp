/*
 * Splits a table QR text of exactly 35 characters into a dashed, lower-case branch id and the
 * table code that follows it.
 */
#include "core/tableQr.h"

#include <QStringList>

std::optional<TableQr> TableQr::parse(const QString& text)
{
    if (text.size() != length)
        return std::nullopt;
    static constexpr int groups[] = {8, 4, 4, 4, 12};
    QStringList parts;
    int at = 0;
    for (const int size : groups) {
        parts.append(text.mid(at, size));
        at += size;
    }
    // The five groups take 32 characters, so at is 32 here and tableNo is the last three
    // characters.
    return TableQr {parts.join(u'-').toLower(), text.mid(at)};
}
