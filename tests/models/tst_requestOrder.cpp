/*
 * Tests RequestOrder: reading an order and its lines from requestOrder.json, and the
 * branch-dependent flags isShowAlert, isCanGive and isCanRecieve. It also covers the display texts
 * of lines and the list and create requests against a FakeApi. The flags read the global
 * Utils::branch, so init saves it and cleanup restores it after every test function. Reading is
 * all-or-nothing: one bad field or line makes dataToRequestOrders return no list at all.
 * branchRules_data carries its lines as dumped JSON text, which branchRules parses back into an
 * order with a fixed status.
 */
#include "models/branch.h"
#include "models/fixtureJson.h"
#include "models/recordFixtures.h"
#include "models/requestOrder.h"
#include "testRegistry.h"

#include <QTest>

// An order line for the branch rules: supplier, ordering branch and the two
// quantities as JSON texts; "-" leaves the key out.
static Json requestOrderRuleLine(const QByteArray& supplierId, const QByteArray& branchId, const QByteArray& giveQty,
    const QByteArray& recievedQty)
{
    // measure is set to 0 on every line because a line without measure fails to read. That failure
    // would stop the rule rows before any flag is checked.
    Json line = Json::object();
    line["measure"] = 0;
    const std::pair<const char*, QByteArray> values[] = {
        {"supplierId", supplierId}, {"branchId", branchId}, {"giveQty", giveQty}, {"recievedQty", recievedQty}};
    // Each value is JSON text, so quotedJson("own") becomes a string and "1.0" becomes a number.
    for (const auto& [key, value] : values) {
        if (value != "-")
            line[key] = JsonText::parse(value).value();
    }
    return line;
}

// requestQty comes from fixtureMaterial's second argument, with 3 written as 3.0. An empty QString
// note is sent as "" rather than left out.
static const char* const requestOrderTwoLinesBody = R"({"note":"","items":[{"materialItemId":"mi1","requestQty":3.0},)"
                                                    R"({"materialItemId":"mi2","requestQty":0.5}]})";
static const char* const requestOrderEmptyBody = R"({"note":"тэмдэглэл","items":[]})";

class TestRequestOrder : public QObject
{
    Q_OBJECT

    Branch m_savedBranch;

private Q_SLOTS:
    // Utils::branch is process-wide and branchRules overwrites it, so each test restores the value
    // that was set before it ran.
    void init() { m_savedBranch = Utils::branch; }
    void cleanup() { Utils::branch = m_savedBranch; }

    // Checks the header fields and the first line's values. typedQty, warning, priceEditing and
    // warningText read as zero, false and empty. On the last line sentQty is an empty optional,
    // and materialItemName is a null QString, not just an empty one.
    void readsOrders()
    {
        const std::optional<RequestOrder> order = RequestOrder::fromJson(fixtureJson("requestOrder.json"));
        QVERIFY(order);
        QCOMPARE(order->code, QStringLiteral("RO-0042"));
        QCOMPARE(order->branchName, QStringLiteral("Келваро Төв"));
        QCOMPARE(order->status, RequestOrderStatus::requested);
        QCOMPARE(order->date, QDateTime(QDate(2024, 3, 5), QTime(9, 30)));
        QCOMPARE(order->items.size(), 2);
        const RequestOrderItem& first = order->items.first();
        QCOMPARE(first.supplierId, std::optional<QString>(QStringLiteral("b-sup")));
        QCOMPARE(first.measure, Measure::Kilogram);
        QCOMPARE(first.requestQty, 3.0);
        QCOMPARE(first.recievedQty, 0.0);
        QCOMPARE(first.totalPrice, 135000.0);
        QCOMPARE(first.typedQty, 0.0);
        QVERIFY(!first.warning && !first.priceEditing && first.warningText.isEmpty());
        QVERIFY(!order->items.last().sentQty);
        QVERIFY(order->items.last().materialItemName.isNull());
    }

