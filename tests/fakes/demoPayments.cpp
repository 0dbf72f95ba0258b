/*
 * Fakes the payment services around the demo's sales on two backends. API routes create invoices
 * and card payments only for sales that DemoSales knows, keep the public cards list (listed,
 * deleted and added to), and answer the e-receipt profile look-ups. Web routes serve small HTML
 * pages whose button fetches a confirm route, and that route records the payment in DemoSales with
 * a per-service type number. So a sale counts as paid only after a page's button is pressed. Every
 * route captures this, so the object must outlive the backends' use of them.
 */
#include "fakes/demoPayments.h"
#include "fakes/demoText.h"

#include "core/buildSettings.h"
#include "fakes/demoSales.h"

#include <QDateTime>
#include <QRegularExpression>

using DemoText::text;

// Local time in ISO form with milliseconds, converted for the invoice JSON's date field.
static std::string now()
{
    return text(QDateTime::currentDateTime().toString(Qt::ISODateWithMs));
}

// A page with a "pay" button that reports the payment at confirmPath, then
// goes to the success address.
static QString payPage(const QString& title, const QString& confirmPath, const QString& successUrl)
{
    // %1 fills both the title and the heading. %2 and %3 sit inside single-quoted JavaScript
    // strings, so they must contain no quote. The browser navigates only after the confirm fetch
    // resolves, so the payment is recorded before the success address loads.
    return QStringLiteral("<!doctype html><html><head><meta charset=\"utf-8\"><title>%1</title></head>"
                          "<body style=\"font-family:sans-serif;text-align:center;padding-top:40px\"><h2>%1</h2>"
                          "<button id=\"pay\" style=\"font-size:24px\" onclick=\"fetch('%2').then(function(){location.href='%3';})\">Төлөх</button>"
                          "</body></html>")
        .arg(title, confirmPath, successUrl);
}

// Seeds two stored cards; only the first shows its issuer and neither is the default.
DemoPayments::DemoPayments(FakeBackend& api, FakeBackend& web, DemoSales& sales)
    : cards(Json::array({ card(QStringLiteral("card-1"), QStringLiteral("4111 11** **** 1111"), QStringLiteral("Хаан банк"), true),
          card(QStringLiteral("card-2"), QStringLiteral("5500 00** **** 0004"), QStringLiteral("Голомт банк"), false) }))
    , m_api(api)
    , m_web(web)
    , m_sales(sales)
{
    api.on("GET", QStringLiteral("socialpay/invoice/create/membersale"), [this](const FakeRequest& r) { return socialPayInvoice(r); });
    api.on("GET", QStringLiteral("pass/invoice/create/membersale"), [this](const FakeRequest& r) { return passPayInvoice(r); });
    api.on("GET", QStringLiteral("toki/invoice/create"), [this](const FakeRequest& r) { return tokiInvoice(r); });
    api.on("GET", QStringLiteral("qpay/cards"), [this](const FakeRequest&) { return FakeResponse::envelope(cards); });
    api.on("POST", QStringLiteral("qpay/card/register"), [this](const FakeRequest&) { return registerCard(); });
    api.on("GET", QStringLiteral("qpay/wallet/payment"), [this](const FakeRequest& r) { return payByCard(r); });
    api.on("DELETE", QStringLiteral("qpay/card/delete"), [this](const FakeRequest& r) { return deleteCard(r); });
    api.on("GET", QStringLiteral("ebarimt/getprofile"), [this](const FakeRequest& r) { return profile(r); });
    // profileValue reads no member state, so this handler captures nothing.
    api.on("GET", QStringLiteral("ebarimt/getprofile/value"), [](const FakeRequest& r) { return profileValue(r); });
    api.on("POST", QStringLiteral("ebarimt/approveQr"), [](const FakeRequest& r) {
        const std::optional<Json> body = r.json();
        // Only a JSON object whose customerNo equals the demo login name is approved; a missing or
        // non-object body, or any other customerNo, gets the failure envelope.
        const bool known = body && body->is_object() && body->value("customerNo", std::string()) == text(demoLoginName);
        return known ? FakeResponse::envelope() : FakeResponse::failure(QStringLiteral("И-баримт баталгаажсангүй"));
    });

    // The confirm link forwards the pay page's query unchanged, so the memberSaleId and amount
    // from the invoice's redirect URL reach confirm(). The path is relative, so the fetch returns
    // to the web backend that served the page.
    web.on("GET", QStringLiteral("socialpay/pay"), [](const FakeRequest& r) {
        return page(payPage(QStringLiteral("SocialPay"), QStringLiteral("/socialpay/confirm?") + r.query,
            QStringLiteral("https://") + BuildSettings::instance().apiHost + QStringLiteral("/socialpay/success")));
    });
    // The number is the service type handed to DemoSales::payByService; the card pay page passes
    // its own.
    web.on("GET", QStringLiteral("socialpay/confirm"), [this](const FakeRequest& r) { return confirm(r, 13); });
    web.on("GET", QStringLiteral("qpay/card/pay"), [](const FakeRequest& r) {
        return page(payPage(QStringLiteral("QPay"), QStringLiteral("/qpay/card/confirm?") + r.query,
            QStringLiteral("http://") + BuildSettings::instance().webHost + QStringLiteral("/qpay/paymentSuccess")));
    });
    web.on("GET", QStringLiteral("qpay/card/confirm"), [this](const FakeRequest& r) { return confirm(r, 18); });
    // The registration button fetches the add route with no query, so each press adds exactly one
    // new card.
    web.on("GET", QStringLiteral("qpay/card/register"), [](const FakeRequest&) {
        return page(payPage(QStringLiteral("QPay карт холбох"), QStringLiteral("/qpay/card/add"),
            QStringLiteral("http://") + BuildSettings::instance().cardSuccessHost + QStringLiteral("/cardsuccess")));
    });
    web.on("GET", QStringLiteral("qpay/card/add"), [this](const FakeRequest&) { return addCard(); });
}

