/*
 * Keeps orders in memory keyed by id and answers the sale endpoints registered in the constructor.
 * Every change runs through `changed`, which uses `recompute` to derive `price`, `pricePay` and
 * `pricePaid` from the lines, voucher and payments. `recompute` also sets the status, and
 * `changed` then pushes "OnPaymentChanged" to the order's hub group. Only pending or under-payment
 * orders accept lines, payments, vouchers or cancellation. All payment routes (`pay`, the local
 * service's card payment, the gift card, `payByService`) meet in `addPayment`. `m_next` is shared
 * by sale and payment ids, so the two interleave.
 */
#include "fakes/demoSales.h"
#include "fakes/demoText.h"

#include "core/enums.h"
#include "fakes/demoMenu.h"
#include "fakes/fakeHub.h"
#include "fakes/fakeLocalService.h"

#include <QDateTime>

using DemoText::text;

static const QString saleHub = QStringLiteral("paymentHub");
static constexpr qint64 walletPayment = 15;


// A missing key or a non-numeric value reads as 0.
static double real(const Json& object, const char* key)
{
    const auto value = object.find(key);
    return value != object.end() && value->is_number() ? value->get<double>() : 0.0;
}

// An order without an id gives an empty string, which no stored order's key matches unless one was
// stored that way.
static QString idOf(const Json& sale)
{
    return QString::fromStdString(sale.value("id", std::string()));
}

Json DemoSales::paymentMethod(qint64 type, const char* name) const
{
    // Each method's picture number is offset by its type: type 12 gets picture `pictureOfMethod` +
    // 12.
    const std::string picture = DemoMenu::pictureUrl(m_api.baseUrl(), pictureOfMethod + int(type)).toStdString();
    return Json { { "id", "pm" + std::to_string(type) }, { "paymentType", type }, { "name", name }, { "imgUrl", picture }, { "note", "" } };
}

// Only these two statuses count as open. Paid, cancelled and every other status freeze the order
// against the changing handlers.
static bool isOpen(const Json& sale)
{
    const int status = sale.value("orderStatus", 0);
    return status == wireIndex(OrderStatus::pending) || status == wireIndex(OrderStatus::underPayment);
}

DemoSales::DemoSales(FakeBackend& api, FakeHub* hub, FakeLocalService* localService)
    : m_api(api)
    , m_hub(hub)
{
    // Must be filled before `newSale` runs, because each new order copies this list.
    paymentMethods = Json::array({ paymentMethod(10, "Бэлэн мөнгө"), paymentMethod(11, "Карт"), paymentMethod(12, "QPay"),
        paymentMethod(17, "Хөнгөлөлтийн эрх"), paymentMethod(14, "Бэлгийн карт"), paymentMethod(15, "Хэтэвч") });
    // `newSale` numbers this order 7000001, and the next line replaces that with `unpaidNo` so the
    // demo can look it up by a fixed number. Its two lines at 14500 make a price of 29000 with
    // nothing paid, so it stays pending.
    Json unpaid = newSale(Json { { "branchId", "5b2f0c1e9a8d4f3b8c7e6d5a4b3c2d1e" }, { "orderType", 1 }, { "tableNo", "12" },
        { "items", Json::array({ Json { { "productId", "demo-1" }, { "itemName", "Цуйван" }, { "price", 14500.0 },
                       { "discountPercent", 0.0 }, { "discountedPrice", 14500.0 }, { "qty", 2.0 }, { "toTake", false } } }) } });
    unpaid["no"] = unpaidNo.toLongLong();
    m_sales.insert(idOf(unpaid), unpaid);

    api.on("POST", QStringLiteral("member/sale/create"), [this](const FakeRequest& r) { return create(r); });
    api.on("POST", QStringLiteral("member/sale/add/items"), [this](const FakeRequest& r) { return addItems(r); });
    // In front of an earlier look-up, which otherOrders may hand on to.
    api.replace("GET", QStringLiteral("member/sale/get"), [this](const FakeRequest& r) { return get(r); });
    api.on("POST", QStringLiteral("member/sale/pay"), [this](const FakeRequest& r) { return pay(r); });
    api.on("GET", QStringLiteral("member/sale/cancel"), [this](const FakeRequest& r) { return cancel(r); });
    api.on("GET", QStringLiteral("member/sale/payment/return"), [this](const FakeRequest& r) { return returnPayment(r); });
    api.on("GET", QStringLiteral("member/sale/voucher/use"), [this](const FakeRequest& r) { return useVoucher(r); });
    api.on("GET", QStringLiteral("member/sale/voucher/return"), [this](const FakeRequest& r) { return returnVoucher(r); });
    api.on("GET", QStringLiteral("member/sale/giftcard/use"), [this](const FakeRequest& r) { return useGiftCard(r); });
    api.on("GET", QStringLiteral("branch/member/pin/verify"), [this](const FakeRequest& r) { return verifyPin(r); });
    api.on("GET", QStringLiteral("qpay/invoice/create/membersale"), [this](const FakeRequest& r) { return createQpayInvoice(r); });
    api.on("POST", QStringLiteral("member/sale/update/ebarimt/info"), [this](const FakeRequest& r) { return updateEbarimt(r); });
    if (localService)
        localService->onPay = [this](const FakeRequest& r) { return payByCard(r); };
}

