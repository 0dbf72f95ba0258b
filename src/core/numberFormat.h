#pragma once

#include <QString>

// A decimal pattern like "#,###.##": "," between groups of three digits,
// "." before at most maxFractionDigits digits, no trailing zeros. Prints the
// same text in every locale.
class NumberFormat
{
public:
    explicit constexpr NumberFormat(int maxFractionDigits)
        : m_maxFractionDigits(maxFractionDigits)
    {
    }

    int maxFractionDigits() const { return m_maxFractionDigits; }
    // Rounds the shortest decimal form of the value half away from zero,
    // so 1234.565 gives "1,234.57" and 0.125 gives "0.13".
    QString format(double value) const;

private:
    int m_maxFractionDigits;
};
