/*
 * Formats doubles as grouped decimal text. to_chars gives the shortest digits of the magnitude,
 * those digits are cut to the allowed fraction length with carry, trailing zeros are dropped, and
 * the sign is added back unless the result is zero.
 */
#include "core/numberFormat.h"

#include <charconv>
#include <cmath>
#include <string>

// Adds one unit in the last place of a string of decimal digits.
static void incrementDecimalDigits(std::string& digits)
{
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    // Only when every digit was 9: "999" becomes "1000".
    digits.insert(digits.begin(), '1');
}

static QString groupedThousands(const std::string& digits)
{
    QString text;
    const int count = int(digits.size());
    for (int i = 0; i < count; ++i) {
        // A comma goes before each group of three counted from the right: "1234567" gives
        // "1,234,567".
        if (i > 0 && (count - i) % 3 == 0)
            text += u',';
        text += QChar(digits[size_t(i)]);
    }
    return text;
}

QString NumberFormat::format(double value) const
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-∞") : QStringLiteral("∞");

    char buffer[512];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed);
    const std::string shortest(buffer, result.ptr);
    const size_t point = shortest.find('.');
    std::string whole = shortest.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : shortest.substr(point + 1);

    const size_t kept = size_t(m_maxFractionDigits);
    if (fraction.size() > kept) {
        // Only the first dropped digit decides, on the shortest decimal text rather than the
        // binary value.
        const bool roundUp = fraction[kept] >= '5';
        fraction.resize(kept);
        if (roundUp) {
            // The carry runs through whole and fraction together. With 2 digits kept, 9.996 gives
            // "999", which becomes "1000", so the whole is "10" and the fraction "00", printed as
            // "10".
            std::string digits = whole + fraction;
            incrementDecimalDigits(digits);
            whole = digits.substr(0, digits.size() - kept);
            fraction = digits.substr(digits.size() - kept);
        }
    }
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();

    // A negative value that rounds to zero, such as -0.001 with 2 digits, prints as "0" with no
    // minus.
    const bool isZero = fraction.empty() && whole.find_first_not_of('0') == std::string::npos;
    QString text = (value < 0 && !isZero) ? QStringLiteral("-") : QString();
    text += groupedThousands(whole);
    if (!fraction.empty())
        text += u'.' + QString::fromLatin1(fraction.data(), qsizetype(fraction.size()));
    return text;
}
