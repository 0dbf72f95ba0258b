#pragma once

#include <QString>

// A masked-input rule: each "#" of the mask takes one digit 0 to 9, every
// other mask character is written as it stands.
class InputMask
{
public:
    explicit InputMask(QString mask);

    const QString& mask() const { return m_mask; }
    // The typed text fitted to the mask: characters that no place takes are
    // dropped, and the text ends where the mask ends.
    QString apply(const QString& input) const;

private:
    QString m_mask;
};
