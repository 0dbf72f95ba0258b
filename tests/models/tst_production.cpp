/*
 * Checks how production records, technology cards, SalaryTseh pay entries and Salary lines are
 * read from the production.json fixture, and what the matching requests send. productionReply
 * takes one top-level list from that fixture, applies at most one JSON-pointer change and wraps
 * the result in a successful MyResult, so each data reader runs on what a server reply would
 * carry. The request tests start a FakeApi and install a canned reply for each method and path.
 * They then compare the recorded path, query and body with fixed text.
 */
#include "models/fixtureJson.h"
#include "models/makeTechnology.h"
#include "models/makeTechnologyBody.h"
#include "models/recordFixtures.h"
#include "models/salary.h"
#include "models/salaryTseh.h"
#include "models/technologyCard.h"
#include "testRegistry.h"

#include <QTest>

// Expected POST body for the MakeTechnologyBody built in bodies. The quantities 120 and 70 come
// out as 120.0 and 70.0, so whole reals are written with a fraction. Each item keeps only
// employeeId and qty, although the test also sets a name on every item.
static const char* const productionBody = R"({"technologyCardId":"tc-1","qty":120.0,"items":[)"
                                          R"({"employeeId":"emp-1","qty":70.0},{"employeeId":"emp-2","qty":50.5}]})";
// A default MakeTechnologyBody serialises to an empty card id, a zero quantity and an empty items
// array, not to missing keys.
static const char* const productionEmptyBody = R"({"technologyCardId":"","qty":0.0,"items":[]})";

// One list of the production fixture, with one change at pointer.
static MyResult productionReply(const char* list, const QString& pointer = QString(), const QByteArray& value = QByteArray())
{
    // fixtureJson(...)[list] picks the array stored under that key. The default empty pointer and
    // value leave the list as the fixture has it. breaksReading_data passes "-" to drop a key, or
    // null or other JSON text to overwrite it.
    return MyResult::success(patchedJson(fixtureJson("production.json")[list], pointer, value));
}

