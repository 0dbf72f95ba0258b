#include "core/myResult.h"

#include "core/appVersion.h"
#include "core/jsonFields.h"
#include "models/customNotification.h"
#include "models/employee.h"
#include "models/employeePosition.h"
#include "models/member.h"
#include "models/myImage.h"
#include "models/branch.h"
#include "models/giftcard.h"
#include "models/memberSale.h"
#include "models/qpayCard.h"
#include "models/repeatPurchase.h"
#include "models/restaurantMenu.h"
#include "models/voucher.h"
#include "models/walletHistory.h"

MyResult::MyResult(bool status, int code, QString message, std::optional<Json> data)
    : status(status)
    , code(code)
    , message(std::move(message))
    , data(std::move(data))
{
}

std::optional<MyResult> MyResult::fromJson(const Json& map)
{
    JsonFields f(map);
    const std::optional<bool> status = f.optBoolean("status", JsonFields::required);
    f.optText("error");
    const QString message = f.text("message");
    if (!f.ok())
        return std::nullopt;
    std::optional<Json> data;
    if (const Json& value = f.value("data"); !value.is_null())
        data = value;
    return MyResult(*status, 200, message, std::move(data));
}

std::optional<MyResult> MyResult::fromJson(Json&& map)
{
    Json data;
    if (map.is_object()) {
        if (const auto it = map.find("data"); it != map.end())
            data = std::exchange(*it, nullptr);
    }
    std::optional<MyResult> result = fromJson(std::as_const(map));
    if (result && !data.is_null())
        result->data = std::move(data);
    return result;
}

MyResult MyResult::error(const QString& message)
{
    return MyResult(false, 0, message);
}

MyResult MyResult::success(std::optional<Json> data)
{
    return MyResult(true, 200, QString(), std::move(data));
}

std::optional<Member> MyResult::dataToMember() const
{
    return dataToRecord(Member::fromJson, Member());
}

std::optional<MyImage> MyResult::dataToMyImage() const
{
    return dataToRecord(MyImage::fromJson, MyImage());
}

std::optional<Branch> MyResult::dataToBranch() const
{
    return dataToRecord(Branch::fromJson, Branch());
}

std::optional<QList<Branch>> MyResult::dataToBranches() const
{
    return dataToList<Branch>(Branch::fromJson);
}

std::optional<MemberSale> MyResult::dataToMemberSale() const
{
    return dataToRecord(MemberSale::fromJson, MemberSale());
}

std::optional<QList<MemberSale>> MyResult::dataToMemberSales() const
{
    return dataToList<MemberSale>(MemberSale::fromJson);
}

std::optional<RestaurantMenu> MyResult::dataToRestaurantMenu() const
{
    return dataToRecord(RestaurantMenu::fromJson, RestaurantMenu());
}

std::optional<QList<RepeatPurchase>> MyResult::dataToRepeatPurchase() const
{
    return dataToList<RepeatPurchase>(RepeatPurchase::fromJson);
}

std::optional<QList<QpayCard>> MyResult::dataToQpayCards() const
{
    return dataToList<QpayCard>(QpayCard::fromJson);
}

std::optional<QList<Voucher>> MyResult::dataToVouchers() const
{
    return dataToList<Voucher>(Voucher::fromJson);
}

std::optional<QList<Giftcard>> MyResult::dataToGiftCards() const
{
    return dataToList<Giftcard>(Giftcard::fromJson);
}

std::optional<QList<WalletHistory>> MyResult::dataToWalletHistory() const
{
    return dataToList<WalletHistory>(WalletHistory::fromJson);
}

std::optional<QList<AppVersion>> MyResult::dataToAppVersions() const
{
    return dataToList<AppVersion>(AppVersion::fromJson);
}

std::optional<QList<CustomNotification>> MyResult::dataToNotifications() const
{
    return dataToList<CustomNotification>(CustomNotification::fromJson);
}

std::optional<QList<Employee>> MyResult::dataToEmployees() const
{
    return dataToList<Employee>(Employee::fromJson);
}

std::optional<QList<EmployeePosition>> MyResult::dataToEmployeePositions() const
{
    return dataToList<EmployeePosition>(EmployeePosition::fromJson);
}
