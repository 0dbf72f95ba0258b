/*
 * Tests Inventory counts: reading them from a JSON fixture through MyResult, how the reader reacts
 * when one field of that fixture is patched, which request each static call sends, and the body
 * built for creating or resaving a count. Reading tests need no network. They take fixtureJson,
 * optionally run it through patchedJson, and wrap it with MyResult::success before calling
 * dataToInventory or dataToInventories. Request tests first build a FakeApi and check that it is
 * listening. They then register a reply per method and path with replace, run the coroutine to
 * completion with QCoro::waitFor and inspect the recorded requests.
 */
#include "models/fixtureJson.h"
#include "models/inventory.h"
#include "models/recordFixtures.h"
#include "testRegistry.h"

#include <QTest>

// Exact text expected for the count built in createSendsEveryLine; it is compared byte for byte,
// so key order matters. Ids are empty because the count is new. Each gap equals qty minus balance:
// 12 - 10 = 2 for mi1 and 0 - 4.5 = -4.5 for mi2.
static const char* const inventoryNewCountBody =
    R"({"id":"","items":[{"id":"","materialId":"m1","materialItemId":"mi1","balance":10.0,"qty":12.0,"gap":2.0},)"
    R"({"id":"","materialId":"m2","materialItemId":"mi2","balance":4.5,"qty":0.0,"gap":-4.5}]})";
// A default Inventory has no items list at all (see newCount), yet its create map still writes an
// empty array and an empty id.
static const char* const inventoryEmptyBody = R"({"id":"","items":[]})";

// Builds one line to send, filling only the fields the create body carries; the material id is
// derived from the item id by replacing "mi" with "m", so "mi1" gives "m1".
static InventoryItem inventoryLine(const char* materialItemId, double balance, double qty)
{
    InventoryItem item;
    item.materialId = QString::fromLatin1(materialItemId).replace(QStringLiteral("mi"), QStringLiteral("m"));
    item.materialItemId = QString::fromLatin1(materialItemId);
    item.balance = balance;
    item.qty = qty;
    return item;
}

