#pragma once

#include <QString>

// A number typed on a key pad over a placeholder of its full length: the
// first key replaces the placeholder, removing the last character brings
// it back. "." never goes in.
class MaskedNumber
{
public:
    MaskedNumber(QChar placeholder, int length);

    // What the display shows: the typed characters, or the placeholder.
    QString text() const;
    const QString& typed() const { return m_typed; }
    int typedLength() const { return int(m_typed.size()); }
    bool isComplete() const { return m_typed.size() == m_length; }

    // Appends key unless it is "." or the number is full; false when ignored.
    bool tap(const QString& key);
    // Removes the last character; false with nothing typed.
    bool backspace();

private:
    QChar m_placeholder;
    int m_length;
    QString m_typed;
};
