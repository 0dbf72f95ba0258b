/*
 * Checks the kitchen order model. Kitchen rows that share an order number merge into one ChefOrder
 * with one item per row, and a single bad row fails the whole conversion. It also checks that
 * located() builds its place text from device and order type, that ChefOrderCss lays cards out by
 * screen width, and that the cook's requests carry the member's id. Rows come from the kitchenRow
 * fake and are altered with patchedJson. The request test sets the member in DataProvider, and
 * that member's id is what appears as chefId.
 */
#include "core/buildSettings.h"
#include "core/utils.h"
#include "fakes/fakeBackend.h"
#include "fakes/kitchenRows.h"
#include "models/chefOrder.h"
#include "models/fixtureJson.h"
#include "models/giftcard.h"
#include "models/qpayCard.h"
#include "models/voucher.h"
#include "models/walletHistory.h"
#include "providers/dataProvider.h"
#include "testRegistry.h"

#include <QTest>
#include <qcoro/qcorotask.h>

// value() throws std::bad_optional_access when conversion fails, so a failure here fails the test.
static QList<ChefOrder> merged(const Json& rows)
{
    return MyResult::success(rows).dataToChefOrders().value();
}

static const char notADateText[] = R"("soon")";
static const char notATimeText[] = R"("noon")";
static const char quantityText[] = R"("2")";
// The exact expected body bytes, key order included. The completed status passed to the menu
// update is sent as 9, and the item update sends 5 without being given a status.
static const char menuStatusBodyText[] = R"({"memberId":"member-1","memberSaleNo":"1000123","chefId":"chef 1&2","orderStatus":9})";
static const char itemStatusBodyText[] = R"({"memberId":"member-1","memberSaleItemId":"line-1","chefId":"chef 1&2","orderStatus":5})";