Json DemoSales::newSale(const Json& body)
{
    // Incremented first, so the first order is "demo-sale-1" with no 7000001. Payments share the
    // counter: after one payment ("pay-2"), the next order is "demo-sale-3", no 7000003.
    ++m_next;
    Json sale = body;
    sale["id"] = "demo-sale-" + std::to_string(m_next);
    sale["no"] = 7000000 + m_next;
    sale["date"] = text(QDateTime::currentDateTime().toString(Qt::ISODateWithMs));
    sale["voucherPercent"] = 0.0;
    sale["orderStatus"] = wireIndex(OrderStatus::pending);
    sale["isPrint"] = false;
    sale["paymentMethods"] = paymentMethods;
    sale["payments"] = Json::array();
    sale["posapis"] = Json::array();
    if (!sale.contains("arrivalTime") || sale["arrivalTime"].is_null())
        sale["arrivalTime"] = "00:00:00";
    // The body's lines are cleared and re-added through `takeLines`, so they get this order's line
    // ids, sale id and pending status.
    sale["items"] = Json::array();
    takeLines(sale, body["items"]);
    recompute(sale);
    return sale;
}

// The lines as the order keeps them: each with an id of its own, its
// product's name and picture, pending.
void DemoSales::takeLines(Json& sale, const Json& lines)
{
    // Each line is copied, so the caller's lines are never changed.
    for (Json line : lines) {
        // Without `productOf`, or when it returns no object, the line keeps the name and picture
        // it was sent with. With a product, missing product keys write empty strings.
        const Json product = productOf ? productOf(line.value("productId", std::string())) : Json();
        if (product.is_object())
            for (const auto& [key, from] : { std::pair { "itemName", "name" }, { "imageUrl", "imageUrl" }, { "categoryId", "categoryId" } })
                line[key] = product.value(from, std::string());
        // Numbering continues from the lines already present: an order with one line that is given
        // two more gets "-line-2" and "-line-3".
        line["id"] = idOf(sale).toStdString() + "-line-" + std::to_string(sale["items"].size() + 1);
        line["memberSaleId"] = sale["id"];
        line["priceTotal"] = real(line, "discountedPrice") * real(line, "qty");
        line["orderStatus"] = wireIndex(OrderStatus::pending);
        sale["items"].push_back(line);
    }
}

// Linear search in key order. The first match wins, and no match gives an empty id.
QString DemoSales::idOfNo(qint64 no) const
{
    for (auto it = m_sales.begin(); it != m_sales.end(); ++it) {
        if (it->value("no", qint64(0)) == no)
            return it.key();
    }
    return QString();
}

// Points into the stored order, so edits through it change the store directly.
Json* DemoSales::find(const QString& id)
{
    auto it = m_sales.find(id);
    return it == m_sales.end() ? nullptr : &*it;
}