class TestProduction : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Reads two lists from one fixture: the first production's header, its two shares and the card
    // list. Production dates compare equal to a local-time QDateTime, unlike the pay-line dates in
    // readsPay.
    void readsProductionsAndCards()
    {
        const std::optional<QList<MakeTechnology>> productions = productionReply("makeTechnologies").dataToMakeTechnologys();
        QVERIFY(productions);
        const MakeTechnology& production = productions->first();
        QCOMPARE(production.code, QStringLiteral("HB-0003"));
        QCOMPARE(production.date, QDateTime(QDate(2024, 3, 5), QTime(11, 20)));
        QCOMPARE(production.items.size(), 2);
        QCOMPARE(production.items.last().employeeId, QStringLiteral("emp-2"));
        QCOMPARE(production.items.last().qty, 50.0);
        const std::optional<QList<TechnologyCard>> cards = productionReply("technologyCards").dataToTechnologyCards();
        QVERIFY(cards);
        QCOMPARE(cards->size(), 2);
        QCOMPARE(cards->first().id, QStringLiteral("tc-1"));
        QCOMPARE(cards->last().name, QStringLiteral("Бууз"));
    }

    // sumSalary adds up an entry's line salaries. The first entry's two lines total 350.5, and the
    // last entry, with no lines, sums to 0.0 instead of failing.
    void readsPay()
    {
        const std::optional<QList<SalaryTseh>> pay = productionReply("salaryTseh").dataToSalaryTseh();
        QVERIFY(pay);
        QCOMPARE(pay->first().employeeName, QStringLiteral("Сараа"));
        QCOMPARE(pay->first().items.size(), 2);
        // The explicit Qt::UTC matters: a local QDateTime with the same wall time would compare
        // equal only where local time is UTC.
        QCOMPARE(pay->first().items.last().date, QDateTime(QDate(2024, 3, 6), QTime(9, 0), Qt::UTC));
        QCOMPARE(pay->first().sumSalary(), 350.5);
        QCOMPARE(pay->last().items.size(), 0);
        QCOMPARE(pay->last().sumSalary(), 0.0);
        const std::optional<QList<Salary>> lines = productionReply("salaries").dataSalaries();
        QVERIFY(lines);
        QCOMPARE(lines->first().hint, QStringLiteral("Цалин"));
        QCOMPARE(lines->first().branchName, QStringLiteral("Төв"));
        QCOMPARE(lines->first().date, QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
        // A salary line may lack a date. The optional is empty on the last line, and the line
        // still reads.
        QVERIFY(!lines->last().date);
        QCOMPARE(lines->last().hours, 4.5);
    }

    // Each row changes one field of one list and says whether the matching reader still returns a
    // list. An integer where a real is expected reads, but text for a number does not. An absent
    // or null list of shares, card lines or pay lines reads. A pay line with a missing or null
    // date fails the whole list, though a production with a null date reads. Rows named "dropped"
    // touch fields the test never reads back, yet a wrong type there still fails the read, so such
    // fields are type-checked too.
    void breaksReading_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("pointer");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("readable");
        QTest::newRow("production without items") << "makeTechnologies" << "/0/items" << QByteArray("-") << true;
        QTest::newRow("production without date") << "makeTechnologies" << "/0/date" << QByteArray("null") << true;
        QTest::newRow("share without quantity") << "makeTechnologies" << "/0/items/0/qty" << QByteArray("-") << true;
        QTest::newRow("share quantity as integer") << "makeTechnologies" << "/0/items/0/qty" << QByteArray("70") << true;
        QTest::newRow("share date not ISO") << "makeTechnologies" << "/0/items/1/date" << quotedJson("noon") << false;
        QTest::newRow("dropped total as text") << "makeTechnologies" << "/0/qty" << quotedJson("120") << false;
        QTest::newRow("card without lines") << "technologyCards" << "/0/materials" << QByteArray("null") << true;
        QTest::newRow("card line measure out of range") << "technologyCards" << "/0/semiProducts/0/measure" << QByteArray("5") << false;
        QTest::newRow("card line quantity as text") << "technologyCards" << "/0/materials/0/qty" << quotedJson("1") << false;
        QTest::newRow("card lines not a list") << "technologyCards" << "/1/materials" << QByteArray("{}") << false;
        QTest::newRow("pay without lines") << "salaryTseh" << "/0/items" << QByteArray("null") << true;
        QTest::newRow("pay line without date") << "salaryTseh" << "/0/items/0/date" << QByteArray("-") << false;
        QTest::newRow("pay line date null") << "salaryTseh" << "/0/items/0/date" << QByteArray("null") << false;
        QTest::newRow("pay line date not ISO") << "salaryTseh" << "/0/items/1/date" << quotedJson("06.03.2024") << false;
        QTest::newRow("pay line salary as text") << "salaryTseh" << "/0/items/1/salary" << quotedJson("100") << false;
        QTest::newRow("dropped pay as integer") << "salaryTseh" << "/1/salary" << QByteArray("0") << true;
        QTest::newRow("salary line hours as integer") << "salaries" << "/0/hours" << QByteArray("8") << true;
        QTest::newRow("salary line hours as text") << "salaries" << "/0/hours" << quotedJson("8") << false;
        QTest::newRow("salary line date not ISO") << "salaries" << "/1/date" << quotedJson("soon") << false;
        QTest::newRow("dropped employee name as number") << "salaries" << "/0/employeeName" << QByteArray("1") << false;
    }

    void breaksReading()
    {
        QFETCH(QString, list);
        QFETCH(QString, pointer);
        QFETCH(QByteArray, value);
        QFETCH(bool, readable);
        const MyResult reply = productionReply(list.toLatin1().constData(), pointer, value);
        // The list name picks the reader. Any name other than the first three falls through to
        // dataSalaries, so a misspelt list in a row would be checked by the salary reader.
        const bool read = list == u"makeTechnologies" ? reply.dataToMakeTechnologys().has_value()
            : list == u"technologyCards"              ? reply.dataToTechnologyCards().has_value()
            : list == u"salaryTseh"                   ? reply.dataToSalaryTseh().has_value()
                                                      : reply.dataSalaries().has_value();
        QCOMPARE(read, readable);
    }

    // Checks the exact bytes requestCreate posts. The canned successful envelope lets the call's
    // status be asserted before the recorded request is inspected.
    void bodies()
    {
        FakeApi api;
        QVERIFY(api.listening);
        api.replace("POST", QStringLiteral("makeTechnology"), FakeResponse::envelope());
        MakeTechnologyBody body;
        body.technologyCardId = QStringLiteral("tc-1");
        body.qty = 120;
        body.items = {{QStringLiteral("emp-1"), QStringLiteral("Сараа"), 70}, {QStringLiteral("emp-2"), QStringLiteral("Болд"), 50.5}};
        QVERIFY(QCoro::waitFor(MakeTechnology::requestCreate(body)).status);
        const FakeRequest seen = api.requests().first();
        QCOMPARE(seen.path, QStringLiteral("makeTechnology"));
        // The POST carries its data only in the body, and its query string stays empty.
        QCOMPARE(seen.query, QString());
        QCOMPARE(seen.body, QByteArray(productionBody));
        QCOMPARE(JsonText::dump(MakeTechnologyBody().toMap()), QByteArray(productionEmptyBody));
    }

    // Productions send their QDate arguments as yyyy-MM-dd under start and end. Pay dates go
    // through as the given text, percent-encoded: the space becomes %20 and colons become %3A,
    // while the dot stays. One argument sends only startDate, and two add endDate. In the employee
    // id, "+" is encoded as %2B, so it cannot be read back as a space.
    void queries_data()
    {
        QTest::addColumn<int>("call");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("query");
        QTest::newRow("productions") << 0 << "makeTechnologies" << "start=2024-03-01&end=2024-03-09";
        QTest::newRow("cards") << 1 << "technologyCards" << "";
        QTest::newRow("pay of a day") << 2 << "employee/salary/tseh" << "startDate=2024-03-05%2014%3A30%3A15.250";
        QTest::newRow("pay of a month") << 3 << "employee/salary/tseh"
                                        << "startDate=2024-02-01%2000%3A00%3A00.000&endDate=2024-02-29%2000%3A00%3A00.000";
        QTest::newRow("salary lines, id encoded") << 4 << "branch/employee/salaries" << "employeeId=e%201%2B2";
    }

    void queries()
    {
        FakeApi api;
        QVERIFY(api.listening);
        QFETCH(int, call);
        QFETCH(QString, path);
        api.replace("GET", path, FakeResponse::envelope(Json::array()));
        // call selects which request runs. Every row's canned reply is an envelope holding an
        // empty array, which each call accepts as success.
        QCoro::Task<MyResult> task = call == 0 ? MakeTechnology::requestItems(QDate(2024, 3, 1), QDate(2024, 3, 9))
            : call == 1                        ? TechnologyCard::requestItems()
            : call == 2                        ? SalaryTseh::requestSalary(QStringLiteral("2024-03-05 14:30:15.250"))
            : call == 3 ? SalaryTseh::requestSalary(QStringLiteral("2024-02-01 00:00:00.000"), QStringLiteral("2024-02-29 00:00:00.000"))
                        : Salary::requestEmployeeSalary(QStringLiteral("e 1+2"));
        QVERIFY(QCoro::waitFor(std::move(task)).status);
        // Each call makes exactly one request, with no retry or extra call recorded.
        QCOMPARE(api.requests().size(), 1);
        QCOMPARE(api.requests().first().path, path);
        QTEST(api.requests().first().query, "query");
    }

    // A failure envelope's text comes back unchanged as MyResult.message. A connection closed by
    // the fake gives a false status with some non-empty message whose wording is not fixed.
    void failedReplies()
    {
        FakeApi api;
        QVERIFY(api.listening);
        api.replace("POST", QStringLiteral("makeTechnology"), FakeResponse::failure(QStringLiteral("Карт олдсонгүй")));
        api.replace("GET", QStringLiteral("employee/salary/tseh"), FakeResponse::closed());
        const MyResult created = QCoro::waitFor(MakeTechnology::requestCreate(MakeTechnologyBody()));
        QVERIFY(!created.status);
        QCOMPARE(created.message, QStringLiteral("Карт олдсонгүй"));
        const MyResult pay = QCoro::waitFor(SalaryTseh::requestSalary(QStringLiteral("x")));
        QVERIFY(!pay.status);
        QVERIFY(!pay.message.isEmpty());
    }

    // A successful reply without data reads as an empty list from every reader, not as a failed
    // read.
    void emptyData()
    {
        const MyResult empty = MyResult::success();
        QCOMPARE(empty.dataToMakeTechnologys()->size(), 0);
        QCOMPARE(empty.dataToTechnologyCards()->size(), 0);
        QCOMPARE(empty.dataToSalaryTseh()->size(), 0);
        QCOMPARE(empty.dataSalaries()->size(), 0);
    }
};

KELVARO_TEST(TestProduction)
#include "tst_production.moc"
