#pragma once

#include "core/jsonText.h"

class JsonTextPool;

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// Reads the keys of one JSON object with fixed types. Any key that breaks
// its rule (wrong type, missing when required, index out of range) marks the
// whole object unreadable; the getters then still return harmless defaults.
class JsonFields
{
public:
    enum Presence { optional, required };

    explicit JsonFields(const Json& object);
    // Keeps a reference: the object must outlive the reader.
    JsonFields(Json&&) = delete;

    bool ok() const { return m_ok; }
    void fail() { m_ok = false; }

    std::optional<QString> optText(const char* key, Presence presence = optional);
    std::optional<qint64> optInteger(const char* key, Presence presence = optional);
    std::optional<double> optReal(const char* key, Presence presence = optional);
    std::optional<bool> optBoolean(const char* key, Presence presence = optional);
    std::optional<QDateTime> optDateTime(const char* key, Presence presence = optional);
    // A text that repeats across the records read with pool.
    QString sharedText(const char* key, JsonTextPool& pool, Presence presence = optional);
    // A text key the record does not keep: only its kind is checked.
    void checkText(const char* key, Presence presence = optional);

    QString text(const char* key, Presence presence = optional) { return optText(key, presence).value_or(QString()); }
    qint64 integer(const char* key, Presence presence = optional) { return optInteger(key, presence).value_or(0); }
    double real(const char* key, Presence presence = optional) { return optReal(key, presence).value_or(0.0); }
    bool boolean(const char* key, Presence presence = optional) { return optBoolean(key, presence).value_or(false); }

    // An enumeration sent as its index; out of range is unreadable.
    template <class E>
    E enumeration(const char* key, int count, E fallback, Presence presence = optional)
    {
        const auto index = optInteger(key, presence);
        if (!index)
            return fallback;
        if (*index < 0 || *index >= count) {
            fail();
            return fallback;
        }
        return static_cast<E>(*index);
    }

    // A nested object or list; null when absent. Anything else of the wrong
    // JSON kind is unreadable.
    const Json& object(const char* key, Presence presence = optional);
    const Json& array(const char* key, Presence presence = optional);

    // A list of records read by reader (returning std::optional<T>).
    template <class T, class Reader>
    QList<T> list(const char* key, Reader reader, Presence presence = optional);

    // The raw value under key, null when absent.
    const Json& value(const char* key) const;

private:
    const Json* find(const char* key, Presence presence);

    const Json& m_object;
    bool m_ok;
    mutable size_t m_next = 0;
};

// A JSON list of records read by reader (returning std::optional<T>): empty
// for null; nothing when values is no list or holds an unreadable element.
template <class T, class Reader>
std::optional<QList<T>> readJsonList(const Json& values, Reader reader)
{
    QList<T> items;
    if (values.is_null())
        return items;
    if (!values.is_array())
        return std::nullopt;
    items.reserve(qsizetype(values.size()));
    for (const Json& value : values) {
        std::optional<T> item = reader(value);
        if (!item)
            return std::nullopt;
        items.append(std::move(*item));
    }
    return items;
}

template <class T, class Reader>
QList<T> JsonFields::list(const char* key, Reader reader, Presence presence)
{
    std::optional<QList<T>> items = readJsonList<T>(array(key, presence), reader);
    if (!items) {
        fail();
        return {};
    }
    return std::move(*items);
}

// Reads a date-time text as the backend writes it; empty when unreadable.
std::optional<QDateTime> parseDateTime(const QString& text);
