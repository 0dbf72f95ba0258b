/*
 * Parses the member's vouchers and maps a status code to its translation key. It also sends the
 * requests that put a voucher on an order by promo code and take it off again by sale id.
 */
#include "models/voucher.h"

#include "core/jsonFields.h"
#include "core/myResult.h"
#include "core/utils.h"

std::optional<Voucher> Voucher::fromJson(const Json& json)
{
    JsonFields f(json);
    Voucher voucher;
    // These keys are read only so that f.ok() takes them into account; their values are not kept,
    // and date and endDate are marked required.
    f.optText("id");
    f.optText("masterId");
    f.optText("branchId");
    f.optText("phone");
    f.optText("promoCode");
    f.optDateTime("date", JsonFields::required);
    f.optDateTime("endDate", JsonFields::required);
    f.optReal("percent");
    voucher.status = f.integer("status");
    voucher.imageUrl = f.text("imageUrl");
    if (!f.ok())
        return std::nullopt;
    return voucher;
}

QString Voucher::statusKey(qint64 status)
{
    // Codes 0 to 3 map in order to active, locked, used and expired; any other code, such as 4 or
    // -1, gives "none".
    switch (status) {
    case 0: return QStringLiteral("active");
    case 1: return QStringLiteral("locked");
    case 2: return QStringLiteral("used");
    case 3: return QStringLiteral("expired");
    default: return QStringLiteral("none");
    }
}

std::optional<QList<Voucher>> MyResult::dataToVouchers() const
{
    return dataToList<Voucher>(Voucher::fromJson);
}

QCoro::Task<MyResult> Voucher::requestUse(QString promoCode, QString memberSaleId)
{
    return Utils::get(QStringLiteral("member/sale/voucher/use"), Utils::query({ { "promoCode", promoCode }, { "memberSaleId", memberSaleId } }));
}

QCoro::Task<MyResult> Voucher::requestReturn(QString memberSaleId)
{
    return Utils::get(QStringLiteral("member/sale/voucher/return"), Utils::query({ { "memberSaleId", memberSaleId } }));
}