class TestChefOrder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Rows A, B, A give two orders in the order they were first seen. The third row joins order A
    // even though its tableNo differs, and the order keeps the first row's table A01.
    void rowsMergeByNumber()
    {
        Json first = kitchenRow(QStringLiteral("A"), QStringLiteral("Цуйван"));
        Json third = kitchenRow(QStringLiteral("A"), QStringLiteral("Бууз"), 3, 1);
        third["tableNo"] = "Z99";
        const QList<ChefOrder> orders = merged(Json::array({ first, kitchenRow(QStringLiteral("B"), QStringLiteral("Хуушуур")), third }));
        QCOMPARE(orders.size(), 2);
        QCOMPARE(orders[0].no, QStringLiteral("A"));
        QCOMPARE(orders[0].items.size(), 2);
        QCOMPARE(orders[0].items[0].name, QStringLiteral("Цуйван"));
        QCOMPARE(orders[0].items[1].name, QStringLiteral("Бууз"));
        // memberSaleItemId is taken per row; kitchenRow builds it from the number and the name.
        QCOMPARE(orders[0].items[1].memberSaleItemId, QStringLiteral("A-Бууз"));
        QCOMPARE(orders[0].tableNo, QStringLiteral("A01"));
        QCOMPARE(orders[0].orderType, OrderType::restaurant);
        QCOMPARE(orders[1].no, QStringLiteral("B"));
        QCOMPARE(orders[1].items.size(), 1);

        const ChefOrder& a = orders[0];
        QCOMPARE(a.arrivalTime, std::chrono::hours(13) + std::chrono::minutes(5) + std::chrono::milliseconds(500));
        QCOMPARE(a.deviceType, DeviceType::mobile);
        QCOMPARE(a.memberId, QStringLiteral("member-1"));
        QCOMPARE(a.date, QDateTime(QDate(2026, 12, 15), QTime(12, 0)));
        QCOMPARE(a.items[0].qty, 2.0);
        QCOMPARE(a.items[0].toTake, false);
        QCOMPARE(a.items[0].imageUrl, QStringLiteral("https://127.0.0.1:1/dish.png"));
    }

    void noDataGivesNoOrders_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("absent") << QByteArray();
        QTest::newRow("null") << QByteArray("null");
        QTest::newRow("empty array") << QByteArray("[]");
    }

    // The conversion looks only at the data: absent, null and [] all give an empty list.
    void noDataGivesNoOrders()
    {
        QFETCH(QByteArray, data);
        const MyResult result(false, 200, QString(), data.isEmpty() ? std::nullopt : JsonText::parse(data));
        QVERIFY(result.dataToChefOrders().value().isEmpty());
    }

    // One bad row makes the whole list unreadable.
    void badRowMakesListUnreadable_data()
    {
        QTest::addColumn<QString>("pointer");
        QTest::addColumn<QByteArray>("value");
        // Only the second row is patched, so a failing list shows that one bad row spoils an
        // otherwise readable list.
        QTest::newRow("no number") << "/no" << QByteArray("-");
        // The order number must be JSON text; the number 7 fails.
        QTest::newRow("number as integer") << "/no" << QByteArray("7");
        QTest::newRow("no date") << "/date" << QByteArray("-");
        QTest::newRow("date null") << "/date" << QByteArray("null");
        QTest::newRow("date no date") << "/date" << QByteArray(notADateText);
        QTest::newRow("no arrival time") << "/arrivalTime" << QByteArray("-");
        QTest::newRow("arrival time text") << "/arrivalTime" << QByteArray(notATimeText);
        QTest::newRow("order type missing") << "/orderType" << QByteArray("-");
        QTest::newRow("order type out of range") << "/orderType" << QByteArray("5");
        QTest::newRow("device type missing") << "/deviceType" << QByteArray("-");
        QTest::newRow("device type out of range") << "/deviceType" << QByteArray("2");
        QTest::newRow("status out of range") << "/orderStatus" << QByteArray("11");
        QTest::newRow("no take-away flag") << "/toTake" << QByteArray("-");
        QTest::newRow("quantity as text") << "/qty" << QByteArray(quantityText);
        QTest::newRow("name as number") << "/name" << QByteArray("1");
    }

    void badRowMakesListUnreadable()
    {
        QFETCH(QString, pointer);
        QFETCH(QByteArray, value);
        const Json rows = Json::array({ kitchenRow(QStringLiteral("A"), QStringLiteral("Цуйван")),
            patchedJson(kitchenRow(QStringLiteral("B"), QStringLiteral("Бууз")), pointer, value) });
        QVERIFY(!MyResult::success(rows).dataToChefOrders());
        // A bare object, or an array whose element is not an object, is refused too, unlike null
        // or absent data.
        QVERIFY(!MyResult::success(Json::object()).dataToChefOrders());
        QVERIFY(!MyResult::success(Json::array({ 1 })).dataToChefOrders());
    }

    // deviceType 1 with a pick-up shows the table number. On mobile, types 1 and 4 show the table,
    // type 3 shows the arrival time cut to hh:mm, and types 2 and 0 share the delivery text.
    void located_data()
    {
        QTest::addColumn<int>("deviceType");
        QTest::addColumn<int>("orderType");
        QTest::addColumn<QString>("arrivalTime");
        QTest::addColumn<QString>("text");
        QTest::newRow("desktop pick-up") << 1 << 3 << "13:05:00" << "ТТ: A01";
        QTest::newRow("dine-in") << 0 << 1 << "13:05:00" << "Ширээ: A01";
        QTest::newRow("pick-up") << 0 << 3 << "13:05:00" << "Цаг: 13:05";
        // A two-part time is minutes and seconds, so 07:30 is 7 min 30 s, shown as 00:07.
        QTest::newRow("pick-up, minutes and seconds") << 0 << 3 << "07:30" << "Цаг: 00:07";
        QTest::newRow("VIP") << 0 << 4 << "00:00:00" << "VIP ширээ: A01";
        QTest::newRow("delivery") << 0 << 2 << "00:00:00" << "Хүргэлт";
        QTest::newRow("none") << 0 << 0 << "00:00:00" << "Хүргэлт";
    }

    void located()
    {
        QFETCH(int, deviceType);
        QFETCH(int, orderType);
        QFETCH(QString, arrivalTime);
        QFETCH(QString, text);
        Json row = kitchenRow(QStringLiteral("A"), QStringLiteral("Цуйван"), orderType, deviceType);
        row["arrivalTime"] = JsonText::toStd(arrivalTime);
        QCOMPARE(ChefOrder::fromJson(row).value().located(), text);
    }

    // whiteSpace is 8 per gap, counting both edges, so it equals (columns+1)*8, and the cards
    // share what is left. For example, 390 with 2 columns gives (390-24)/2 = 183. A width of 800
    // gives 4 columns but 801 gives 3, which pins a boundary at 800. itemTitleWidth is the card
    // width minus 120.
    void cardGrid_data()
    {
        QTest::addColumn<double>("screen");
        QTest::addColumn<int>("columns");
        QTest::addColumn<double>("width");
        QTest::newRow("390") << 390.0 << 2 << (390.0 - 24) / 2;
        QTest::newRow("360") << 360.0 << 1 << 360.0 - 16;
        QTest::newRow("800") << 800.0 << 4 << (800.0 - 40) / 4;
        QTest::newRow("801") << 801.0 << 3 << (801.0 - 32) / 3;
        QTest::newRow("1920") << 1920.0 << 7 << (1920.0 - 64) / 7;
    }

    void cardGrid()
    {
        QFETCH(double, screen);
        QFETCH(int, columns);
        QFETCH(double, width);
        const ChefOrderCss css(screen);
        QCOMPARE(css.crossAxisCount(), columns);
        QCOMPARE(css.whiteSpace(), (columns + 1) * 8.0);
        QCOMPARE(css.width(), width);
        QCOMPARE(css.itemTitleWidth(), width - 120);
    }

    // The member id chef 1&2 becomes chefId, percent-encoded in the list query and plain in both
    // POST bodies, and OrderStatus::paid is sent as 3.
    void requestsCarryTheCook()
    {
        FakeBackend api;
        QVERIFY(api.listenTls());
        BuildSettings::instance().apiHost = api.host();
        Member cook;
        cook.id = QStringLiteral("chef 1&2");
        DataProvider::instance().setMember(cook);
        Utils::token = QStringLiteral("token");
        api.replace("GET", QStringLiteral("chef/orders"), FakeResponse::envelope(Json::array()));
        api.replace("POST", QStringLiteral("chef/menu/update/status"), FakeResponse::envelope(Json::array()));
        api.replace("POST", QStringLiteral("chef/item/update/status"), FakeResponse::envelope());
        // The order number 1000123 becomes memberSaleNo in the menu body.
        const ChefOrder order = ChefOrder::fromJson(kitchenRow(QStringLiteral("1000123"), QStringLiteral("Бууз"))).value();

        QVERIFY(QCoro::waitFor(ChefOrder::requestOrders(OrderStatus::paid)).status);
        QVERIFY(QCoro::waitFor(ChefOrder::requestMenuUpdateStatus(order, OrderStatus::completed)).status);
        QVERIFY(QCoro::waitFor(ChefOrder::requestItemUpdateStatus(order, QStringLiteral("line-1"))).status);

        // requests(path) keeps the requests to that path. value(0) gives an empty FakeRequest when
        // none came, so the comparisons below fail instead of crashing.
        const FakeRequest list = api.requests(QStringLiteral("chef/orders")).value(0);
        QCOMPARE(list.query, QStringLiteral("chefId=chef%201%262&orderStatus=3"));
        QCOMPARE(api.requests(QStringLiteral("chef/menu/update/status")).value(0).body,
            QByteArray(menuStatusBodyText));
        QCOMPARE(api.requests(QStringLiteral("chef/item/update/status")).value(0).body,
            QByteArray(itemStatusBodyText));
    }

    // Payment converters give an empty list when the data is missing.
    void paymentListsWithoutDataAreEmpty()
    {
        const MyResult result = MyResult::success();
        QVERIFY(result.dataToQpayCards().value().isEmpty());
        QVERIFY(result.dataToVouchers().value().isEmpty());
        QVERIFY(result.dataToGiftCards().value().isEmpty());
        QVERIFY(result.dataToWalletHistory().value().isEmpty());
    }
};

// Registers the class with the test suite.
KELVARO_TEST(TestChefOrder)

#include "tst_chefOrder.moc"