class TestInventory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The fixture's first line carries name and category fields; they are read here even though
    // resaveKeepsIds shows they are not sent back.
    void readsCounts()
    {
        const std::optional<Inventory> count = MyResult::success(fixtureJson("inventory.json")).dataToInventory();
        QVERIFY(count);
        QCOMPARE(count->code, QStringLiteral("TL-0007"));
        // The fixture has an id, so the count read from it is not new.
        QVERIFY(!count->isNew());
        QVERIFY(count->isPurchased && !count->isSaled);
        QCOMPARE(count->date, QDateTime(QDate(2024, 3, 5), QTime(18, 0)));
        QCOMPARE(count->items->size(), 2);
        const InventoryItem& line = count->items->first();
        QCOMPARE(line.name, QStringLiteral("Гурил 25кг"));
        QCOMPARE(line.categoryName, QStringLiteral("Гурил"));
        QCOMPARE(line.balance, 10.0);
        QCOMPARE(line.qty, 12.0);
    }

    // An absent reply body reads as a new count with no items list rather than as a failure, and
    // an absent list reads as zero counts.
    void newCount()
    {
        const Inventory count;
        QVERIFY(count.isNew());
        QVERIFY(!count.items);
        const std::optional<Inventory> empty = MyResult::success().dataToInventory();
        QVERIFY(empty && empty->isNew() && !empty->items);
        QCOMPARE(MyResult::success().dataToInventories()->size(), 0);
    }

    // Each row overwrites the fixture at one JSON pointer with raw JSON text; an empty pointer
    // leaves it as sent, and by the row names "-" removes the member. Missing code, flags, date
    // and items are tolerated, but a line without a date, a bad ISO date, a measure of 9 or a
    // value of the wrong JSON type makes the whole object unreadable. A whole-number balance is
    // accepted where text is not.
    void breaksReading_data()
    {
        QTest::addColumn<QString>("pointer");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("readable");
        QTest::newRow("as sent") << "" << QByteArray() << true;
        QTest::newRow("no code reads empty") << "/code" << QByteArray("-") << true;
        QTest::newRow("no flags read false") << "/isPurchased" << QByteArray("-") << true;
        QTest::newRow("no date") << "/date" << QByteArray("null") << true;
        QTest::newRow("no lines") << "/items" << QByteArray("-") << true;
        QTest::newRow("line without date") << "/items/0/date" << QByteArray("-") << false;
        QTest::newRow("line date not ISO") << "/items/1/date" << quotedJson("5 March") << false;
        QTest::newRow("measure out of range") << "/items/1/measure" << QByteArray("9") << false;
        QTest::newRow("flag as text") << "/isSaled" << quotedJson("false") << false;
        QTest::newRow("count date not ISO") << "/date" << quotedJson("today") << false;
        QTest::newRow("dropped gap as text") << "/items/0/gap" << quotedJson("2") << false;
        QTest::newRow("balance as integer") << "/items/0/balance" << QByteArray("10") << true;
        QTest::newRow("balance as text") << "/items/0/balance" << quotedJson("10") << false;
        QTest::newRow("dropped filter as real") << "/items/0/filter" << QByteArray("0.0") << false;
    }

    // The patched object is read twice: alone, and as the second element of an array after an
    // untouched copy. A bad element fails the whole list instead of being skipped.
    void breaksReading()
    {
        QFETCH(QString, pointer);
        QFETCH(QByteArray, value);
        QFETCH(bool, readable);
        const Json count = patchedJson(fixtureJson("inventory.json"), pointer, value);
        const std::optional<QList<Inventory>> counts = MyResult::success(Json::array({fixtureJson("inventory.json"), count})).dataToInventories();
        QCOMPARE(counts.has_value(), readable);
        QCOMPARE(MyResult::success(count).dataToInventory().has_value(), readable);
        if (!readable)
            return;
        // The patched copy is last in the array, so only its fields depend on the row.
        const Inventory& read = counts->last();
        QCOMPARE(read.code, pointer == u"/code" ? QString() : QStringLiteral("TL-0007"));
        QCOMPARE(read.isPurchased, pointer != u"/isPurchased");
        // Even the row that removes "items" must read back with an items list present, unlike a
        // default-constructed count.
        QVERIFY(read.items);
    }

    // Call 0 is the history list, with a fixed start and end in its query; call 1 fetches one
    // count by id. The id "a/b&c" must be percent-encoded to a%2Fb%26c so the slash and ampersand
    // stay inside one query value.
    void requests_data()
    {
        QTest::addColumn<int>("call");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("query");
        QTest::newRow("history") << 0 << "inventories" << "start=2022-01-01&end=2050-01-01";
        QTest::newRow("one count, id encoded") << 1 << "inventory" << "id=a%2Fb%26c";
    }

    void requests()
    {
        FakeApi api;
        QVERIFY(api.listening);
        QFETCH(int, call);
        QFETCH(QString, path);
        // Both routes answer with an enveloped empty array, so status reflects only the transport
        // and envelope, not the data.
        api.replace("GET", path, FakeResponse::envelope(Json::array()));
        const MyResult result = QCoro::waitFor(call == 0 ? Inventory::requestItems() : Inventory::requestItem(QStringLiteral("a/b&c")));
        QVERIFY(result.status);
        QCOMPARE(api.requests().size(), 1);
        QCOMPARE(api.requests().first().path, path);
        QTEST(api.requests().first().query, "query");
    }

    // The reply is the fixture, so the id checked on the result (inv-7) comes from the response,
    // not from the count that was sent.
    void createSendsEveryLine()
    {
        FakeApi api;
        QVERIFY(api.listening);
        api.replace("POST", QStringLiteral("inventory"), FakeResponse::envelope(fixtureJson("inventory.json")));
        Inventory count;
        count.items = QList<InventoryItem> {inventoryLine("mi1", 10, 12), inventoryLine("mi2", 4.5, 0)};
        const MyResult result = QCoro::waitFor(Inventory::requestCreate(count));
        QVERIFY(result.status);
        QCOMPARE(result.dataToInventory()->id, QStringLiteral("inv-7"));
        const FakeRequest seen = api.requests().first();
        QCOMPARE(seen.path, QStringLiteral("inventory"));
        QCOMPARE(seen.query, QString());
        QCOMPARE(seen.body, QByteArray(inventoryNewCountBody));
    }

    // A count read back from the server keeps its own id and each line's id when saved again. Each
    // line is cut down to exactly six keys in a fixed order, so read-only fields such as name and
    // category are not sent.
    void resaveKeepsIds()
    {
        const Inventory saved = *Inventory::fromJson(fixtureJson("inventory.json"));
        const Json body = saved.toCreateMap();
        QCOMPARE(body["id"], Json("inv-7"));
        QCOMPARE(body["items"][1]["id"], Json("il-2"));
        QCOMPARE(jsonKeys(body["items"][1]), QStringList({QStringLiteral("id"), QStringLiteral("materialId"), QStringLiteral("materialItemId"),
            QStringLiteral("balance"), QStringLiteral("qty"), QStringLiteral("gap")}));
        QCOMPARE(JsonText::dump(Inventory().toCreateMap()), QByteArray(inventoryEmptyBody));
    }

    // A server refusal surfaces its own message in the result, while a closed connection still
    // leaves some non-empty message, so callers can show either.
    void failedReplies()
    {
        FakeApi api;
        QVERIFY(api.listening);
        api.replace("POST", QStringLiteral("inventory"), FakeResponse::failure(QStringLiteral("Тооллого хадгалагдсангүй")));
        api.replace("GET", QStringLiteral("inventories"), FakeResponse::closed());
        const MyResult saved = QCoro::waitFor(Inventory::requestCreate(Inventory()));
        QVERIFY(!saved.status);
        QCOMPARE(saved.message, QStringLiteral("Тооллого хадгалагдсангүй"));
        const MyResult listed = QCoro::waitFor(Inventory::requestItems());
        QVERIFY(!listed.status);
        QVERIFY(!listed.message.isEmpty());
    }
};

KELVARO_TEST(TestInventory)
#include "tst_inventory.moc"