// Builds one entry in the card-list reply's shape. Only the id, masked number, issuer and issuer
// visibility vary; every other field is fixed, for example the type is always VISA and no logos
// are given.
Json DemoPayments::card(const QString& id, const QString& number, const QString& issuer, bool issuerShow)
{
    return Json { { "card_id", text(id) }, { "card_number", text(number) }, { "card_type", "VISA" }, { "card_issuer", text(issuer) },
        { "is_default", false }, { "card_type_show", true }, { "card_type_logo", "" }, { "card_issuer_show", issuerShow },
        { "card_issuer_logo", "" }, { "pan_text_color", "#FFFFFF" }, { "card_face_id", "" }, { "card_face", "" } };
}

FakeResponse DemoPayments::page(const QString& html)
{
    FakeResponse response;
    response.body = html.toUtf8();
    response.contentType = "text/html; charset=utf-8";
    return response;
}

FakeResponse DemoPayments::socialPayInvoice(const FakeRequest& request) const
{
    const QString saleId = request.queryValue(QStringLiteral("memberSaleId"));
    if (m_sales.sale(saleId).is_null())
        return FakeResponse::failure(QStringLiteral("Захиалга олдсонгүй"));
    const std::string url = text(m_web.baseUrl() + QStringLiteral("socialpay/pay?") + request.query);
    return FakeResponse::envelope(Json { { "id", "sp-" + text(saleId) }, { "memberSaleId", text(saleId) }, { "date", now() },
        { "status", 0 }, { "type", 0 }, { "amount", request.queryValue(QStringLiteral("amount")).toDouble() }, { "paidAmount", 0.0 },
        { "redirectUrl", url }, { "qrLink", "socialpay-payment://key=sp-" + text(saleId) }, { "message", "" } });
}

// Same check and fields as the first invoice, with "pp-" and "PP" prefixes; no web page is linked,
// so nothing here leads to confirm().
FakeResponse DemoPayments::passPayInvoice(const FakeRequest& request) const
{
    const QString saleId = request.queryValue(QStringLiteral("memberSaleId"));
    if (m_sales.sale(saleId).is_null())
        return FakeResponse::failure(QStringLiteral("Захиалга олдсонгүй"));
    return FakeResponse::envelope(Json { { "id", "pp-" + text(saleId) }, { "memberSaleId", text(saleId) }, { "date", now() },
        { "status", 0 }, { "amount", request.queryValue(QStringLiteral("amount")).toDouble() }, { "paidAmount", 0.0 },
        { "orderId", "PP" + text(saleId) }, { "orderUrl", "https://pass.example/order/PP" + text(saleId) } });
}

