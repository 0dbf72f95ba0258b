/*
 * Parses e-receipt records from JSON and writes a list of them back as an array. The array goes in
 * the send-e-receipt mail body.
 */
#include "models/memberSalePosApi.h"

#include "core/jsonFields.h"
#include "models/jsonValue.h"

std::optional<MemberSalePosApi> MemberSalePosApi::fromJson(const Json& json)
{
    JsonFields f(json);
    MemberSalePosApi record;
    f.optText("merchantId");
    record.amount = f.text("amount");
    record.lottery = f.text("lottery");
    record.qrData = f.text("qrData");
    record.billType = f.text("billType");
    record.customerNo = f.text("customerNo");
    record.customerName = f.text("customerName");
    record.billId = f.text("billId");
    // success is read with the plain boolean reader, unlike the optional fields around it.
    record.success = f.boolean("success");
    if (!f.ok())
        return std::nullopt;
    return record;
}

Json MemberSalePosApi::toMapItems(const QList<MemberSalePosApi>& records)
{
    Json array = Json::array();
    // billType, customerNo and customerName are not sent. registerNo and isReturned are sent
    // although fromJson never sets them, so parsed records carry their defaults.
    for (const MemberSalePosApi& record : records) {
        Json map = Json::object();
        map["lottery"] = textJson(record.lottery);
        map["billId"] = textJson(record.billId);
        map["amount"] = textJson(record.amount);
        map["qrData"] = textJson(record.qrData);
        map["success"] = record.success;
        map["registerNo"] = textJson(record.registerNo);
        map["isReturned"] = record.isReturned;
        array.push_back(std::move(map));
    }
    return array;
}