    // status and lines are checked only for readable rows, so unreadable rows carry 0. Status 0
    // through 6 reads and 7 does not. status is required, while date and items are not; absent or
    // null items give zero lines. A missing measure or a measure of 5 fails, an integer quantity
    // reads and a text quantity fails. Rows named "dropped" change fields the test never reads
    // back, yet a wrong type there still fails.
    void breaksReading_data()
    {
        QTest::addColumn<QString>("pointer");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("lines");
        QTest::newRow("as sent") << "" << QByteArray() << true << 1 << 2;
        QTest::newRow("items absent") << "/items" << QByteArray("-") << true << 1 << 0;
        QTest::newRow("items null") << "/items" << QByteArray("null") << true << 1 << 0;
        QTest::newRow("date absent") << "/date" << QByteArray("-") << true << 1 << 2;
        QTest::newRow("status cancelled") << "/status" << QByteArray("6") << true << 6 << 2;
        QTest::newRow("status none") << "/status" << QByteArray("0") << true << 0 << 2;
        QTest::newRow("status out of range") << "/status" << QByteArray("7") << false << 0 << 0;
        QTest::newRow("status absent") << "/status" << QByteArray("-") << false << 0 << 0;
        QTest::newRow("date not ISO") << "/date" << quotedJson("05.03.2024") << false << 0 << 0;
        QTest::newRow("dropped date not ISO") << "/createdDate" << quotedJson("yesterday") << false << 0 << 0;
        QTest::newRow("dropped text of another kind") << "/createdUser" << QByteArray("5") << false << 0 << 0;
        QTest::newRow("items not a list") << "/items" << QByteArray("{}") << false << 0 << 0;
        QTest::newRow("line without measure") << "/items/1/measure" << QByteArray("-") << false << 0 << 0;
        QTest::newRow("measure out of range") << "/items/0/measure" << QByteArray("5") << false << 0 << 0;
        QTest::newRow("quantity as integer") << "/items/0/recievedQty" << QByteArray("0") << true << 1 << 2;
        QTest::newRow("quantity as text") << "/items/0/recievedQty" << quotedJson("0") << false << 0 << 0;
        QTest::newRow("dropped line real as text") << "/items/0/totalGiveQty" << quotedJson("75") << false << 0 << 0;
        QTest::newRow("dropped line date not ISO") << "/items/0/giveDate" << quotedJson("soon") << false << 0 << 0;
        QTest::newRow("line not an object") << "/items/1" << QByteArray("3") << false << 0 << 0;
    }

    void breaksReading()
    {
        QFETCH(QString, pointer);
        QFETCH(QByteArray, value);
        QFETCH(bool, readable);
        const Json order = patchedJson(fixtureJson("requestOrder.json"), pointer, value);
        // The same patched order appears twice so that the list reader is used; a failure in
        // either copy fails the whole list.
        const std::optional<QList<RequestOrder>> orders = MyResult::success(Json::array({order, order})).dataToRequestOrders();
        QCOMPARE(orders.has_value(), readable);
        if (!readable)
            return;
        QCOMPARE(orders->size(), 2);
        QTEST(int(orders->first().status), "status");
        QTEST(int(orders->first().items.size()), "lines");
        // Among the readable rows, only "date absent" patches /date, so it is the one row expected
        // to have no date.
        QCOMPARE(orders->first().date.has_value(), pointer != u"/date");
    }

    void emptyData()
    {
        QCOMPARE(MyResult::success().dataToRequestOrders()->size(), 0);
        // An object where a list is expected is a failed read, unlike missing data, which reads as
        // an empty list.
        QVERIFY(!MyResult::success(Json::object()).dataToRequestOrders());
    }

