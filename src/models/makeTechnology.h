#pragma once

#include "core/jsonText.h"
#include "core/myResult.h"
#include "models/makeTechnologyItem.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

struct MakeTechnologyBody;

// A recorded production of a semi-product.
struct MakeTechnology
{
    std::optional<QDateTime> date;
    QString code;
    QList<MakeTechnologyItem> items;

    static std::optional<MakeTechnology> fromJson(const Json& json);
    // The employee lines of a JSON list; none for null.
    static std::optional<QList<MakeTechnologyItem>> itemsMapToJson(const Json& value);

    // GET "makeTechnologies" for the days start to end (exclusive).
    static QCoro::Task<MyResult> requestItems(QDate start, QDate end);
    // POST "makeTechnology" with the new production.
    static QCoro::Task<MyResult> requestCreate(const MakeTechnologyBody& body);
};
