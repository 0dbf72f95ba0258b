/*
 * Tests how attendance shifts and time balances are read and what the attendance requests send.
 * Shift rows come from the attendance.json fixture, with one field replaced or removed through a
 * JSON pointer, so each case shows which type a field must have. Request cases run against FakeApi
 * and compare the path, query and exact POST body. Subtitle cases build shifts directly.
 */
#include "models/attendance.h"
#include "models/fixtureJson.h"
#include "models/recordFixtures.h"
#include "models/timeBalance.h"
#include "testRegistry.h"

#include <QTest>

// The create body has its keys in the order sent. A start of 25:30 on 3 March is sent as 01:30 on
// the 4th.
static const char* const attendanceCreateBody = R"({"employeeId":"emp-1","startDate":"2024-03-04 01:30:00","positionId":"pos-1","noBalance":true})";
// The update body sends only the employee, the end and the id.
static const char* const attendanceUpdateBody = R"({"employeeId":"emp-1","endDate":"2024-03-05 18:00:00","id":"at-1"})";
static const char* const attendanceTimeBalances = R"([{"typeName":"Үндсэн","time":12.5},{"typeName":"Илүү","time":0.0}])";

class TestAttendance : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // An empty pointer keeps the fixture as is, and "-" removes the key.
    void readsShifts_data()
    {
        QTest::addColumn<QString>("pointer");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<bool>("open");
        QTest::newRow("closed shift") << "" << QByteArray() << true << false;
        // A missing end and a null end both read as an open shift.
        QTest::newRow("open shift") << "/endDate" << QByteArray("-") << true << true;
        QTest::newRow("end null") << "/endDate" << QByteArray("null") << true << true;
        // A time alone is refused; the start needs a full date and time.
        QTest::newRow("start not ISO") << "/startDate" << quotedJson("09:00") << false << false;
        // Whole-number hours are accepted but text hours are not.
        QTest::newRow("hours as integer") << "/workedTime" << QByteArray("9") << true << false;
        QTest::newRow("hours as text") << "/workedTime" << quotedJson("9") << false << false;
        QTest::newRow("dropped rate as text") << "/rate" << quotedJson("5000") << false << false;
        // The flag must be a JSON boolean, so 0 fails the row.
        QTest::newRow("flag as number") << "/noBalance" << QByteArray("0") << false << false;
    }

    void readsShifts()
    {
        QFETCH(QString, pointer);
        QFETCH(QByteArray, value);
        QFETCH(bool, readable);
        const Json shift = patchedJson(fixtureJson("attendance.json"), pointer, value);
        const std::optional<QList<Attendance>> shifts = MyResult::success(Json::array({shift})).dataToWorkTimes();
        QCOMPARE(shifts.has_value(), readable);
        if (!readable)
            return;
        const Attendance& read = shifts->first();
        QVERIFY(read.startMode);
        QTEST(!read.endDate.has_value(), "open");
        QCOMPARE(read.employeeId, QStringLiteral("emp-1"));
        QCOMPARE(read.positionName, QStringLiteral("Тогооч"));
        // The fixture's shift starts on 5 March at 09:00 and pays 1234.5.
        QCOMPARE(read.startDate, QDateTime(QDate(2024, 3, 5), QTime(9, 0)));
        QCOMPARE(read.salary, 1234.5);
        // A success with no data gives an empty list.
        QCOMPARE(MyResult::success().dataToWorkTimes()->size(), 0);
    }

    void blankShiftOpens()
    {
        const Attendance blank;
        QVERIFY(blank.startMode && !blank.startDate && !blank.endDate && !blank.noBalance);
        QCOMPARE(blank.workedTime, 0.0);
        QVERIFY(blank.id.isEmpty() && blank.employeeId.isEmpty());
    }

    void subTitle_data()
    {
        QTest::addColumn<bool>("ended");
        QTest::addColumn<double>("workedTime");
        QTest::addColumn<double>("salary");
        QTest::addColumn<QString>("text");
        QTest::newRow("a day's shift") << true << 9.0 << 1234.5
                                       << "Эхэлсэн: 09:00 - Дууссан: 18:00\nАжилласан цаг: 9\nБодогдсон цалин: 1,234.5₮";
        QTest::newRow("open, no pay") << false << 7.5 << 0.0
                                      << "Эхэлсэн: 09:00 - Дууссан: \nАжилласан цаг: 7.5\nБодогдсон цалин: 0₮";
        QTest::newRow("hours rounded") << true << 1234.567 << 100000.0
                                       << "Эхэлсэн: 09:00 - Дууссан: 18:00\nАжилласан цаг: 1,234.57\nБодогдсон цалин: 100,000₮";
    }

    void subTitle()
    {
        QFETCH(bool, ended);
        QFETCH(double, workedTime);
        QFETCH(double, salary);
        Attendance shift;
        shift.startDate = QDateTime(QDate(2024, 3, 5), QTime(9, 0));
        if (ended)
            shift.endDate = QDateTime(QDate(2024, 3, 5), QTime(18, 0));
        shift.workedTime = workedTime;
        shift.salary = salary;
        QTEST(shift.subTitle(), "text");
    }

    void dayRequests_data()
    {
        QTest::addColumn<int>("call");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("query");
        // One day sends only date; a month adds endDate.
        QTest::newRow("one day") << 0 << "attendances" << "date=2024-02-01";
        QTest::newRow("a month") << 1 << "attendances" << "date=2024-02-01&endDate=2024-02-29";
        QTest::newRow("pay worked out") << 2 << "attendances/salary/calculate" << "date=2024-02-01";
        QTest::newRow("time balance") << 3 << "branch/timeBalances" << "date=2024-02-01";
    }

    void dayRequests()
    {
        FakeApi api;
        QVERIFY(api.listening);
        QFETCH(int, call);
        QFETCH(QString, path);
        api.replace("GET", path, FakeResponse::envelope(Json::array()));
        const QDate day(2024, 2, 1);
        // The call column picks which request to run; each is stubbed with an empty array, so
        // status only proves the reply was read.
        QCoro::Task<MyResult> task = call == 0 ? Attendance::request(day)
            : call == 1                        ? Attendance::request(day, QDate(2024, 2, 29))
            : call == 2                        ? Attendance::requestSalarySale(day)
                                               : TimeBalance::request(day);
        QVERIFY(QCoro::waitFor(std::move(task)).status);
        QCOMPARE(api.requests().size(), 1);
        QCOMPARE(api.requests().first().path, path);
        QTEST(api.requests().first().query, "query");
    }

    void openAndCloseBodies()
    {
        FakeApi api;
        QVERIFY(api.listening);
        api.replace("POST", QStringLiteral("attendance/c"), FakeResponse::envelope());
        api.replace("POST", QStringLiteral("attendance/u"), FakeResponse::envelope());
        Attendance opening;
        opening.employeeId = QStringLiteral("emp-1");
        opening.positionId = QStringLiteral("pos-1");
        opening.noBalance = true;
        // 25:30 of 3 March as the page hands it on.
        opening.startDate = QDateTime(QDate(2024, 3, 3), QTime(0, 0)).addSecs(25 * 3600 + 30 * 60);
        QVERIFY(QCoro::waitFor(Attendance::requestCreate(opening)).status);
        Attendance closing = *Attendance::fromJson(fixtureJson("attendance.json"));
        QVERIFY(QCoro::waitFor(Attendance::requestUpdate(closing)).status);
        QCOMPARE(api.requests().size(), 2);
        QCOMPARE(api.requests().at(0).path, QStringLiteral("attendance/c"));
        // Create sends nothing in the query, only the body.
        QCOMPARE(api.requests().at(0).query, QString());
        QCOMPARE(api.requests().at(0).body, QByteArray(attendanceCreateBody));
        QCOMPARE(api.requests().at(1).path, QStringLiteral("attendance/u"));
        QCOMPARE(api.requests().at(1).body, QByteArray(attendanceUpdateBody));
    }

    void readsTimeBalances()
    {
        const std::optional<QList<TimeBalance>> lines = MyResult::success(Json::parse(attendanceTimeBalances)).dataToTimeBalances();
        QVERIFY(lines);
        QCOMPARE(lines->size(), 2);
        QCOMPARE(lines->first().typeName, QStringLiteral("Үндсэн"));
        QCOMPARE(lines->first().time, 12.5);
        QCOMPARE(MyResult::success().dataToTimeBalances()->size(), 0);
        // A time of 0 as an integer is accepted; as text it fails, and so does a numeric typeName.
        QVERIFY(MyResult::success(patchedJson(Json::parse(attendanceTimeBalances), QStringLiteral("/1/time"), "0")).dataToTimeBalances());
        QVERIFY(!MyResult::success(patchedJson(Json::parse(attendanceTimeBalances), QStringLiteral("/1/time"), "\"0\"")).dataToTimeBalances());
        QVERIFY(!MyResult::success(patchedJson(Json::parse(attendanceTimeBalances), QStringLiteral("/0/typeName"), "1")).dataToTimeBalances());
    }

    void failedRequests()
    {
        FakeApi api;
        QVERIFY(api.listening);
        api.replace("POST", QStringLiteral("attendance/c"), FakeResponse::failure(QStringLiteral("Ээлж нээгдсэн байна")));
        // The balances are returned as bare JSON without the envelope, which reads as a failure
        // that still has a message.
        api.replace("GET", QStringLiteral("branch/timeBalances"), FakeResponse::json(Json::parse(attendanceTimeBalances)));
        const MyResult opened = QCoro::waitFor(Attendance::requestCreate(Attendance()));
        QVERIFY(!opened.status);
        // The server's failure message is passed through unchanged.
        QCOMPARE(opened.message, QStringLiteral("Ээлж нээгдсэн байна"));
        const MyResult balances = QCoro::waitFor(TimeBalance::request(QDate(2024, 2, 1)));
        QVERIFY(!balances.status);
        QVERIFY(!balances.message.isEmpty());
    }
};

KELVARO_TEST(TestAttendance)
#include "tst_attendance.moc"
