#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>

// The wire's JSON: keeps key order and tells integers from reals.
using Json = nlohmann::ordered_json;

namespace JsonText {

// Parses bytes; empty when they are not JSON. Never throws.
std::optional<Json> parse(QByteArrayView bytes);
QByteArray dump(const Json& value);
// Parses a JSON list and hands its elements to take one at a time, each
// freed before the next is read, so that a long list is never held whole.
// False when bytes are no JSON list or take refused an element.
bool forEachElement(QByteArrayView bytes, const std::function<bool(const Json&)>& take);

// Shortest text that reads back as the same double, with ".0" for whole values.
QString numberText(double value);

inline QString toQString(const std::string& text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

inline std::string toStd(const QString& text)
{
    return text.toStdString();
}

}
