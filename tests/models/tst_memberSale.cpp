/*
 * Exercises MemberSale and its parts. It covers reading the order fixture from JSON and the rules
 * for which patched fields make reading fail. It also covers the print and e-receipt helpers,
 * status colours, the request bodies the model writes, each request's method, path, query and body
 * as a fake TLS backend sees them, and the global reset done by clear. init runs before every test
 * function and every data row, and puts Utils::orderType and the DataProvider sale back to a start
 * state because several tests change these globals. Tests that switch the platform or hook
 * disconnectPaymentHub set them back to linux and null at their end.
 */
#include "core/appValues.h"
#include "core/buildSettings.h"
#include "fakes/fakeBackend.h"
#include "models/fixtureJson.h"
#include "models/memberSale.h"
#include "platform/platform.h"
#include "providers/dataProvider.h"
#include "testRegistry.h"

#include <QFloat16>
#include <QTest>

using namespace std::chrono_literals;

// Registering PlatformKind lets it serve as a QTest data column in isCanPrint_data and clear_data.
Q_DECLARE_METATYPE(PlatformKind)

static const char* const freePayBody = R"({"memberSaleId":"s1","branchId":"b1","price":0.0,"paymentType":21})";
static const char* const ebarimtInfoBody = R"({"id":"s1","type":3,"name":"ХХК","no":"1234567"})";
// One cart line as the request lists write it, reused inside the create, add-lines, mail and
// repeat-purchase bodies below; whole numbers keep a fraction, so qty 1 is written "1.0".
static const char* const oneLineBody = R"([{"productId":"p1","price":1000.0,"discountPercent":0.0,"discountedPrice":1000.0,"itemName":"","qty":1.0,"toTake":false}])";
// Start of the create body up to its items array; endpoints_data appends the line list and a
// closing brace. An unset arrival time is written as "00:00:00", which createBodyKeysAndTypes also
// checks.
static const char* const createBodyHead = R"({"id":"","branchId":"b1","tableNo":"","orderType":1,"arrivalTime":"00:00:00","posApiBillType":1,"posApiCustomerNo":"","posApiCustomerName":"","items":)";
// The date is null here because the order built in endpoints never sets one.
static const char* const mailBodyHead = R"({"date":null,"items":)";
static const char* const mailBodyTail = R"(,"posapis":[]})";
// The id "s 1" appears with its space inside JSON bodies, while the same id in a query is expected
// as "s%201".
static const char* const ebarimtInfoRequestBody = R"({"id":"s 1","type":2,"name":"ХХК","no":"7654321"})";
static const char* const payRequestBody = R"({"memberSaleId":"s 1","branchId":"b1","price":100.0,"paymentType":21})";

// Every test that uses the shared order fixture relies on the fixture reading successfully.
static MemberSale fixtureSale()
{
    return *MemberSale::fromJson(fixtureJson("memberSale.json"));
}

