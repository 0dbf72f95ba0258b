#pragma once

#include <QHash>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include "core/formats.h"

#include <optional>
#include <qcoro/qcorotask.h>

using TranslationTable = QHash<QString, QString>;
using TranslationTables = QMap<QString, TranslationTable>;

// A table from its JSON text: every value as text; empty when the text is
// not a JSON object.
std::optional<TranslationTable> parseTranslationTable(const QString& text);

// The whole text of ":/assets/i18n/<code>.json"; empty when it is missing.
QCoro::Task<std::optional<QString>> loadJsonFromAsset(QString code);
// The six tables; empty when one is missing or not a JSON object.
QCoro::Task<std::optional<TranslationTables>> initializeI18n();

// The translations of the current language (Utils::language). Emits
// changed after the language switches, so open screens redraw their texts.
class Lang : public QObject
{
    Q_OBJECT
public:
    static Lang& instance();

    void setTables(TranslationTables tables);
    const TranslationTables& tables() const { return m_tables; }

    // The key's text in the current language; a null text when the table
    // has no such key (no other language and not the key stand in).
    QString getString(const QString& key) const;
    static QString get(const QString& key);

    // Makes code the current language and tells every listener.
    void setLanguage(const QString& code);

    // Runs apply now and after every language switch while receiver lives.
    static void bind(QObject* receiver, std::function<void()> apply);

    // The stored "language" when the store is readable and the code has a
    // table; empty otherwise.
    static std::optional<QString> storedCode();
    // The stored code, or "mn".
    static QString storedLanguage();

Q_SIGNALS:
    void changed();

private:
    Lang() = default;
    TranslationTables m_tables;
};

namespace Utils {
// After the language sheet stored a new code: reads it back, makes it the
// current language and redraws the open screens. The root may put its own
// callback here.
inline std::function<void()> onChangeLanguage = [] { Lang::instance().setLanguage(Lang::storedLanguage()); };
}