// Same pattern with the "tk-" prefix; the deep link and QR text are built from the sale id alone.
FakeResponse DemoPayments::tokiInvoice(const FakeRequest& request) const
{
    const QString saleId = request.queryValue(QStringLiteral("memberSaleId"));
    if (m_sales.sale(saleId).is_null())
        return FakeResponse::failure(QStringLiteral("Захиалга олдсонгүй"));
    return FakeResponse::envelope(Json { { "id", "tk-" + text(saleId) }, { "memberSaleId", text(saleId) }, { "date", now() },
        { "status", 0 }, { "amount", request.queryValue(QStringLiteral("amount")).toDouble() }, { "paidAmount", 0.0 },
        { "deeplink", "toki.mn/pay/" + text(saleId) }, { "qrText", "toki:" + text(saleId) } });
}

// The request id is always the same; the redirect opens the registration page, whose button adds a
// card.
FakeResponse DemoPayments::registerCard() const
{
    return FakeResponse::envelope(
        Json { { "request_id", "reg-1" }, { "redirect_url", text(m_web.baseUrl() + QStringLiteral("qpay/card/register")) } });
}

// The redirect carries the full query to the card pay page, whose button confirms the sale with
// its own service type.
FakeResponse DemoPayments::payByCard(const FakeRequest& request) const
{
    if (m_sales.sale(request.queryValue(QStringLiteral("memberSaleId"))).is_null())
        return FakeResponse::failure(QStringLiteral("Захиалга олдсонгүй"));
    return FakeResponse::envelope(Json { { "object_type", "MEMBER_SALE" }, { "object_id", text(request.queryValue(QStringLiteral("memberSaleId"))) },
        { "redirect_url", text(m_web.baseUrl() + QStringLiteral("qpay/card/pay?") + request.query) }, { "message", "" } });
}

// Removes the first card whose card_id matches and returns right after the erase, so the
// invalidated iterator is never used again. A missing or unknown cardId gets a failure.
FakeResponse DemoPayments::deleteCard(const FakeRequest& request)
{
    const std::string id = text(request.queryValue(QStringLiteral("cardId")));
    for (auto it = cards.begin(); it != cards.end(); ++it) {
        if (it->value("card_id", std::string()) == id) {
            cards.erase(it);
            return FakeResponse::envelope();
        }
    }
    return FakeResponse::failure(QStringLiteral("Карт олдсонгүй"));
}

// The automatic registration finds the citizen code's profile, as the tax
// system's look-up does: the demo's login number has one, and the member
// keeps it.
FakeResponse DemoPayments::profile(const FakeRequest& request) const
{
    // The format check comes first: "1234567" gets citizenCodeRefusal, "87654321" gets
    // profileRefusal, and only "12345678" succeeds. [0-9] accepts ASCII digits only.
    static const QRegularExpression citizenCode(QStringLiteral("^[0-9]{8}$"));
    const QString code = request.queryValue(QStringLiteral("customerNo"));
    if (!citizenCode.match(code).hasMatch())
        return FakeResponse::failure(citizenCodeRefusal);
    if (code != demoLogin)
        return FakeResponse::failure(profileRefusal);
    // The callback is optional and runs only on success, before the reply, with the request so it
    // can tell which member asked.
    if (registered)
        registered(request, code);
    return FakeResponse::envelope();
}

FakeResponse DemoPayments::profileValue(const FakeRequest& request)
{
    // Either the demo phone or the demo login finds the profile, and the reply is always the same
    // account.
    const bool found = request.queryValue(QStringLiteral("phoneNum")) == demoPhone || request.queryValue(QStringLiteral("customerNo")) == demoLogin;
    if (!found)
        return FakeResponse::failure(profileRefusal);
    return FakeResponse::envelope(Json { { "loginName", text(demoLoginName) }, { "email", text(demoEmail) } });
}

FakeResponse DemoPayments::confirm(const FakeRequest& request, qint64 type)
{
    // Takes the sale id and amount straight from the query without looking the sale up (amount 0
    // if absent), and always answers success.
    m_sales.payByService(request.queryValue(QStringLiteral("memberSaleId")), request.queryValue(QStringLiteral("amount")).toDouble(), type);
    return FakeResponse::envelope();
}

FakeResponse DemoPayments::addCard()
{
    // m_next is incremented first, so the first added card is card-new-1 with a number ending
    // 0001; the width-2 padding gives "01", and the field grows to three digits at 100.
    ++m_next;
    cards.push_back(card(QStringLiteral("card-new-%1").arg(m_next), QStringLiteral("6200 00** **** 00%1").arg(m_next, 2, 10, QChar(u'0')),
        QStringLiteral("ХХБанк"), true));
    return FakeResponse::envelope();
}
