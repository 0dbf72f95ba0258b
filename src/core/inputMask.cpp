/*
 * Fits typed digits to the mask. Non-digits are skipped, and literals are copied only when a later
 * digit needs them, so "(###)" turns "123" into "(123".
 */
#include "core/inputMask.h"

InputMask::InputMask(QString mask)
    : m_mask(std::move(mask))
{
}

QString InputMask::apply(const QString& input) const
{
    QString text;
    qsizetype place = 0;
    for (const QChar c : input) {
        if (c < u'0' || c > u'9')
            continue;
        while (place < m_mask.size() && m_mask[place] != u'#')
            text += m_mask[place++];
        if (place == m_mask.size())
            break;
        text += c;
        ++place;
    }
    return text;
}
