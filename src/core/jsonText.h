#pragma once

#include <QByteArray>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

// The wire's JSON: keeps key order and tells integers from reals.
using Json = nlohmann::ordered_json;

namespace JsonText {

// Parses bytes; empty when they are not JSON. Never throws.
std::optional<Json> parse(QByteArrayView bytes);
QByteArray dump(const Json& value);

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
