#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

// The program's small key-value store: one INI file, private to the user,
// written atomically. Opening reports whether the file could be read; writes
// report whether they reached the disk.
class Preferences
{
public:
    static Preferences& instance();
    // Moves the store to another file (tests, and the first start).
    static void setPath(const QString& path);
    static QString path();

    std::optional<QString> text(const QString& key) const;
    std::optional<bool> boolean(const QString& key) const;
    std::optional<QStringList> textList(const QString& key) const;
    bool contains(const QString& key) const;
    // False when the file exists but could not be read when the store was
    // opened (a folder, no read permission, broken INI text).
    bool isReadable() const { return m_readable; }

    bool setText(const QString& key, const QString& value);
    bool setBoolean(const QString& key, bool value);
    bool setTextList(const QString& key, const QStringList& value);
    bool remove(const QString& key);

    // The last failure's description, for the caller's message.
    QString lastError() const { return m_lastError; }

private:
    explicit Preferences(const QString& path);
    bool write(const QString& key, const QString& value);
    bool sync();

    std::unique_ptr<QSettings> m_settings;
    QString m_lastError;
    bool m_readable = true;
};
