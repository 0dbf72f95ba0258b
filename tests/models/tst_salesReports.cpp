/*
 * Checks that sales report replies are read into product and payment rows, that one badly typed
 * field makes the whole list unreadable, and that both report requests send the chosen day. Each
 * reading test wraps a parsed JSON fixture in a successful MyResult and reads it back through the
 * matching data accessor. The table test first swaps one value, found by a JSON pointer, inside a
 * fixture. The request test has a fake API answer with an empty array, then inspects the single
 * request it recorded.
 */
#include "models/fixtureJson.h"
#include "models/recordFixtures.h"
#include "models/reportBranchSalePayment.h"
#include "models/reportBranchSaleProduct.h"
#include "testRegistry.h"

#include <QTest>

// Three product rows cover a set, a null and an absent category name; their quantities 12 + 2.5 +
// 3 give the expected total of 17.5.
static const char* const salesReportProducts = R"([
{"productId":"p1","categoryName":"Бууз","name":"Бууз","qty":12.0},
{"productId":"p2","categoryName":null,"name":"Цай","qty":2.5},
{"productId":"p3","name":"Хуушуур","qty":3.0}])";
// The two prices 15000.5 + 1235000.0 give the expected payment total of 1250000.5.
static const char* const salesReportPayments = R"([
{"paymentType":10,"name":"Бэлэн","price":15000.5},{"paymentType":12,"name":"QPay","price":1235000.0}])";

class TestSalesReports : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsProducts()
    {
        const std::optional<QList<ReportBranchSaleProduct>> rows = MyResult::success(Json::parse(salesReportProducts)).dataReportBranchSaleProducts();
        QVERIFY(rows);
        QCOMPARE(rows->size(), 3);
        QCOMPARE(rows->at(0).categoryName, QStringLiteral("Бууз"));
        // A null category and a missing category both read as the same fallback label, so rows 1
        // and 2 compare equal to it.
        QCOMPARE(rows->at(1).categoryName, QStringLiteral("Тодорхойгүй"));
        QCOMPARE(rows->at(2).categoryName, QStringLiteral("Тодорхойгүй"));
        QCOMPARE(rows->at(1).qty, 2.5);
        QCOMPARE(ReportBranchSaleProduct::totalQty(*rows), 17.5);
        // An empty list totals to zero rather than failing.
        QCOMPARE(ReportBranchSaleProduct::totalQty({}), 0.0);
    }

    void readsPayments()
    {
        const std::optional<QList<ReportBranchSalePayment>> rows = MyResult::success(Json::parse(salesReportPayments)).dataReportBranchSalePayments();
        QVERIFY(rows);
        QCOMPARE(rows->size(), 2);
        QCOMPARE(rows->first().name, QStringLiteral("Бэлэн"));
        // For payments, totalQty sums the price field: 15000.5 + 1235000.0 = 1250000.5.
        QCOMPARE(ReportBranchSalePayment::totalQty(*rows), 1250000.5);
        QCOMPARE(ReportBranchSalePayment::totalQty({}), 0.0);
    }

    void emptyAndUnreadable_data()
    {
        QTest::addColumn<bool>("payments");
        QTest::addColumn<QString>("pointer");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("readable");
        // A null data value still counts as readable, so "no data" is not treated as a failure.
        QTest::newRow("products, no data") << false << "" << QByteArray("null") << true;
        QTest::newRow("payments, no data") << true << "" << QByteArray("null") << true;
        // Whole numbers are accepted where the fixtures hold reals, for both qty and price.
        QTest::newRow("quantity as integer") << false << "/1/qty" << QByteArray("3") << true;
        QTest::newRow("price as integer") << true << "/1/price" << QByteArray("2000") << true;
        // A number in a text field rejects the whole list, not just the one row.
        QTest::newRow("category of another kind") << false << "/0/categoryName" << QByteArray("1") << false;
        QTest::newRow("dropped product id as number") << false << "/2/productId" << QByteArray("3") << false;
        // paymentType must be an integer, so even 10.0 is refused.
        QTest::newRow("payment type as real") << true << "/0/paymentType" << QByteArray("10.0") << false;
        QTest::newRow("price as text") << true << "/1/price" << quotedJson("100") << false;
        QTest::newRow("row not an object") << true << "/1" << QByteArray("[]") << false;
    }

    void emptyAndUnreadable()
    {
        QFETCH(bool, payments);
        QFETCH(QString, pointer);
        QFETCH(QByteArray, value);
        QFETCH(bool, readable);
        const Json rows = Json::parse(payments ? salesReportPayments : salesReportProducts);
        // An empty pointer replaces the whole data with JSON null; otherwise only the value at the
        // pointer is changed in the fixture.
        const MyResult reply = MyResult::success(pointer.isEmpty() ? Json(nullptr) : patchedJson(rows, pointer, value));
        const bool read = payments ? reply.dataReportBranchSalePayments().has_value() : reply.dataReportBranchSaleProducts().has_value();
        QCOMPARE(read, readable);
    }

    void requestsCarryTheDay_data()
    {
        QTest::addColumn<bool>("payments");
        QTest::addColumn<QString>("path");
        QTest::newRow("products") << false << "branch/member/sale/products";
        QTest::newRow("payments") << true << "branch/member/sale/payments";
    }

    void requestsCarryTheDay()
    {
        QFETCH(bool, payments);
        QFETCH(QString, path);
        FakeApi api;
        QVERIFY(api.listening);
        api.replace("GET", path, FakeResponse::envelope(Json::array()));
        const QDate day(2024, 3, 10);
        // QCoro::waitFor runs the coroutine until it finishes, so the recorded request can be
        // checked right after.
        const MyResult result = QCoro::waitFor(payments ? ReportBranchSalePayment::request(day) : ReportBranchSaleProduct::request(day));
        QVERIFY(result.status);
        QCOMPARE(api.requests().size(), 1);
        QCOMPARE(api.requests().first().path, path);
        // The day goes into the query as an ISO date and is the only parameter.
        QCOMPARE(api.requests().first().query, QStringLiteral("date=2024-03-10"));
    }
};

KELVARO_TEST(TestSalesReports)
#include "tst_salesReports.moc"
