/*
 * Reads the member's gift cards, asks for a voucher built on today's local date, and pays a sale
 * with a promo code.
 */
#include "models/giftcard.h"

#include "core/dateFormat.h"
#include "core/jsonFields.h"
#include "core/utils.h"
#include "platform/clock.h"

std::optional<Giftcard> Giftcard::fromJson(const Json& json)
{
    JsonFields f(json);
    Giftcard card;
    f.optText("id");
    f.optText("masterId");
    f.optText("branchId");
    // Both dates are read as required and must read cleanly, but their values are not kept.
    f.optDateTime("date", JsonFields::required);
    f.optDateTime("endDate", JsonFields::required);
    f.optText("phone");
    card.promoCode = f.text("promoCode");
    f.optText("qr");
    card.amount = f.real("amount");
    card.status = f.integer("status");
    card.imageUrl = f.text("imageUrl");
    if (!f.ok())
        return std::nullopt;
    return card;
}

std::optional<QList<Giftcard>> MyResult::dataToGiftCards() const
{
    return dataToList<Giftcard>(Giftcard::fromJson);
}

// Today's hours of the discount right, as local ISO texts without a zone.
static Json voucherCreateMap(QDate today)
{
    static const DateFormat isoLocal(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz"));
    Json map = Json::object();
    // The day comes from the clock's local date and the texts carry no offset, so the hours go out
    // exactly as 10:00 and 18:00.
    map["date"] = JsonText::toStd(isoLocal.format(QDateTime(today, QTime(10, 0))));
    map["endDate"] = JsonText::toStd(isoLocal.format(QDateTime(today, QTime(18, 0))));
    map["percent"] = 23;
    return map;
}

QCoro::Task<MyResult> Giftcard::requestVoucherCreate()
{
    return Utils::post(QStringLiteral("member/voucher"), voucherCreateMap(Clock::instance().now().toLocalTime().date()));
}

QCoro::Task<MyResult> Giftcard::requestUse(QString promoCode, QString memberSaleId)
{
    return Utils::get(QStringLiteral("member/sale/giftcard/use"),
        Utils::query({ { "promoCode", promoCode }, { "memberSaleId", memberSaleId }, { "qr", QString() } }));
}
