/*
 * Reads sample products from JSON, lists them and posts their write-off. fromJson keeps the id and
 * product name; toCreateLossMapItems builds the body of requestCreateLoss from the ids alone, so
 * selected and the name never reach the server.
 */
#include "models/masterSample.h"

#include "core/jsonFields.h"
#include "core/utils.h"

std::optional<MasterSample> MasterSample::fromJson(const Json& json)
{
    if (!json.is_object())
        return std::nullopt;
    JsonFields f(json);
    MasterSample sample;
    sample.id = f.text("id");
    // productId and qty are read but not kept.
    f.optText("productId");
    sample.productName = f.text("productName");
    f.optReal("qty");
    if (!f.ok())
        return std::nullopt;
    return sample;
}

QCoro::Task<MyResult> MasterSample::requestItems()
{
    return Utils::get(QStringLiteral("master/samples"));
}

QCoro::Task<MyResult> MasterSample::requestCreateLoss(const QList<MasterSample>& samples)
{
    // Every sample passed is sent; an empty list posts an empty array.
    return Utils::post(QStringLiteral("master/sample/loss"), toCreateLossMapItems(samples));
}

Json MasterSample::toCreateLossMapItems(const QList<MasterSample>& samples)
{
    Json items = Json::array();
    for (const MasterSample& sample : samples) {
        Json item = Json::object();
        item["id"] = JsonText::toStd(sample.id);
        items.push_back(std::move(item));
    }
    return items;
}

std::optional<QList<MasterSample>> MyResult::dataMasterSamples() const
{
    return dataToList<MasterSample>(MasterSample::fromJson);
}
