/*
 * Reads recorded productions from JSON, lists them for a date range and posts a new one. fromJson
 * keeps the date, code and employee lines, reading the lines through MakeTechnologyItem::fromJson;
 * requestCreate sends the body MakeTechnologyBody::toMap builds.
 */
#include "models/makeTechnology.h"

#include "core/formats.h"
#include "core/jsonFields.h"
#include "core/utils.h"
#include "models/makeTechnologyBody.h"

std::optional<QList<MakeTechnologyItem>> MakeTechnology::itemsMapToJson(const Json& value)
{
    return readJsonList<MakeTechnologyItem>(value, MakeTechnologyItem::fromJson);
}

std::optional<MakeTechnology> MakeTechnology::fromJson(const Json& json)
{
    if (!json.is_object())
        return std::nullopt;
    JsonFields f(json);
    MakeTechnology production;
    production.date = f.optDateTime("date");
    production.code = f.text("code");
    production.items = f.list<MakeTechnologyItem>("items", MakeTechnologyItem::fromJson);
    // The id, name, branch, card and qty fields are read but not kept in the production.
    for (const char* key : {"id", "name", "branchId", "technologyCardId"})
        f.optText(key);
    f.optReal("qty");
    // Checked once after every read; any failure rejects the whole production.
    if (!f.ok())
        return std::nullopt;
    return production;
}

QCoro::Task<MyResult> MakeTechnology::requestItems(QDate start, QDate end)
{
    return Utils::get(QStringLiteral("makeTechnologies"),
        Utils::query({{"start", dateFormatter.format(start)}, {"end", dateFormatter.format(end)}}));
}

QCoro::Task<MyResult> MakeTechnology::requestCreate(const MakeTechnologyBody& body)
{
    return Utils::post(QStringLiteral("makeTechnology"), body.toMap());
}

std::optional<QList<MakeTechnology>> MyResult::dataToMakeTechnologys() const
{
    return dataToList<MakeTechnology>(MakeTechnology::fromJson);
}
