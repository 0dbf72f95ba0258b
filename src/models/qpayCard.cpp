/*
 * Reads the member's stored QPay cards and sends the card requests: listing them, paying an order
 * with one card and deleting one. Each request returns a MyResult, and dataToQpayCards turns a
 * card list reply into QpayCard values through fromJson.
 */
#include "models/qpayCard.h"

#include "core/jsonFields.h"
#include "core/utils.h"

std::optional<QpayCard> QpayCard::fromJson(const Json& json)
{
    JsonFields f(json);
    QpayCard card;
    card.cardId = f.text("card_id");
    card.cardNumber = f.text("card_number");
    // Keys that QpayCard does not keep, such as this one, are read only for their effect on
    // f.ok().
    f.optText("card_type");
    card.cardIssuer = f.text("card_issuer");
    f.optBoolean("is_default");
    f.optBoolean("card_type_show");
    f.optText("card_type_logo");
    // Unlike the other flags, card_issuer_show is read with boolean rather than optBoolean, and
    // its value is kept.
    card.cardIssuerShow = f.boolean("card_issuer_show");
    card.cardIssuerLogo = f.text("card_issuer_logo");
    f.optText("pan_text_color");
    f.optText("card_face_id");
    card.cardFace = f.text("card_face");
    if (!f.ok())
        return std::nullopt;
    return card;
}

QCoro::Task<MyResult> QpayCard::request()
{
    return Utils::get(QStringLiteral("qpay/cards"));
}

QCoro::Task<MyResult> QpayCard::pay(QString memberSaleId, QString cardId, double amount)
{
    // The order id, the amount and the chosen card all travel in the query string of a GET.
    return Utils::get(QStringLiteral("qpay/wallet/payment"),
        Utils::query({ { "memberSaleId", memberSaleId }, { "amount", JsonText::numberText(amount) }, { "cardId", cardId } }));
}

QCoro::Task<MyResult> QpayCard::requestDelete(QString cardId)
{
    // Deletion uses an HTTP DELETE with the card id in the query.
    return Utils::del(QStringLiteral("qpay/card/delete"), Utils::query({ { "cardId", cardId } }));
}

std::optional<QList<QpayCard>> MyResult::dataToQpayCards() const
{
    return dataToList<QpayCard>(QpayCard::fromJson);
}
