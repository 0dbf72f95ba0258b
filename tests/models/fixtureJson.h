#pragma once

#include "core/jsonText.h"
#include "models/memberSaleItem.h"

#include <QFile>
#include <QString>

// A JSON fixture from the test resources.
inline Json fixtureJson(const QString& name)
{
    QFile file(QStringLiteral(":/fixtures/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return JsonText::parse(file.readAll()).value();
}

// json with one change at a JSON pointer: value is JSON text, or "-" to
// remove the key. An empty pointer changes nothing.
inline Json patchedJson(Json json, const QString& pointer, const QByteArray& value)
{
    if (pointer.isEmpty())
        return json;
    const Json::json_pointer at(pointer.toStdString());
    if (value == "-")
        json[at.parent_pointer()].erase(at.back());
    else
        json[at] = JsonText::parse(value).value();
    return json;
}

// The keys of a JSON object in their order.
inline QStringList jsonKeys(const Json& object)
{
    QStringList keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys.append(QString::fromStdString(it.key()));
    return keys;
}

// A JSON value's kind as the wire tells it: "real", "integer", "text", ...
inline QString jsonKind(const Json& value)
{
    if (value.is_number_float())
        return QStringLiteral("real");
    if (value.is_number_integer())
        return QStringLiteral("integer");
    if (value.is_string())
        return QStringLiteral("text");
    if (value.is_boolean())
        return QStringLiteral("boolean");
    if (value.is_null())
        return QStringLiteral("null");
    return value.is_array() ? QStringLiteral("array") : QStringLiteral("object");
}

// The JSON text of a string value: "text" with its quotes.
inline QByteArray quotedJson(const char* text)
{
    return QByteArray("\"") + text + "\"";
}

// An order line of a product at a price, with the discount applied.
inline MemberSaleItem fixtureLine(const QString& productId, double qty, double price, double discountPercent = 0.0)
{
    MemberSaleItem line;
    line.productId = productId;
    line.price = price;
    line.discountPercent = discountPercent;
    line.discountedPrice = price * (100.0 - discountPercent) / 100.0;
    line.qty = qty;
    line.toTake = false;
    return line;
}
