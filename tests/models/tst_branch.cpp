/*
 * Checks how Branch reads a fixture JSON record, which fields may be absent, null or of another
 * kind, how hour texts become microsecond durations and are written back as hh:mm:ss, and what the
 * ten-key update map holds. It also checks which method, path and query each request sends.
 * Reading tests start from fixtureJson and change one key with patchedJson, which takes a JSON
 * pointer and a raw value. In the data rows, the value "-" stands for a removed key, as the row
 * names show. Request tests start a FakeBackend over TLS, point BuildSettings at its host and
 * inspect the single request it records.
 */
#include "core/buildSettings.h"
#include "fakes/fakeBackend.h"
#include "models/branch.h"
#include "models/fixtureJson.h"
#include "testRegistry.h"

#include <QFloat16>
#include <QTest>

using namespace std::chrono_literals;

// Qt Test object: each private slot is a test, and a slot ending in _data fills the rows of the
// test with the same name.
class TestBranch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Parses the unchanged fixture. Hours come back as optional microsecond durations, so 08:30
    // reads as 8h30min.
    void readsEveryField()
    {
        const std::optional<Branch> branch = Branch::fromJson(fixtureJson("branch.json"));
        QVERIFY(branch);
        QCOMPARE(branch->id, QStringLiteral("0f3c2a7e9b1d4c5a8e6f7a8b9c0d1e2f"));
        QCOMPARE(branch->name, QStringLiteral("Төв салбар"));
        QCOMPARE(branch->openHour, std::chrono::microseconds(8h + 30min));
        // The fixture's half second survives reading; only toUpdateMap drops the fraction.
        QCOMPARE(branch->pickupClosedHour, std::chrono::microseconds(21h + 500ms));
        QCOMPARE(branch->minAmount, 15000.0);
        QCOMPARE(branch->fundPercent, 2.5);
        QCOMPARE(branch->conusEndNo, 40);
        QCOMPARE(branch->isPickup, true);
        QCOMPARE(branch->isDelivery, false);
    }

    // Each row patches one key of the fixture. An empty pointer leaves the fixture as sent, "-"
    // removes the key, and any other value is raw JSON text. readable says whether fromJson must
    // still return a Branch.
    void breaksReading_data()
    {
        QTest::addColumn<QString>("pointer");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("readable");
        QTest::newRow("as sent") << "" << QByteArray() << true;
        QTest::newRow("optional text absent") << "/code" << QByteArray("-") << true;
        QTest::newRow("optional real null") << "/minAmount" << QByteArray("null") << true;
        QTest::newRow("hour missing") << "/openHour" << QByteArray("-") << false;
        QTest::newRow("hour not a time") << "/closedHour" << quotedJson("late") << false;
        // Hours must be JSON text that parses as a time; a plain number such as 9 fails.
        QTest::newRow("hour as a number") << "/pickupOpenHour" << QByteArray("9") << false;
        // A whole JSON number is accepted for a real field, but a quoted number is not, and 1.0 is
        // refused for an integer field.
        QTest::newRow("real as integer") << "/minAmount" << QByteArray("15000") << true;
        QTest::newRow("real as text") << "/minAmount" << quotedJson("15000") << false;
        QTest::newRow("integer as real") << "/conusStartNo" << QByteArray("1.0") << false;
        QTest::newRow("boolean as text") << "/isPickup" << quotedJson("true") << false;
        // Keys named here as dropped are still checked for their kind, so a value of the wrong
        // kind makes the whole record unreadable.
        QTest::newRow("dropped key of another kind") << "/isSupplier" << QByteArray("0") << false;
        QTest::newRow("dropped text as number") << "/districtId" << QByteArray("5") << false;
    }

    void breaksReading()
    {
        QFETCH(QString, pointer);
        QFETCH(QByteArray, value);
        QFETCH(bool, readable);
        // Only whether reading succeeds is compared, not the field values.
        QCOMPARE(Branch::fromJson(patchedJson(fixtureJson("branch.json"), pointer, value)).has_value(), readable);
    }

    // Worked values: 08:30:00 is 8*3600+30*60 = 30600 s, or 30600000000 µs, and 21:00:00.5 adds
    // 500000 µs. Digits past the microsecond are cut, so 1:02:03.0000004 gives exactly 3723 s. A
    // single field is seconds, two fields are minutes:seconds, and hours may pass 24.
    void hourTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<qint64>("micros");
        QTest::addColumn<QString>("written");
        QTest::newRow("hh:mm:ss") << "08:30:00" << true << qint64(30600000000) << "08:30:00";
        // In every readable row, the written form is hh:mm:ss with two-digit hours and no
        // fraction.
        QTest::newRow("fraction dropped on write") << "21:00:00.5" << true << qint64(75600500000) << "21:00:00";
        QTest::newRow("sub-microsecond dropped") << "1:02:03.0000004" << true << qint64(3723000000) << "01:02:03";
        QTest::newRow("seconds only") << "45" << true << qint64(45000000) << "00:00:45";
        QTest::newRow("minutes and seconds") << "1:30" << true << qint64(90000000) << "00:01:30";
        QTest::newRow("past a day") << "26:00:00" << true << qint64(93600000000) << "26:00:00";
        // An unreadable openHour makes the whole Branch unreadable, not just that field.
        QTest::newRow("not a number") << "ab:00:00" << false << qint64(0) << "";
        QTest::newRow("empty") << "" << false << qint64(0) << "";
    }

    void hourTexts()
    {
        QFETCH(QString, text);
        QFETCH(bool, readable);
        QFETCH(qint64, micros);
        QFETCH(QString, written);
        Json json = fixtureJson("branch.json");
        // The text is set directly as a JSON string, so it reaches the hour parser unchanged.
        json["openHour"] = text.toStdString();
        const std::optional<Branch> branch = Branch::fromJson(json);
        QCOMPARE(branch.has_value(), readable);
        if (!branch)
            return;
        QCOMPARE(branch->openHour->count(), micros);
        QCOMPARE(branch->toUpdateMap()["openHour"], Json(written.toStdString()));
    }

    // The update map is the body that requestUpdate posts, so its keys must keep this order. Hours
    // lose their fraction, which turns the fixture's 21:00:00.5 into 21:00:00.
    void updateMapHoldsTenKeysInOrder()
    {
        const Branch branch = *Branch::fromJson(fixtureJson("branch.json"));
        const Json map = branch.toUpdateMap();
        QCOMPARE(jsonKeys(map), QStringList({ "id", "openHour", "closedHour", "pickupOpenHour", "pickupClosedHour", "isPickup",
                                    "visible", "isPackageAutoSelected", "isDelivery", "minAmount" }));
        QCOMPARE(map["openHour"], Json("08:30:00"));
        QCOMPARE(map["pickupClosedHour"], Json("21:00:00"));
        // minAmount stays a real even though 15000 is whole, and it dumps with a trailing .0.
        QCOMPARE(jsonKind(map["minAmount"]), QStringLiteral("real"));
        QCOMPARE(JsonText::dump(map["minAmount"]), QByteArray("15000.0"));
    }

    void wholeRealReadIsWrittenAsReal()
    {
        // Reading 15000 as an integer JSON number must not change how it is written back.
        const auto branch = Branch::fromJson(patchedJson(fixtureJson("branch.json"), "/minAmount", "15000"));
        QVERIFY(branch);
        QCOMPARE(JsonText::dump(branch->toUpdateMap()["minAmount"]), QByteArray("15000.0"));
    }

    void updateMapOfSparseBranchKeepsEveryKey()
    {
        // A Branch that sets only id and isPickup still yields all ten keys, and every unset
        // optional field is written as JSON null.
        const Json map = Branch { .id = QStringLiteral("b1"), .isPickup = true }.toUpdateMap();
        QCOMPARE(map.size(), size_t(10));
        QVERIFY(map["visible"].is_null());
        QVERIFY(map["minAmount"].is_null());
        QCOMPARE(map["isPickup"], Json(true));
    }

    // Null data converts to an empty list and to a Branch with no id. A list with one unreadable
    // element makes the list converter fail as a whole.
    void convertersOfAbsentData()
    {
        const MyResult result = MyResult::success(nullptr);
        QVERIFY(result.dataToBranches());
        QVERIFY(result.dataToBranches()->isEmpty());
        QVERIFY(result.dataToBranch());
        QVERIFY(!result.dataToBranch()->id);
        Json list = Json::array({ fixtureJson("branch.json"), patchedJson(fixtureJson("branch.json"), "/openHour", "-") });
        QVERIFY(!MyResult::success(list).dataToBranches());
    }

    void requests_data()
    {
        QTest::addColumn<int>("call");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("query");
        // call picks the request made below. The id ab&c must arrive percent-encoded as ab%26c.
        QTest::newRow("branch") << 0 << QByteArray("GET") << "branch" << "id=ab%26c";
        QTest::newRow("member branch") << 1 << QByteArray("GET") << "member/branch" << "";
        QTest::newRow("visible branches") << 2 << QByteArray("GET") << "visibledBranches" << "";
        QTest::newRow("update") << 3 << QByteArray("POST") << "branch/update" << "";
    }

    void requests()
    {
        QFETCH(int, call);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QString, query);
        FakeBackend api;
        QVERIFY(api.listenTls());
        BuildSettings::instance().apiHost = api.host();
        api.on(method, path, FakeResponse::envelope(fixtureJson("branch.json")));
        const Branch branch = *Branch::fromJson(fixtureJson("branch.json"));
        // Calls 0 to 3 map onto the four request functions; the update request is made from a
        // Branch read from the same fixture.
        QCoro::Task<MyResult> task = call == 0 ? Branch::requestBranch(QStringLiteral("ab&c"))
            : call == 1                        ? Branch::requestBranchInMemberId()
            : call == 2                        ? Branch::requestVisibledBranches()
                                               : branch.requestUpdate();
        const MyResult result = QCoro::waitFor(std::move(task));
        QVERIFY(result.status);
        QCOMPARE(api.requests().size(), 1);
        const FakeRequest seen = api.requests().first();
        QCOMPARE(seen.method, method);
        QCOMPARE(seen.path, path);
        QCOMPARE(seen.query, query);
        // Only the POST update carries a body, and it must equal the dumped update map byte for
        // byte.
        if (method == "POST")
            QCOMPARE(seen.body, JsonText::dump(branch.toUpdateMap()));
        else
            QVERIFY(seen.body.isEmpty());
    }
};

// Registers the class with the test suite. The moc include is needed because a Q_OBJECT class is
// declared in this .cpp.
KELVARO_TEST(TestBranch)
#include "tst_branch.moc"
