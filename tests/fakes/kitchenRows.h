#pragma once

#include "core/jsonText.h"

#include <QByteArray>
#include <QString>

// One flat kitchen row as the backend sends it: a dish line of order no.
inline Json kitchenRow(const QString& no, const QString& name, int orderType = 1, int deviceType = 0)
{
    Json row = Json::object();
    row["no"] = JsonText::toStd(no);
    row["arrivalTime"] = "13:05:00.5";
    row["tableNo"] = "A01";
    row["orderType"] = orderType;
    row["deviceType"] = deviceType;
    row["memberId"] = "member-1";
    row["date"] = "2026-12-15T12:00:00";
    row["name"] = JsonText::toStd(name);
    row["qty"] = 2.0;
    row["orderStatus"] = 3;
    row["toTake"] = false;
    row["memberSaleItemId"] = JsonText::toStd(no + u'-' + name);
    row["imageUrl"] = "https://127.0.0.1:1/dish.png";
    return row;
}

// The first argument of "OnOrderChanged" for rows.
inline QString kitchenMessage(const Json& rows)
{
    return QString::fromLatin1(JsonText::dump(rows).toBase64());
}
