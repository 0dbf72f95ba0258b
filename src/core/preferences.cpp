/*
 * Keeps the program's settings in one INI file through QSettings, behind a single instance made on
 * first use. The file path and the instance live in function-local statics. setPath() replaces the
 * path and drops the instance, so the next instance() opens the new file. Every value is stored as
 * text: booleans as "true" or "false", and lists as a JSON array. Each write or removal syncs at
 * once, records a message in m_lastError on failure and narrows the file to owner-only
 * permissions.
 */
#include "core/preferences.h"

#include "core/jsonText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

static QString& storePath()
{
    // The default file in the application's writable data folder, used until setPath() changes it.
    static QString path = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/preferences.ini");
    return path;
}

static std::unique_ptr<Preferences>& storeInstance()
{
    static std::unique_ptr<Preferences> store;
    return store;
}

Preferences::Preferences(const QString& path)
{
    // The folder is made first so that neither the empty file nor QSettings fails on a missing
    // parent.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Made private before the first write; atomic writes keep the mode.
    if (QFile file(path); !file.exists())
        file.open(QIODevice::WriteOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    m_settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
    // Each sync then replaces the file as a whole instead of rewriting it in place.
    m_settings->setAtomicSyncRequired(true);
    if (m_settings->status() != QSettings::NoError) {
        m_readable = false;
        m_lastError = QStringLiteral("The preference store cannot be read: %1").arg(path);
    }
}

Preferences& Preferences::instance()
{
    auto& store = storeInstance();
    if (!store)
        store.reset(new Preferences(storePath()));
    return *store;
}

void Preferences::setPath(const QString& path)
{
    storePath() = path;
    // Any reference taken earlier from instance() refers to the destroyed store after this call,
    // so callers must ask instance() again.
    storeInstance().reset();
}

QString Preferences::path()
{
    return storePath();
}

std::optional<QString> Preferences::text(const QString& key) const
{
    const QVariant value = m_settings->value(key);
    if (!value.isValid())
        return std::nullopt;
    return value.toString();
}

std::optional<bool> Preferences::boolean(const QString& key) const
{
    // Only the exact texts "true" and "false" count; "1", "True" or a missing key give no value.
    const std::optional<QString> value = text(key);
    if (!value)
        return std::nullopt;
    if (*value == QLatin1String("true"))
        return true;
    if (*value == QLatin1String("false"))
        return false;
    return std::nullopt;
}

// Lists are kept as JSON text: INI lists lose empty and comma-holding items.
std::optional<QStringList> Preferences::textList(const QString& key) const
{
    const std::optional<QString> value = text(key);
    if (!value)
        return std::nullopt;
    const std::optional<Json> parsed = JsonText::parse(value->toUtf8());
    // A single non-string item, such as the 2 in ["a", 2], makes the whole list absent rather than
    // partly read.
    if (!parsed || !parsed->is_array())
        return std::nullopt;
    QStringList list;
    for (const Json& item : *parsed) {
        if (!item.is_string())
            return std::nullopt;
        list.append(JsonText::toQString(item.get<std::string>()));
    }
    return list;
}

bool Preferences::contains(const QString& key) const
{
    return m_settings->contains(key);
}

bool Preferences::setText(const QString& key, const QString& value)
{
    return write(key, value);
}

bool Preferences::setBoolean(const QString& key, bool value)
{
    return write(key, value ? QStringLiteral("true") : QStringLiteral("false"));
}

bool Preferences::setTextList(const QString& key, const QStringList& value)
{
    Json list = Json::array();
    for (const QString& item : value)
        list.push_back(JsonText::toStd(item));
    return write(key, QString::fromUtf8(JsonText::dump(list)));
}

bool Preferences::remove(const QString& key)
{
    m_settings->remove(key);
    return sync();
}

bool Preferences::write(const QString& key, const QString& value)
{
    m_settings->setValue(key, value);
    return sync();
}

bool Preferences::sync()
{
    // The status after sync() tells whether the pending changes reached the file.
    m_settings->sync();
    if (m_settings->status() != QSettings::NoError) {
        m_lastError = QStringLiteral("The preference store cannot be written: %1").arg(m_settings->fileName());
        return false;
    }
    // Run after each successful write, so the file stays readable and writable by its owner only.
    QFile::setPermissions(m_settings->fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}