    // Each row gives the id that Utils::branch receives ("-" for a default Branch), the order
    // lines and the three expected flags. The lines travel as dumped JSON text in a QString column
    // and are parsed again in branchRules.
    void branchRules_data()
    {
        QTest::addColumn<QString>("branch");
        QTest::addColumn<QString>("lines");
        QTest::addColumn<bool>("alert");
        QTest::addColumn<bool>("canGive");
        QTest::addColumn<bool>("canReceive");
        const auto row = [](const char* name, const char* branch, std::initializer_list<Json> lines, bool alert, bool canGive, bool canReceive) {
            Json list = Json::array();
            for (const Json& line : lines)
                list.push_back(line);
            QTest::newRow(name) << QString::fromLatin1(branch) << QString::fromStdString(list.dump()) << alert << canGive << canReceive;
        };
        row("no lines", "own", {}, false, false, false);
        // Here the alert comes from an own line already given next to another supplier's line not
        // yet given, while canGive stays false.
        row("supplies a given line, another supplier's line not given", "own",
            {requestOrderRuleLine(quotedJson("own"), quotedJson("b2"), "1.0", "1.0"), requestOrderRuleLine(quotedJson("b3"), quotedJson("b2"), "0.0", "1.0")}, true, false, false);
        // A line this branch supplies with giveQty 0 expects both the alert and canGive.
        row("supplies a line not given", "own",
            {requestOrderRuleLine(quotedJson("own"), quotedJson("b2"), "0.0", "0.0")}, true, true, false);
        row("another branch supplies the line not given", "own",
            {requestOrderRuleLine(quotedJson("b3"), quotedJson("b2"), "0.0", "1.0")}, false, false, false);
        // Once a supplied line is given in full, no flag is raised even though nothing has been
        // received.
        row("supplies, all given, not received", "own",
            {requestOrderRuleLine(quotedJson("own"), quotedJson("b2"), "2.0", "0.0")}, false, false, false);
        // For the ordering branch, one unreceived line among received ones sets the alert and
        // canReceive. With every line received, the next row expects no flag.
        row("ordered only, one line not received", "own",
            {requestOrderRuleLine(quotedJson("b3"), quotedJson("own"), "2.0", "0.0"), requestOrderRuleLine(quotedJson("b3"), quotedJson("own"), "2.0", "2.0")}, true, false, true);
        row("ordered only, all received", "own",
            {requestOrderRuleLine(quotedJson("b3"), quotedJson("own"), "0.0", "2.0")}, false, false, false);
        // A received quantity that is absent or null, here and in the next row, raises no flag.
        row("received quantity absent", "own", {requestOrderRuleLine(quotedJson("b3"), quotedJson("own"), "-", "-")}, false, false, false);
        row("received quantity null", "own", {requestOrderRuleLine(quotedJson("b3"), quotedJson("own"), "null", "null")}, false, false, false);
        row("not received, ordered by another branch", "own",
            {requestOrderRuleLine(quotedJson("b3"), quotedJson("b2"), "1.0", "0.0")}, true, false, false);
        // With no branch loaded, the rows still expect the alert but never canGive or canReceive,
        // whether supplierId is absent or named.
        row("no branch loaded: absent supplier matches", "-",
            {requestOrderRuleLine("-", "-", "0.0", "1.0")}, true, false, false);
        row("no branch loaded: suppliers named", "-",
            {requestOrderRuleLine(quotedJson("b3"), "-", "1.0", "0.0")}, true, false, false);
        // An empty branch id is used as given: it matches a line whose branchId is "" and still
        // raises only the alert.
        row("empty branch id", "",
            {requestOrderRuleLine(quotedJson("b3"), quotedJson(""), "1.0", "0.0")}, true, false, false);
    }

    void branchRules()
    {
        QFETCH(QString, branch);
        QFETCH(QString, lines);
        // The designated initialiser sets only id and leaves the other Branch fields at their
        // defaults.
        Utils::branch = branch == u"-" ? Branch() : Branch{.id = branch};
        Json json = Json::object();
        // status 1 is set because an order without status does not read; only items changes from
        // row to row.
        json["status"] = 1;
        json["items"] = Json::parse(lines.toStdString());
        const std::optional<RequestOrder> order = RequestOrder::fromJson(json);
        QVERIFY(order);
        QTEST(order->isShowAlert(), "alert");
        QTEST(order->isCanGive(), "canGive");
        QTEST(order->isCanRecieve(), "canReceive");
    }

    // The first line's subtitle shows 3, 3 and 0 with no fraction, while the second line shows
    // 0.5, so whole numbers lose their .0 in these texts. The second line's inHintOut has nothing
    // after its label, where the first line shows 0.
    void lineTexts()
    {
        const std::optional<RequestOrder> order = RequestOrder::fromJson(fixtureJson("requestOrder.json"));
        QVERIFY(order);
        const RequestOrderItem& first = order->items.first();
        QCOMPARE(first.name(), QStringLiteral("Гурил"));
        QCOMPARE(first.orderSubTitle(), QStringLiteral("Захиалсан: 3, Олгосон: 3, Хүлээн авсан: 0"));
        QCOMPARE(first.inHintOut(), QStringLiteral("Захиалсан: 0"));
        const RequestOrderItem& second = order->items.last();
        QCOMPARE(second.inHintRecieve(), QStringLiteral("Захиалсан: 0.5, Олгосон: 0.5"));
        QCOMPARE(second.inHintOut(), QStringLiteral("Захиалсан: "));
        // name falls back to materialItemName once materialName is empty.
        RequestOrderItem unnamed = second;
        unnamed.materialName.clear();
        unnamed.materialItemName = QStringLiteral("Тос 1л");
        QCOMPARE(unnamed.name(), QStringLiteral("Тос 1л"));
    }

