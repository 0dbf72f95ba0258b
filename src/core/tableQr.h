#pragma once

#include <QString>
#include <optional>

// The table QR code: 35 characters, the branch id as 32 hexadecimal digits
// without dashes, then the 3-character table code. Nothing else of the text
// is checked here; the backend decides whether the id names a branch.
struct TableQr
{
    static constexpr int length = 35;

    // The id in groups of 8, 4, 4, 4 and 12 joined by "-", in lower case.
    QString branchId;
    // As written, its case kept.
    QString tableNo;

    // Nothing for a text that is not exactly 35 characters long.
    static std::optional<TableQr> parse(const QString& text);
};
