/*
 * Holds the characters typed so far for a fixed-length code, and shows the placeholder repeated to
 * full length until the first key.
 */
#include "components/maskedNumber.h"

MaskedNumber::MaskedNumber(QChar placeholder, int length)
    : m_placeholder(placeholder)
    , m_length(length)
{
}

QString MaskedNumber::text() const
{
    return m_typed.isEmpty() ? QString(m_length, m_placeholder) : m_typed;
}

bool MaskedNumber::tap(const QString& key)
{
    // A multi-character key counts in full: with length 4 and "12" typed, "345" is refused because
    // 2 + 3 > 4.
    if (key == QLatin1String(".") || m_typed.size() + key.size() > m_length)
        return false;
    m_typed.append(key);
    return true;
}

bool MaskedNumber::backspace()
{
    if (m_typed.isEmpty())
        return false;
    m_typed.chop(1);
    return true;
}