void DemoSales::recompute(Json& sale)
{
    double price = 0.0;
    for (const Json& line : sale["items"])
        price += real(line, "discountedPrice") * real(line, "qty");
    double paid = 0.0;
    for (const Json& payment : sale["payments"])
        paid += real(payment, "price");
    // The voucher takes its percent off the line total: 29000 with 10% gives a `pricePay` of
    // 26100.
    const double pricePay = price * (100.0 - real(sale, "voucherPercent")) / 100.0;
    sale["price"] = price;
    sale["pricePay"] = pricePay;
    sale["pricePaid"] = paid;
    // Prices are refreshed for every order, but the status moves only while the order is open. A
    // cancelled or paid order keeps its status.
    if (!isOpen(sale))
        return;
    // Covering the price marks the order paid and printable, and replaces any receipt with a
    // single new one. Otherwise the status falls back to under payment, or to pending once no
    // money is left. Returning every payment therefore reopens an order as pending.
    if (paid >= pricePay) {
        sale["orderStatus"] = wireIndex(OrderStatus::paid);
        sale["isPrint"] = true;
        sale["posapis"] = Json::array({ receiptOf(sale) });
    } else
        sale["orderStatus"] = wireIndex(paid > 0 ? OrderStatus::underPayment : OrderStatus::pending);
}

Json DemoSales::receiptOf(const Json& sale)
{
    // Bill type 1 (the default) gets a lottery number and no customer. Any other type carries the
    // customer number and name saved by `updateEbarimt`.
    const qint64 billType = sale.value("posApiBillType", qint64(1));
    const bool citizen = billType == 1;
    const std::string no = std::to_string(sale.value("no", qint64(0)));
    return Json { { "amount", DemoText::receiptAmount(sale.value("pricePaid", 0.0)) },
        { "lottery", citizen ? "AB 12345678" : "" }, { "qrData", "1234567890" + no + "0987654321" },
        { "billType", std::to_string(billType) }, { "customerNo", citizen ? "" : sale.value("posApiCustomerNo", std::string()) },
        { "customerName", citizen ? "" : sale.value("posApiCustomerName", std::string()) }, { "billId", "0300" + no },
        { "success", true } };
}

void DemoSales::changed(Json& sale)
{
    // Recompute comes first so that the hub's listeners, when they fetch the order, see the new
    // prices and status.
    recompute(sale);
    if (m_hub)
        m_hub->push(saleHub, idOf(sale), QStringLiteral("OnPaymentChanged"), Json::array({ sale["id"] }));
}

FakeResponse DemoSales::create(const FakeRequest& request)
{
    const std::optional<Json> body = request.json();
    // A missing, non-object or empty-lined body is refused before any id or number is used up.
    if (!body || !body->is_object() || !body->contains("items") || !body->at("items").is_array() || body->at("items").empty())
        return FakeResponse::failure(QStringLiteral("Захиалгын бараа хоосон байна"));
    Json sale = newSale(*body);
    m_sales.insert(idOf(sale), sale);
    // Prepended, so `created()` lists the newest first for the staff history's first page.
    m_created.prepend(idOf(sale));
    return FakeResponse::envelope(sale);
}

FakeResponse DemoSales::addItems(const FakeRequest& request)
{
    Json* sale = find(request.queryValue(QStringLiteral("saleId")));
    const std::optional<Json> lines = request.json();
    // The closed-order refusal is checked before the body, so it wins even when the body is also
    // bad.
    if (!sale || !isOpen(*sale))
        return FakeResponse::failure(QStringLiteral("Захиалгад бараа нэмэх боломжгүй"));
    if (!lines || !lines->is_array() || lines->empty())
        return FakeResponse::failure(QStringLiteral("Захиалгын бараа хоосон байна"));
    takeLines(*sale, *lines);
    changed(*sale);
    return FakeResponse::envelope(*sale);
}

FakeResponse DemoSales::get(const FakeRequest& request) const
{
    const QString no = request.queryValue(QStringLiteral("no"));
    // A `no` parameter takes precedence over `id`. An unknown order falls through to `otherOrders`
    // when one is set.
    const QString id = no.isEmpty() ? request.queryValue(QStringLiteral("id")) : idOfNo(no.toLongLong());
    if (m_sales.contains(id))
        return FakeResponse::envelope(m_sales.value(id));
    return otherOrders ? otherOrders(request) : FakeResponse::failure(QStringLiteral("Захиалга олдсонгүй"));
}

