#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

class QWidget;

// What a window still shows or tells a reader in a language it has left: a
// shown text, or an accessible name or description, that is the left
// language's translation of a key and no translation of the current one.
// The fixed texts, which are no translation, are not counted.
class LanguageLeftovers
{
public:
    explicit LanguageLeftovers(const QString& left);

    // One line per leftover under root: the widget, the text and its key.
    QStringList in(QWidget* root) const;

private:
    void add(QStringList& found, const QString& where, const QString& text) const;

    QString m_left;
    // The left table's translations, folded, to one of their keys.
    QHash<QString, QString> m_keys;
};
