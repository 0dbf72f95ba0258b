/*
 * Loads one translation table per code in languages from the bundled JSON assets and serves
 * lookups for the language held in Utils::language. Lang is a single shared object that keeps the
 * tables, and getString loads them itself when nothing set them first. setLanguage switches the
 * language, reloads Qt's own texts and emits changed, so callbacks registered through bind redraw.
 * storedCode and storedLanguage read the saved preference and fall back to "mn".
 */
#include "localizations/lang.h"

#include "core/jsonText.h"
#include "core/preferences.h"
#include "core/utils.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

static std::optional<QString> readLangAsset(const QString& code)
{
    // The asset is read from the Qt resource path named after the code.
    QFile file(QStringLiteral(":/assets/i18n/%1.json").arg(code));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return QString::fromUtf8(file.readAll());
}

// Every value becomes text: texts as they stand, other values as JSON.
std::optional<TranslationTable> parseTranslationTable(const QString& text)
{
    const std::optional<Json> json = JsonText::parse(text.toUtf8());
    if (!json || !json->is_object())
        return std::nullopt;
    TranslationTable table;
    for (const auto& [key, value] : json->items())
        table.insert(QString::fromStdString(key), value.is_string() ? JsonText::toQString(value.get<std::string>()) : QString::fromUtf8(JsonText::dump(value)));
    return table;
}

static std::optional<TranslationTables> loadLangTables()
{
    TranslationTables tables;
    // One missing or unparsable language fails the whole load, so the tables are never a partial
    // set.
    for (const QString& code : languages) {
        const std::optional<QString> text = readLangAsset(code);
        std::optional<TranslationTable> table = text ? parseTranslationTable(*text) : std::nullopt;
        if (!table)
            return std::nullopt;
        tables.insert(code, std::move(*table));
    }
    return tables;
}

QCoro::Task<std::optional<QString>> loadJsonFromAsset(QString code)
{
    // The read contains no await, so the task only wraps a result that is computed directly.
    co_return readLangAsset(code);
}

QCoro::Task<std::optional<TranslationTables>> initializeI18n()
{
    co_return loadLangTables();
}

Lang& Lang::instance()
{
    // The object is made on the first call and never deleted, so the reference stays valid until
    // the program exits.
    static Lang* lang = new Lang;
    return *lang;
}

void Lang::setTables(TranslationTables tables)
{
    m_tables = std::move(tables);
}

QString Lang::getString(const QString& key) const
{
    if (m_tables.isEmpty()) {
        // Tests and tools that skipped the start-up load get the bundled tables.
        if (std::optional<TranslationTables> loaded = loadLangTables())
            const_cast<Lang*>(this)->m_tables = std::move(*loaded);
    }
    // A language with no table yields a null text for every key.
    const auto table = m_tables.constFind(Utils::language);
    if (table == m_tables.cend())
        return QString();
    return table->value(key);
}

QString Lang::get(const QString& key)
{
    return instance().getString(key);
}

// Qt's own texts (its file dialog's labels) in the language, where Qt has them.
static void loadQtTexts(const QString& code)
{
    // Before the application object exists there is no translator to install, so Qt's own texts
    // are skipped.
    if (!QCoreApplication::instance())
        return;
    // One translator is made and parented to the application, then removed before each reload; it
    // is installed again only when the new language's file loads.
    static QTranslator* qtTexts = new QTranslator(QCoreApplication::instance());
    QCoreApplication::removeTranslator(qtTexts);
    if (qtTexts->load(QLocale(code), QStringLiteral("qtbase"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qtTexts);
}

void Lang::setLanguage(const QString& code)
{
    // The code is set before changed is emitted, so listeners already read the new language.
    Utils::language = code;
    loadQtTexts(code);
    Q_EMIT changed();
}

void Lang::bind(QObject* receiver, std::function<void()> apply)
{
    // apply runs once right away, and the receiver is the connection's context, so the call stops
    // when the receiver is destroyed.
    apply();
    QObject::connect(&instance(), &Lang::changed, receiver, std::move(apply));
}

std::optional<QString> Lang::storedCode()
{
    const Preferences& store = Preferences::instance();
    const std::optional<QString> stored = store.isReadable() ? store.text(QStringLiteral("language")) : std::nullopt;
    // A stored code that has no entry in languages counts the same as no stored code.
    if (!stored || !languages.contains(*stored))
        return std::nullopt;
    return stored;
}

QString Lang::storedLanguage()
{
    return storedCode().value_or(QStringLiteral("mn"));
}