FakeResponse DemoSales::addPayment(const QString& saleId, double price, qint64 type, const QString& typeName)
{
    Json* sale = find(saleId);
    if (!sale || !isOpen(*sale))
        return FakeResponse::failure(QStringLiteral("Захиалга төлөх боломжгүй"));
    // The amount must lie between 0 and what is still due. With 26100 due and 10000 paid, at most
    // 16100 is accepted.
    if (price < 0 || price > real(*sale, "pricePay") - real(*sale, "pricePaid"))
        return FakeResponse::failure(QStringLiteral("Төлөх дүнгээс их байна"));
    // The wallet is debited before the payment is recorded, so a short balance records nothing.
    // Only type 15 touches the wallet, and only when `debitWallet` is set.
    if (type == walletPayment && debitWallet && !debitWallet(price))
        return FakeResponse::failure(walletShortText);
    // The date is offset by `m_next` seconds, so payments made in the same second still sort in
    // the order they were added.
    Json payment { { "id", "pay-" + std::to_string(++m_next) }, { "memberSaleId", text(saleId) }, { "branchId", (*sale)["branchId"] },
        { "memberSaleNo", (*sale)["no"] }, { "price", price },
        { "date", text(QDateTime::currentDateTime().addSecs(m_next).toString(Qt::ISODateWithMs)) }, { "paymentType", type },
        { "paymentStatus", 0 }, { "paymentTypeName", text(typeName) } };
    (*sale)["payments"].push_back(payment);
    changed(*sale);
    return FakeResponse::envelope(nullptr, true, QStringLiteral("Төлбөр төлөгдлөө"));
}

// A type missing from `paymentMethods` gives an empty name.
QString DemoSales::methodName(qint64 type) const
{
    for (const Json& method : paymentMethods) {
        if (method.value("paymentType", qint64(0)) == type)
            return QString::fromStdString(method.value("name", std::string()));
    }
    return QString();
}

FakeResponse DemoSales::pay(const FakeRequest& request)
{
    const std::optional<Json> body = request.json();
    const Json price = body && body->is_object() ? body->value("price", Json()) : Json();
    const Json type = body && body->is_object() ? body->value("paymentType", Json()) : Json();
    // The price may be any number, but the type must be an integer. A missing `memberSaleId`
    // becomes an empty id that `addPayment` does not find.
    if (!price.is_number() || !type.is_number_integer())
        return FakeResponse::failure(QStringLiteral("Төлбөрийн мэдээлэл буруу"));
    return addPayment(QString::fromStdString(body->value("memberSaleId", std::string())), price.get<double>(), type.get<qint64>(),
        methodName(type.get<qint64>()));
}

FakeResponse DemoSales::payByCard(const FakeRequest& request)
{
    bool number = false;
    // The local service sends the amount and the order id as headers. The payment is always
    // recorded as type 11 (card).
    const double amount = QString::fromUtf8(request.header("amount")).toDouble(&number);
    if (!number)
        return FakeResponse::failure(QStringLiteral("Дүн буруу"));
    return addPayment(QString::fromUtf8(request.header("memberSaleId")), amount, 11, methodName(11));
}

FakeResponse DemoSales::cancel(const FakeRequest& request)
{
    Json* sale = find(request.queryValue(QStringLiteral("id")));
    if (!sale || !isOpen(*sale))
        return FakeResponse::failure(QStringLiteral("Захиалгыг цуцлах боломжгүй"));
    // Even one payment blocks cancelling. The payments must be returned first.
    if (!(*sale)["payments"].empty())
        return FakeResponse::failure(partPaidRefusal);
    (*sale)["orderStatus"] = wireIndex(OrderStatus::canceled);
    // The order is no longer open, so `recompute` only refreshes prices and leaves "canceled" in
    // place.
    changed(*sale);
    return FakeResponse::envelope();
}

FakeResponse DemoSales::returnPayment(const FakeRequest& request)
{
    Json* sale = find(request.queryValue(QStringLiteral("saleId")));
    const std::string id = text(request.queryValue(QStringLiteral("id")));
    if (!sale || !isOpen(*sale))
        return FakeResponse::failure(QStringLiteral("Төлбөр буцаах боломжгүй"));
    Json& payments = (*sale)["payments"];
    for (auto it = payments.begin(); it != payments.end(); ++it) {
        if (it->value("id", std::string()) == id) {
            // The wallet is credited before the payment is erased, while its price can still be
            // read.
            if (it->value("paymentType", qint64(0)) == walletPayment && creditWallet)
                creditWallet(real(*it, "price"));
            // Erasing and then recomputing can move the status back, for example from under
            // payment to pending.
            payments.erase(it);
            changed(*sale);
            return FakeResponse::envelope();
        }
    }
    return FakeResponse::failure(QStringLiteral("Төлбөр олдсонгүй"));
}