    // start and end pass through as given, and filterBranchId is sent even when empty. A space is
    // encoded as %20, not +, alongside &, = and #.
    void listQuery_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("query");
        QTest::newRow("all branches") << "" << "start=2024-03-01&end=2024-03-09&filterBranchId=";
        QTest::newRow("one branch") << "b-2" << "start=2024-03-01&end=2024-03-09&filterBranchId=b-2";
        QTest::newRow("text encoded") << "a&b=c #" << "start=2024-03-01&end=2024-03-09&filterBranchId=a%26b%3Dc%20%23";
    }

    void listQuery()
    {
        QFETCH(QString, filter);
        FakeApi api;
        QVERIFY(api.listening);
        api.replace("GET", QStringLiteral("requestOrders"), FakeResponse::envelope(Json::array({fixtureJson("requestOrder.json")})));
        const MyResult result = QCoro::waitFor(RequestOrder::requestItems(QStringLiteral("2024-03-01"), QStringLiteral("2024-03-09"), filter));
        QVERIFY(result.status);
        // The reply's data is the fixture wrapped in an array, which reads back as one order.
        QCOMPARE(result.dataToRequestOrders()->size(), 1);
        QCOMPARE(api.requests().size(), 1);
        QCOMPARE(api.requests().first().method, QByteArray("GET"));
        QTEST(api.requests().first().query, "query");
    }

    void createBody()
    {
        FakeApi api;
        QVERIFY(api.listening);
        api.replace("POST", QStringLiteral("requestOrder"), FakeResponse::envelope());
        // fixtureMaterial builds a BranchMaterialItem from an id and a quantity, and requestCreate
        // sends that quantity as requestQty.
        const QList<BranchMaterialItem> items {fixtureMaterial("mi1", 3), fixtureMaterial("mi2", 0.5)};
        QVERIFY(QCoro::waitFor(RequestOrder::requestCreate(items, QString())).status);
        const FakeRequest seen = api.requests().first();
        QCOMPARE(seen.path, QStringLiteral("requestOrder"));
        QCOMPARE(seen.query, QString());
        QCOMPARE(seen.body, QByteArray(requestOrderTwoLinesBody));
        // toMap is static and needs no server. With no items it still writes an empty items array,
        // and the note as given.
        QCOMPARE(JsonText::dump(RequestOrder::toMap({}, QStringLiteral("тэмдэглэл"))), QByteArray(requestOrderEmptyBody));
    }

    // Three ways a reply can fail: a failure envelope with a message, a bare JSON array instead of
    // an envelope, and a connection the fake closes.
    void failedReplies_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("refused") << 0;
        QTest::newRow("not the envelope") << 1;
        QTest::newRow("cut") << 2;
    }

    void failedReplies()
    {
        QFETCH(int, kind);
        FakeApi api;
        QVERIFY(api.listening);
        // The same response is installed for the POST and the GET, so both requests fail in the
        // same way.
        FakeResponse response = kind == 0 ? FakeResponse::failure(QStringLiteral("Захиалга хадгалагдсангүй"))
            : kind == 1                   ? FakeResponse::json(Json::array())
                                          : FakeResponse::closed();
        api.replace("POST", QStringLiteral("requestOrder"), response);
        api.replace("GET", QStringLiteral("requestOrders"), response);
        const MyResult created = QCoro::waitFor(RequestOrder::requestCreate({fixtureMaterial("mi1", 1)}, QString()));
        const MyResult listed = QCoro::waitFor(RequestOrder::requestItems(QString(), QString(), QString()));
        for (const MyResult& result : {created, listed}) {
            QVERIFY(!result.status);
            QVERIFY(!result.message.isEmpty());
        }
        // Only a failure envelope passes the server's own text through; the other kinds just need
        // some message.
        if (kind == 0)
            QCOMPARE(created.message, QStringLiteral("Захиалга хадгалагдсангүй"));
    }

    // The first order is intact and the second loses one line's measure. The reader still returns
    // nothing rather than the one good order.
    void unreadableListFailsWhole()
    {
        Json bad = fixtureJson("requestOrder.json");
        bad["items"][1].erase("measure");
        const MyResult reply = MyResult::success(Json::array({fixtureJson("requestOrder.json"), bad}));
        QVERIFY(!reply.dataToRequestOrders());
    }
};

KELVARO_TEST(TestRequestOrder)
#include "tst_requestOrder.moc"
