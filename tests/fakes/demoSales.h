#pragma once

#include "fakes/fakeBackend.h"

#include <QMap>

class FakeHub;
class FakeLocalService;

// The backend's orders in memory: created from checkout, found by id or
// number, given more lines while open, paid by every payment type,
// cancelled, refunded, discounted by a voucher, paid by a gift card or the
// wallet (debitWallet takes it from DemoWallet). Each change is announced
// with "OnPaymentChanged" to the order's group on the payment hub; the
// local service's card payment pays the order the same way.
class DemoSales
{
public:
    static inline const QString unpaidNo = QStringLiteral("7000123");
    static inline const QString voucherCode = QStringLiteral("ab12k");
    static constexpr double voucherPercent = 10.0;
    static inline const QString giftCardCode = QStringLiteral("g5a7h");
    static constexpr double giftCardAmount = 5000.0;
    // The gift card pays once; any other code, or the same again, is refused.
    static inline const QString giftCardRefusal = QStringLiteral("Бэлгийн картын код буруу байна");
    static inline const QString staffPin = QStringLiteral("12+4");
    // Why an order that holds payments is not cancelled, and what to do.
    static inline const QString partPaidRefusal =
        QStringLiteral("Захиалгыг цуцлах боломжгүй: захиалгад төлбөр төлөгдсөн байна. Эхлээд төлбөрүүдийг буцаана уу.");
    static inline const QString walletShortText = QStringLiteral("Хэтэвчний үлдэгдэл хүрэлцэхгүй байна");

    DemoSales(FakeBackend& api, FakeHub* hub = nullptr, FakeLocalService* localService = nullptr);

    // The methods each new order offers: the kiosk's branch's.
    Json paymentMethods;
    // A method of the branch with its picture.
    Json paymentMethod(qint64 type, const char* name) const;
    // Picture numbers of the demo's methods, after the menu's.
    static constexpr int pictureOfMethod = 9000;

    // The order of that id, null when none.
    Json sale(const QString& id) const { return m_sales.value(id, Json()); }
    QString idOfNo(qint64 no) const;
    // Answers the look-ups of orders this store does not hold, when set.
    FakeBackend::Handler otherOrders;
    // Takes a wallet payment's amount from the wallet, when set; false when
    // the balance is short and the payment is refused.
    std::function<bool(double)> debitWallet;
    // Gives a returned wallet payment's amount back to the wallet, when set.
    std::function<void(double)> creditWallet;
    // The menu's product of an id, null when none; when set, a line gets
    // its product's name and picture, as the backend gives them.
    std::function<Json(const std::string& productId)> productOf;
    // Keeps an order as it is; find gives null when none has the id.
    void add(const Json& sale) { m_sales.insert(QString::fromStdString(sale.value("id", std::string())), sale); }
    Json* find(const QString& id);
    // Lets the order of that id go, as a restarted backend has.
    void forget(const QString& id) { m_sales.remove(id); }
    // The ids of the orders "member/sale/create" made, newest first.
    const QStringList& created() const { return m_created; }
    // Prices from the lines, the voucher and the payments; the status from what is paid.
    static void recompute(Json& sale);
    // A payment service's payment of amount, as its callback reports it.
    FakeResponse payByService(const QString& saleId, double amount, qint64 type) { return addPayment(saleId, amount, type, methodName(type)); }

    // The e-receipt record a paid order gets for its bill type.
    static Json receiptOf(const Json& sale);

private:
    FakeResponse create(const FakeRequest& request);
    FakeResponse addItems(const FakeRequest& request);
    FakeResponse get(const FakeRequest& request) const;
    FakeResponse pay(const FakeRequest& request);
    FakeResponse payByCard(const FakeRequest& request);
    FakeResponse cancel(const FakeRequest& request);
    FakeResponse returnPayment(const FakeRequest& request);
    FakeResponse useVoucher(const FakeRequest& request);
    FakeResponse returnVoucher(const FakeRequest& request);
    FakeResponse useGiftCard(const FakeRequest& request);
    FakeResponse verifyPin(const FakeRequest& request) const;
    FakeResponse createQpayInvoice(const FakeRequest& request) const;
    FakeResponse updateEbarimt(const FakeRequest& request);

    QString methodName(qint64 type) const;
    // Adds a payment and announces it; the failure when the order cannot take it.
    FakeResponse addPayment(const QString& saleId, double price, qint64 type, const QString& typeName);
    void changed(Json& sale);
    Json newSale(const Json& body);
    void takeLines(Json& sale, const Json& lines);

    FakeBackend& m_api;
    FakeHub* m_hub;
    QMap<QString, Json> m_sales;
    QStringList m_created;
    bool m_giftCardUsed = false;
    int m_next = 0;
};
