/*
 * Reads typed keys from one JSON object. Every getter goes through find, which looks the key up
 * with value. A wrong kind, or a required key that is missing, calls fail and returns a default.
 * value searches in a circle, starting after the last key it found. parseDateTime accepts ISO text
 * with milliseconds or a space-separated form.
 */
#include "core/jsonFields.h"

#include "core/jsonTextPool.h"

static const Json& nullJson()
{
    // Missing keys return a reference to this one static null, which stays valid after the call.
    static const Json null;
    return null;
}

JsonFields::JsonFields(const Json& object)
    : m_object(object)
    , m_ok(object.is_object())
{
}

// Records are read in the order the backend writes their keys: the search
// starts after the key found last, so that reading an object is linear.
const Json& JsonFields::value(const char* key) const
{
    if (!m_object.is_object())
        return nullJson();
    const Json::object_t& fields = m_object.get_ref<const Json::object_t&>();
    const std::string_view wanted(key);
    const size_t count = fields.size();
    for (size_t step = 0; step < count; ++step) {
        // With three keys and m_next at 2, the indices checked are 2, 0, then 1. A missing key
        // costs one full pass and leaves m_next unchanged.
        const size_t at = (m_next + step) % count;
        const auto field = fields.begin() + qsizetype(at);
        if (std::string_view(field->first) == wanted) {
            m_next = at + 1;
            return field->second;
        }
    }
    return nullJson();
}

const Json* JsonFields::find(const char* key, Presence presence)
{
    const Json& found = value(key);
    // A key present with a JSON null counts as absent, so a required null fails too.
    if (found.is_null()) {
        if (presence == required)
            fail();
        return nullptr;
    }
    return &found;
}

std::optional<QString> JsonFields::optText(const char* key, Presence presence)
{
    const Json* v = find(key, presence);
    if (!v)
        return std::nullopt;
    if (!v->is_string()) {
        fail();
        return std::nullopt;
    }
    return JsonText::toQString(v->get_ref<const std::string&>());
}

QString JsonFields::sharedText(const char* key, JsonTextPool& pool, Presence presence)
{
    const Json* v = find(key, presence);
    if (!v)
        return QString();
    if (!v->is_string()) {
        fail();
        return QString();
    }
    return pool.text(v->get_ref<const std::string&>());
}

void JsonFields::checkText(const char* key, Presence presence)
{
    const Json* v = find(key, presence);
    if (v && !v->is_string())
        fail();
}

std::optional<qint64> JsonFields::optInteger(const char* key, Presence presence)
{
    const Json* v = find(key, presence);
    if (!v)
        return std::nullopt;
    // An unsigned value above the qint64 maximum, such as 2^63, is unreadable; it is not wrapped
    // negative.
    if (v->is_number_integer() && !(v->is_number_unsigned() && v->get<quint64>() > quint64(std::numeric_limits<qint64>::max())))
        return v->get<qint64>();
    fail();
    return std::nullopt;
}

std::optional<double> JsonFields::optReal(const char* key, Presence presence)
{
    const Json* v = find(key, presence);
    if (!v)
        return std::nullopt;
    // JSON has one kind of number: a whole one reads as a real too.
    if (!v->is_number()) {
        fail();
        return std::nullopt;
    }
    return v->get<double>();
}

std::optional<bool> JsonFields::optBoolean(const char* key, Presence presence)
{
    const Json* v = find(key, presence);
    if (!v)
        return std::nullopt;
    if (!v->is_boolean()) {
        fail();
        return std::nullopt;
    }
    return v->get<bool>();
}

std::optional<QDateTime> JsonFields::optDateTime(const char* key, Presence presence)
{
    const std::optional<QString> text = optText(key, presence);
    if (!text)
        return std::nullopt;
    std::optional<QDateTime> parsed = parseDateTime(*text);
    // A text that neither format parses makes the record unreadable; a non-text value has already
    // failed in optText.
    if (!parsed)
        fail();
    return parsed;
}

const Json& JsonFields::object(const char* key, Presence presence)
{
    const Json* v = find(key, presence);
    if (!v)
        return nullJson();
    if (!v->is_object()) {
        fail();
        return nullJson();
    }
    return *v;
}

const Json& JsonFields::array(const char* key, Presence presence)
{
    const Json* v = find(key, presence);
    if (!v)
        return nullJson();
    if (!v->is_array()) {
        fail();
        return nullJson();
    }
    return *v;
}

std::optional<QDateTime> parseDateTime(const QString& text)
{
    QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    // If the ISO form fails, the space-separated form without a zone is tried next.
    if (!parsed.isValid())
        parsed = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!parsed.isValid())
        return std::nullopt;
    return parsed;
}