FakeResponse DemoSales::useVoucher(const FakeRequest& request)
{
    Json* sale = find(request.queryValue(QStringLiteral("memberSaleId")));
    if (!sale || !isOpen(*sale))
        return FakeResponse::failure(QStringLiteral("Захиалга олдсонгүй"));
    if (request.queryValue(QStringLiteral("promoCode")) != voucherCode)
        return FakeResponse::failure(QStringLiteral("Хөнгөлөлтийн код буруу байна"));
    (*sale)["voucherPercent"] = voucherPercent;
    changed(*sale);
    return FakeResponse::envelope();
}

FakeResponse DemoSales::returnVoucher(const FakeRequest& request)
{
    Json* sale = find(request.queryValue(QStringLiteral("memberSaleId")));
    if (!sale || !isOpen(*sale))
        return FakeResponse::failure(QStringLiteral("Захиалга олдсонгүй"));
    (*sale)["voucherPercent"] = 0.0;
    changed(*sale);
    return FakeResponse::envelope();
}

FakeResponse DemoSales::useGiftCard(const FakeRequest& request)
{
    // The used flag is tested along with the code, so the card pays only once for the lifetime of
    // this object, whichever order it was used on.
    if (request.queryValue(QStringLiteral("promoCode")) != giftCardCode || m_giftCardUsed)
        return FakeResponse::failure(giftCardRefusal);
    const QString saleId = request.queryValue(QStringLiteral("memberSaleId"));
    const Json* sale = find(saleId);
    if (!sale || !isOpen(*sale))
        return FakeResponse::failure(QStringLiteral("Захиалга олдсонгүй"));
    // The flag is set before the payment, once the code and the open order pass. The amount is
    // capped at what is still due: 29000 due takes 5000, but 3000 due takes only 3000.
    m_giftCardUsed = true;
    return addPayment(saleId, std::min(giftCardAmount, real(*sale, "pricePay") - real(*sale, "pricePaid")), 14, methodName(14));
}

FakeResponse DemoSales::verifyPin(const FakeRequest& request) const
{
    if (request.queryValue(QStringLiteral("pin")) != staffPin)
        return FakeResponse::failure(QStringLiteral("ПИН код буруу байна"));
    return FakeResponse::envelope(true);
}

FakeResponse DemoSales::createQpayInvoice(const FakeRequest& request) const
{
    const QString saleId = request.queryValue(QStringLiteral("memberSaleId"));
    const QString amount = request.queryValue(QStringLiteral("amount"));
    // Only the order's existence is checked, not whether it is open. The amount is echoed from the
    // query, and no payment is recorded here.
    if (!m_sales.contains(saleId))
        return FakeResponse::failure(QStringLiteral("Захиалга олдсонгүй"));
    const std::string qr = text(QStringLiteral("qpay:%1:%2").arg(saleId, amount));
    Json banks = Json::array();
    for (const char* bank : { "Хаан банк", "Голомт банк", "ХХБанк" })
        banks.push_back(Json { { "id", "" }, { "name", bank }, { "description", bank }, { "logo", "" },
            { "link", "qpaybank://q?qPay_QRcode=" + qr } });
    Json invoice { { "id", "inv-" + text(saleId) }, { "memberSaleId", text(saleId) }, { "invoice_id", "QPAY-1" },
        { "date", text(QDateTime::currentDateTime().toString(Qt::ISODateWithMs)) }, { "qr_text", qr },
        { "qPay_shortUrl", "https://qpay.example/s/1" }, { "amount", amount.toDouble() }, { "paidAmount", 0.0 }, { "status", 0 },
        { "message", "" }, { "urls", banks } };
    return FakeResponse::envelope(invoice);
}

FakeResponse DemoSales::updateEbarimt(const FakeRequest& request)
{
    const std::optional<Json> body = request.json();
    Json* sale = body && body->is_object() ? find(QString::fromStdString(body->value("id", std::string()))) : nullptr;
    if (!sale)
        return FakeResponse::failure(QStringLiteral("Захиалга олдсонгүй"));
    (*sale)["posApiBillType"] = body->value("type", qint64(1));
    (*sale)["posApiCustomerName"] = body->value("name", std::string());
    (*sale)["posApiCustomerNo"] = body->value("no", std::string());
    return FakeResponse::envelope();
}