class TestMemberSale : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // Several tests set Utils::orderType, for example isNewVip sets it to vip; without this
        // reset a later test would inherit that value.
        Utils::orderType = OrderType::none;
        DataProvider::instance().initSale();
    }

    void readsOrderWithItsLists()
    {
        // The fixture has two lines, two payment methods, three payments and three e-receipt
        // records, as checked below. The arrival time reads into a microseconds duration from
        // midnight.
        const MemberSale sale = fixtureSale();
        QCOMPARE(sale.no, 1234567);
        QCOMPARE(sale.orderType, OrderType::pickup);
        QCOMPARE(sale.orderStatus, OrderStatus::paid);
        QCOMPARE(sale.arrivalTime, std::chrono::microseconds(13h + 30min));
        QCOMPARE(sale.date, QDateTime(QDate(2026, 12, 15), QTime(9, 41, 12, 345)));
        QCOMPARE(sale.items.size(), 2);
        QCOMPARE(sale.items[0].qty, 2.0);
        QCOMPARE(sale.items[0].toTake, true);
        QCOMPARE(sale.paymentMethods.size(), 2);
        QCOMPARE(sale.payments.size(), 3);
        // A payment without a date reads as an empty optional rather than making the whole order
        // unreadable.
        QVERIFY(!sale.payments[1].date);
        QCOMPARE(sale.posapis.size(), 3);
    }

    // Each row replaces the value at a JSON pointer in the fixture and states whether the order
    // still reads. Order type 4 (vip) reads and 5 fails; order status -1, 11 and null fail. A
    // missing order date or arrival time fails.
    void readingRules_data()
    {
        QTest::addColumn<QString>("pointer");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("readable");
        QTest::newRow("vip order type") << "/orderType" << QByteArray("4") << true;
        QTest::newRow("order type out of range") << "/orderType" << QByteArray("5") << false;
        QTest::newRow("negative order status") << "/orderStatus" << QByteArray("-1") << false;
        QTest::newRow("order status 11") << "/orderStatus" << QByteArray("11") << false;
        QTest::newRow("no date") << "/date" << QByteArray("-") << false;
        QTest::newRow("date unreadable") << "/date" << quotedJson("yesterday") << false;
        QTest::newRow("no arrival time") << "/arrivalTime" << QByteArray("-") << false;
        QTest::newRow("no order status") << "/orderStatus" << QByteArray("null") << false;
        // Price accepts a JSON integer, a real or null, but not text. By contrast "no" rejects
        // 1234567.0 even though the value is whole, so integer fields need an integer token.
        QTest::newRow("price without fraction") << "/price" << QByteArray("12500") << true;
        QTest::newRow("price as text") << "/price" << QByteArray("\"12500\"") << false;
        QTest::newRow("price with fraction") << "/price" << QByteArray("12500.0") << true;
        QTest::newRow("price null") << "/price" << QByteArray("null") << true;
        QTest::newRow("number as real") << "/no" << QByteArray("1234567.0") << false;
        QTest::newRow("isPrint as text") << "/isPrint" << quotedJson("true") << false;
        // A number at contactPhone still fails reading, so that key is type-checked even though
        // the model keeps no such field.
        QTest::newRow("dropped contact as number") << "/contactPhone" << QByteArray("99112233") << false;
        // Null lists read, since the lists fall back to empty as missingListsReadEmpty shows. An
        // object where the items array is expected fails.
        QTest::newRow("lists null") << "/items" << QByteArray("null") << true;
        QTest::newRow("items not a list") << "/items" << QByteArray("{}") << false;
        // A line date may be absent, but when present it must parse; "2026-13-45" has month 13 and
        // day 45.
        QTest::newRow("line without date") << "/items/0/date" << QByteArray("-") << true;
        QTest::newRow("line date unreadable") << "/items/0/date" << quotedJson("2026-13-45") << false;
        QTest::newRow("line qty integer") << "/items/1/qty" << QByteArray("2") << true;
        // Unlike the order date, a line may lack a date but not an order status. floorNo, like
        // "no", rejects a real number.
        QTest::newRow("line without status") << "/items/1/orderStatus" << QByteArray("-") << false;
        QTest::newRow("line floor as real") << "/items/0/floorNo" << QByteArray("1.0") << false;
        QTest::newRow("payment without date") << "/payments/0/date" << QByteArray("-") << true;
        QTest::newRow("payment type as text") << "/payments/0/paymentType" << quotedJson("12") << false;
        QTest::newRow("method note as number") << "/paymentMethods/0/note" << QByteArray("1") << false;
        QTest::newRow("e-receipt success as text") << "/posapis/1/success" << quotedJson("yes") << false;
        // A null voucher reads. An object voucher still needs an endDate, and a string in its
        // place fails.
        QTest::newRow("voucher null") << "/voucher" << QByteArray("null") << true;
        QTest::newRow("voucher without end date") << "/voucher/endDate" << QByteArray("-") << false;
        QTest::newRow("voucher percent integer") << "/voucher/percent" << QByteArray("10") << true;
        QTest::newRow("voucher not an object") << "/voucher" << quotedJson("v1") << false;
    }

    // Each row is checked through both readers. The list converter gets the patched order wrapped
    // in a one-element array, so both paths must agree on every rule.
    void readingRules()
    {
        QFETCH(QString, pointer);
        QFETCH(QByteArray, value);
        QFETCH(bool, readable);
        const Json json = patchedJson(fixtureJson("memberSale.json"), pointer, value);
        QCOMPARE(MemberSale::fromJson(json).has_value(), readable);
        QCOMPARE(MyResult::success(Json::array({ json })).dataToMemberSales().has_value(), readable);
    }

    // Absent item, method and payment keys and a null posapis all read as empty lists. A null
    // price reads as an empty optional, hence the negated check on ->price.
    void missingListsReadEmpty()
    {
        Json json = fixtureJson("memberSale.json");
        for (const char* key : { "items", "paymentMethods", "payments" })
            json.erase(key);
        json["posapis"] = nullptr;
        const MemberSale sale = *MemberSale::fromJson(json);
        QVERIFY(sale.items.isEmpty() && sale.paymentMethods.isEmpty() && sale.payments.isEmpty() && sale.posapis.isEmpty());
        QVERIFY(!MemberSale::fromJson(patchedJson(fixtureJson("memberSale.json"), "/price", "null"))->price);
    }

    void emptyOrderOfAbsentData()
    {
        // A success result with no data reads as a default order rather than failing. That order
        // has an empty id, restaurant type, pending status, bill type 1, zero price and no date or
        // arrival time, and the list reader gives an empty list.
        const std::optional<MemberSale> sale = MyResult::success().dataToMemberSale();
        QVERIFY(sale);
        QCOMPARE(sale->id, QString());
        QCOMPARE(sale->orderType, OrderType::restaurant);
        QCOMPARE(sale->orderStatus, OrderStatus::pending);
        QCOMPARE(sale->posApiBillType, 1);
        QCOMPARE(sale->price, 0.0);
        QVERIFY(!sale->date && !sale->arrivalTime);
        QVERIFY(MyResult::success().dataToMemberSales()->isEmpty());
    }

    void eReceiptRecordIgnoresRegisterNoAndReturned()
    {
        // The first e-receipt record reads with an empty registerNo and isReturned false; the test
        // expects these two fields to stay at their defaults when reading.
        const MemberSalePosApi first = fixtureSale().posapis.first();
        QCOMPARE(first.registerNo, QString());
        QCOMPARE(first.isReturned, false);
    }

    // firstPosApi returns the first record whose success is true. Record 0 of the fixture is not a
    // success, so "bill-a" comes from a later record. After records 1 and 2 are cleared, no record
    // succeeds: firstPosApi gives a default record with an empty billId, and isEbarimtCompleted
    // turns false.
    void firstPosApiIsFirstSucceeded()
    {
        MemberSale sale = fixtureSale();
        QCOMPARE(sale.firstPosApi().billId, QStringLiteral("bill-a"));
        QVERIFY(sale.isEbarimtCompleted());
        sale.posapis[1].success = false;
        sale.posapis[2].success = false;
        QCOMPARE(sale.firstPosApi().billId, QString());
        QVERIFY(!sale.isEbarimtCompleted());
    }

    // The rows expect printing on windows, linux and macos when the status is paid, orderIsReady
    // or completed and the order has e-receipt records. A pending status, an empty posapis list,
    // android and ios each give false.
    void isCanPrint_data()
    {
        QTest::addColumn<PlatformKind>("platform");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("withPosapis");
        QTest::addColumn<bool>("canPrint");
        QTest::newRow("paid on windows") << PlatformKind::windows << int(OrderStatus::paid) << true << true;
        QTest::newRow("ready on linux") << PlatformKind::linux << int(OrderStatus::orderIsReady) << true << true;
        QTest::newRow("completed on macos") << PlatformKind::macos << int(OrderStatus::completed) << true << true;
        QTest::newRow("pending") << PlatformKind::windows << int(OrderStatus::pending) << true << false;
        QTest::newRow("no e-receipt") << PlatformKind::windows << int(OrderStatus::paid) << false << false;
        QTest::newRow("android") << PlatformKind::android << int(OrderStatus::paid) << true << false;
        QTest::newRow("ios") << PlatformKind::ios << int(OrderStatus::paid) << true << false;
    }

    void isCanPrint()
    {
        QFETCH(PlatformKind, platform);
        QFETCH(int, status);
        QFETCH(bool, withPosapis);
        QFETCH(bool, canPrint);
        Platform::set(platform);
        MemberSale sale = fixtureSale();
        // The status travels as an int in the data table and is cast back to OrderStatus here.
        sale.orderStatus = OrderStatus(status);
        if (!withPosapis)
            sale.posapis.clear();
        QCOMPARE(sale.isCanPrint(), canPrint);
        // Platform::set is global, so it is put back to linux for the tests that follow.
        Platform::set(PlatformKind::linux);
    }

    // isNewVip reads the global Utils::orderType as well as the sale: it is true only with vip and
    // an empty id. Setting an id or switching to restaurant makes it false.
    void isNewVip()
    {
        MemberSale sale;
        Utils::orderType = OrderType::vip;
        QVERIFY(sale.isNewVip());
        sale.id = QStringLiteral("s1");
        QVERIFY(!sale.isNewVip());
        sale.id.clear();
        Utils::orderType = OrderType::restaurant;
        QVERIFY(!sale.isNewVip());
    }

    // pricePaid sums the given payments whose paymentType matches the method's. The fixture's two
    // methods come to 6000 and 2000, and type 18, which has no payments, gives 0.
    void pricePaidSumsPaymentsOfItsType()
    {
        const MemberSale sale = fixtureSale();
        QCOMPARE(sale.paymentMethods[0].pricePaid(sale.payments), 6000.0);
        QCOMPARE(sale.paymentMethods[1].pricePaid(sale.payments), 2000.0);
        MemberSalePaymentMethod other;
        other.paymentType = 18;
        QCOMPARE(other.pricePaid(sale.payments), 0.0);
    }

    // Returned and none share one colour, drawn at 0.6 alpha. A line's statusColor uses the same
    // status-to-colour mapping as the sale.
    void statusColors()
    {
        QCOMPARE(MemberSale::colorOfStatus(OrderStatus::completed), QColor(0xFFF9521C));
        QCOMPARE(MemberSale::colorOfStatus(OrderStatus::returned), MemberSale::colorOfStatus(OrderStatus::none));
        QCOMPARE(MemberSale::colorOfStatus(OrderStatus::returned).alphaF(), 0.6f);
        MemberSaleItem line;
        line.orderStatus = OrderStatus::canceled;
        QCOMPARE(line.statusColor(), MemberSale::colorOfStatus(OrderStatus::canceled));
    }

    // toMap writes exactly these nine keys in this order. The endpoints test compares whole bodies
    // byte for byte, so adding or reordering keys would break it.
    void createBodyKeysAndTypes()
    {
        MemberSale sale;
        sale.branchId = QStringLiteral("b1");
        sale.tableNo = QStringLiteral("7");
        sale.orderType = OrderType::vip;
        sale.arrivalTime = 9h + 5min;
        sale.items = { fixtureLine(QStringLiteral("p1"), 2.0, 1000.0) };
        const Json body = sale.toMap();
        QCOMPARE(jsonKeys(body), QStringList({ "id", "branchId", "tableNo", "orderType", "arrivalTime", "posApiBillType",
                                     "posApiCustomerNo", "posApiCustomerName", "items" }));
        // The arrival time is written as HH:MM:SS: 9h + 5min gives "09:05:00", and an unset time
        // gives "00:00:00".
        QCOMPARE(body["arrivalTime"], Json("09:05:00"));
        QCOMPARE(jsonKind(body["orderType"]), QStringLiteral("integer"));
        // orderType is written as a JSON integer, so vip becomes 4, and posApiBillType is also an
        // integer.
        QCOMPARE(body["orderType"], Json(4));
        QCOMPARE(jsonKind(body["posApiBillType"]), QStringLiteral("integer"));
        const Json line = body["items"][0];
        QCOMPARE(jsonKeys(line), QStringList({ "productId", "price", "discountPercent", "discountedPrice", "itemName", "qty", "toTake" }));
        // Line numbers keep a fraction when dumped: qty 2 is written "2.0" and price 1000 is
        // written "1000.0".
        QCOMPARE(JsonText::dump(line["qty"]), QByteArray("2.0"));
        QCOMPARE(JsonText::dump(line["price"]), QByteArray("1000.0"));
        sale.arrivalTime.reset();
        QCOMPARE(sale.toMap()["arrivalTime"], Json("00:00:00"));
    }

    // Pay and e-receipt info bodies are compared as exact text. The mail body has only date, items
    // and posapis, with the date in ISO form including milliseconds. Its posapis records still
    // write registerNo and isReturned even though reading leaves them at defaults.
    void smallBodies()
    {
        const Json pay = MemberSale::toMapPay(QStringLiteral("s1"), QStringLiteral("b1"), 0.0, 21);
        QCOMPARE(JsonText::dump(pay), QByteArray(freePayBody));
        const Json info = MemberSale::toMapUpdateEbarimtInfo(QStringLiteral("s1"), 3, QStringLiteral("ХХК"), QStringLiteral("1234567"));
        QCOMPARE(JsonText::dump(info), QByteArray(ebarimtInfoBody));
        const Json mail = MemberSale::toMapSendEbarimtInfo(fixtureSale());
        QCOMPARE(jsonKeys(mail), QStringList({ "date", "items", "posapis" }));
        QCOMPARE(mail["date"], Json("2026-12-15T09:41:12.345"));
        QCOMPARE(jsonKeys(mail["posapis"][0]), QStringList({ "lottery", "billId", "amount", "qrData", "success", "registerNo", "isReturned" }));
        QCOMPARE(mail["posapis"][0]["isReturned"], Json(false));
    }

    // call picks the request in the switch inside endpoints. Expected queries are percent-encoded:
    // the space in "s 1" becomes %20, and + and @ in the mail address become %2B and %40. An empty
    // query or body means none is sent.
    void endpoints_data()
    {
        QTest::addColumn<int>("call");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QByteArray>("body");
        const QByteArray lines = oneLineBody;
        QTest::newRow("item") << 0 << QByteArray("GET") << "member/sale/get" << "id=s%201" << QByteArray();
        QTest::newRow("item with no") << 1 << QByteArray("GET") << "member/sale/get" << "no=1234567" << QByteArray();
        QTest::newRow("items") << 2 << QByteArray("GET") << "member/sales" << "page=1" << QByteArray();
        QTest::newRow("create") << 3 << QByteArray("POST") << "member/sale/create" << ""
                                << QByteArray(createBodyHead) + lines + "}";
        QTest::newRow("add lines") << 4 << QByteArray("POST") << "member/sale/add/items" << "saleId=s%201" << lines;
        QTest::newRow("cancel") << 5 << QByteArray("GET") << "member/sale/cancel" << "id=s%201" << QByteArray();
        QTest::newRow("return line") << 6 << QByteArray("GET") << "member/sale/item/return" << "saleId=s%201&saleItemId=i1&qty=2" << QByteArray();
        QTest::newRow("return payment") << 7 << QByteArray("GET") << "member/sale/payment/return" << "id=pay1&saleId=s%201" << QByteArray();
        QTest::newRow("e-receipt again") << 8 << QByteArray("GET") << "member/sale/ebarimt/take/again" << "saleId=s%201" << QByteArray();
        QTest::newRow("e-receipt mail") << 9 << QByteArray("POST") << "send/ebarimt" << "email=a%2Bb%40mail.mn"
                                        << QByteArray(mailBodyHead) + lines + mailBodyTail;
        QTest::newRow("service employee") << 10 << QByteArray("GET") << "member/sale/update/service/employee" << "id=s%201&employeeId=e1" << QByteArray();
        QTest::newRow("e-receipt info") << 11 << QByteArray("POST") << "member/sale/update/ebarimt/info" << ""
                                        << QByteArray(ebarimtInfoRequestBody);
        QTest::newRow("pay") << 12 << QByteArray("POST") << "member/sale/pay" << ""
                             << QByteArray(payRequestBody);
        QTest::newRow("repeat purchase") << 13 << QByteArray("POST") << "member/repeat/purchase" << "memberId=m1&branchId=b1" << lines;
    }

    void endpoints()
    {
        QFETCH(int, call);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QString, query);
        QFETCH(QByteArray, body);
        // Each row gets its own fake backend, and apiHost is pointed at it so the model's requests
        // reach it over TLS.
        FakeBackend api;
        QVERIFY(api.listenTls());
        BuildSettings::instance().apiHost = api.host();
        // The backend answers only the expected method and path with a success envelope. The
        // status check below therefore also fails if the request goes elsewhere.
        api.on(method, path, FakeResponse::envelope());
        const QString id = QStringLiteral("s 1");
        const QList<MemberSaleItem> lines = { fixtureLine(QStringLiteral("p1"), 1.0, 1000.0) };
        MemberSale order;
        order.branchId = QStringLiteral("b1");
        order.items = lines;
        // The immediately invoked lambda lets each case return its Task directly. default covers
        // call 13, the repeat-purchase check.
        QCoro::Task<MyResult> task = [&]() {
            switch (call) {
            case 0: return MemberSale::requestItem(id);
            case 1: return MemberSale::requestItemWithNo(QStringLiteral("1234567"));
            case 2: return MemberSale::requestItems(1);
            case 3: return MemberSale::requestCreate(order);
            case 4: return MemberSale::requestAddSaleItems(id, lines);
            case 5: return MemberSale::requestCancel(id);
            case 6: return MemberSale::requestReturn(id, QStringLiteral("i1"), 2);
            case 7: return MemberSalePayment::requestReturn(QStringLiteral("pay1"), id);
            case 8: return MemberSale::requestEbarimtTakeAgain(id);
            case 9: return MemberSale::requestEbarimtSendMail(QStringLiteral("a+b@mail.mn"), order);
            case 10: return MemberSale::requestUpdateServiceEmployee(id, QStringLiteral("e1"));
            case 11: return MemberSale::requestUpdateEbarimtInfo(id, 2, QStringLiteral("ХХК"), QStringLiteral("7654321"));
            // The pay body comes from toMapPay with price 100.0, which gives payRequestBody.
            case 12: return MemberSale::requestPay(MemberSale::toMapPay(id, QStringLiteral("b1"), 100.0, 21));
            default: return MemberSale::requestRepeatPurchaseCheck(QStringLiteral("m1"), QStringLiteral("b1"), lines);
            }
        }();
        // waitFor runs the coroutine to completion on the test thread. Exactly one request must
        // then have reached the backend.
        QVERIFY(QCoro::waitFor(std::move(task)).status);
        QCOMPARE(api.requests().size(), 1);
        const FakeRequest seen = api.requests().first();
        QCOMPARE(seen.method, method);
        QCOMPARE(seen.path, path);
        QCOMPARE(seen.query, query);
        QCOMPARE(seen.body, body);
    }

    // The rows expect desktop platforms to reset the table number and e-receipt customer fields,
    // while phones keep them. Cart lines survive only when the payment was cancelled.
    void clear_data()
    {
        QTest::addColumn<PlatformKind>("platform");
        QTest::addColumn<bool>("paymentCancelled");
        QTest::addColumn<bool>("tableKept");
        QTest::addColumn<bool>("linesKept");
        QTest::newRow("desktop") << PlatformKind::windows << false << false << false;
        QTest::newRow("desktop, payment cancelled") << PlatformKind::linux << true << false << true;
        QTest::newRow("phone") << PlatformKind::android << false << true << false;
        QTest::newRow("phone, payment cancelled") << PlatformKind::ios << true << true << true;
    }

    void clear()
    {
        QFETCH(PlatformKind, platform);
        QFETCH(bool, paymentCancelled);
        QFETCH(bool, tableKept);
        QFETCH(bool, linesKept);
        Platform::set(platform);
        DataProvider& provider = DataProvider::instance();
        // The provider's lines are copied from the fixture sale so both lists start with two
        // lines. The counts below can then tell kept lines from cleared ones.
        provider.memberSale = fixtureSale();
        provider.saleItems = provider.memberSale.items;
        Utils::selectedGroupId = QStringLiteral("g1");
        Utils::arrivalTime = 2h;
        Utils::tableNo = QStringLiteral("A12");
        Utils::posApiBillType = 3;
        Utils::posApiCustomerNo = QStringLiteral("1234567");
        int disconnects = 0;
        // The hook counts calls instead of touching a payment hub; every row expects exactly one
        // disconnect.
        MemberSale::disconnectPaymentHub = [&] { ++disconnects; };

        MemberSale::clear(paymentCancelled);

        // These fields are reset in every row: group id, arrival time, and the sale's id and
        // number.
        QCOMPARE(Utils::selectedGroupId, QString());
        QCOMPARE(Utils::arrivalTime, 0us);
        QCOMPARE(Utils::tableNo == QStringLiteral("A12"), tableKept);
        // Bill type falls back to 1 and the customer number empties whenever the table is not
        // kept.
        QCOMPARE(Utils::posApiBillType, tableKept ? 3 : 1);
        QCOMPARE(Utils::posApiCustomerNo.isEmpty(), !tableKept);
        QCOMPARE(provider.saleItems.size(), linesKept ? 2 : 0);
        QCOMPARE(provider.memberSale.items.size(), linesKept ? 2 : 0);
        QCOMPARE(provider.memberSale.id, QString());
        QCOMPARE(provider.memberSale.no, 0);
        QCOMPARE(disconnects, 1);
        // The hook captures the local counter by reference, so it is cleared before the counter
        // goes out of scope.
        MemberSale::disconnectPaymentHub = nullptr;
        Platform::set(PlatformKind::linux);
    }
};

KELVARO_TEST(TestMemberSale)
#include "tst_memberSale.moc"
