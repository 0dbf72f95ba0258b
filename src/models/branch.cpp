/*
 * Reads a branch record from JSON, builds the body of a branch update, and wraps the branch
 * requests that return a MyResult. fromJson reads every key it knows through one JsonFields, so
 * the keys it throws away are still checked, and the four hour fields are read with
 * JsonFields::required. The two MyResult helpers turn a reply's data into one branch or a list of
 * branches, each through fromJson.
 */
#include "models/branch.h"

#include "core/jsonFields.h"
#include "core/utils.h"
#include "models/durationField.h"
#include "models/jsonValue.h"

std::optional<Branch> Branch::fromJson(const Json& json)
{
    JsonFields f(json);
    Branch b;
    b.id = f.optText("id");
    b.code = f.optText("code");
    b.name = f.optText("name");
    // The values of masterId, invoiceCode, isActive and the other unassigned keys are dropped;
    // they are read only so that f checks them.
    f.optText("masterId");
    f.optText("invoiceCode");
    b.openHour = readDuration(f, "openHour", JsonFields::required);
    b.closedHour = readDuration(f, "closedHour", JsonFields::required);
    b.pickupOpenHour = readDuration(f, "pickupOpenHour", JsonFields::required);
    b.pickupClosedHour = readDuration(f, "pickupClosedHour", JsonFields::required);
    f.optBoolean("isActive");
    f.optBoolean("isBranch");
    f.optBoolean("isSupplier");
    b.visible = f.optBoolean("visible");
    b.isPackageAutoSelected = f.optBoolean("isPackageAutoSelected");
    b.isPickup = f.optBoolean("isPickup");
    b.isDelivery = f.optBoolean("isDelivery");
    b.minAmount = f.optReal("minAmount");
    b.isCityTax = f.optBoolean("isCityTax");
    b.fundPercent = f.optReal("fundPercent");
    b.conusStartNo = f.optInteger("conusStartNo");
    b.conusEndNo = f.optInteger("conusEndNo");
    b.salaryType = f.optInteger("salaryType");
    f.optText("countryId");
    f.optText("regionId");
    f.optText("districtId");
    // One failed read anywhere above drops the whole record rather than returning a partial
    // branch. That includes an hour text that is not a time, which readDuration marks as a
    // failure.
    if (!f.ok())
        return std::nullopt;
    return b;
}

Json Branch::toUpdateMap() const
{
    // Only the fields a branch edit can change are sent; code, name and the figures read for
    // display are left out.
    Json map = Json::object();
    map["id"] = optionalJson(id);
    map["openHour"] = durationJson(openHour);
    map["closedHour"] = durationJson(closedHour);
    map["pickupOpenHour"] = durationJson(pickupOpenHour);
    map["pickupClosedHour"] = durationJson(pickupClosedHour);
    map["isPickup"] = optionalJson(isPickup);
    map["visible"] = optionalJson(visible);
    map["isPackageAutoSelected"] = optionalJson(isPackageAutoSelected);
    map["isDelivery"] = optionalJson(isDelivery);
    map["minAmount"] = optionalJson(minAmount);
    return map;
}

QCoro::Task<MyResult> Branch::requestBranch(QString id)
{
    return Utils::get(QStringLiteral("branch"), Utils::query({ { "id", id } }));
}

QCoro::Task<MyResult> Branch::requestBranchInMemberId()
{
    return Utils::get(QStringLiteral("member/branch"));
}

QCoro::Task<MyResult> Branch::requestVisibledBranches()
{
    return Utils::get(QStringLiteral("visibledBranches"));
}

QCoro::Task<MyResult> Branch::requestUpdate() const
{
    return Utils::post(QStringLiteral("branch/update"), toUpdateMap());
}

std::optional<Branch> MyResult::dataToBranch() const
{
    return dataToRecord(Branch::fromJson, Branch());
}

std::optional<QList<Branch>> MyResult::dataToBranches() const
{
    return dataToList<Branch>(Branch::fromJson);
}
