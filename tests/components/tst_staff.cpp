/*
 * Checks the staff pieces: reading employee and position lists out of a MyResult, the path and
 * query each Employee or EmployeePosition request sends to a fake TLS backend, and the pickers
 * that push a dialog onto a KitWindow's navigator. Parsing tests build results from JSON text such
 * as staffFixture. Request tests point BuildSettings::instance().apiHost at the fake server before
 * making the call, so that assignment has to come first. Dialog tests start a pick task, drive
 * taps on the window, and then read the task's value with finish, which is the tapped record or
 * nothing.
 */
#include "backOffice/employeeDialog.h"
#include "backOffice/employeePositionDialog.h"
#include "components/inkTile.h"
#include "components/myText.h"
#include "core/buildSettings.h"
#include "fakes/fakeBackend.h"
#include "kitFixture.h"
#include "testRegistry.h"

#include <QScrollArea>

// Two employees, the second flagged as an intern, so the tests can check both the count and the
// optional isIntern on the last record.
static const char* staffFixture = R"([
  {"id":"e1","positionId":"p1","name":"Болд","positionName":"Тогооч","isIntern":false},
  {"id":"e2","positionId":"p2","name":"Сараа","positionName":"Зөөгч","isIntern":true}
])";

// Builds count employees with ids e0, e1, and so on, and names that end in the same index, so a
// test can tap a tile by its name and expect the matching id; a count of 0 gives an empty list.
static QList<Employee> staffList(int count)
{
    QList<Employee> list;
    for (int i = 0; i < count; ++i)
        list.append(Employee {QStringLiteral("e%1").arg(i), QString(), QStringLiteral("Ажилтан %1").arg(i), QStringLiteral("Тогооч"), false});
    return list;
}

class TestStaff : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void employeesAreRead()
    {
        const MyResult result = MyResult::success(*JsonText::parse(staffFixture));
        const std::optional<QList<Employee>> employees = result.dataToEmployees();
        QVERIFY(employees);
        QCOMPARE(employees->size(), 2);
        QCOMPARE(employees->at(1).name, QStringLiteral("Сараа"));
        QCOMPARE(employees->at(1).isIntern, std::optional<bool>(true));
        // A success with no data reads as an empty list, not as a failure.
        QVERIFY(MyResult::success().dataToEmployees()->isEmpty());
        // An empty object still yields an Employee, with a null id and isIntern false.
        const Employee blank = *Employee::fromJson(Json::object());
        QVERIFY(blank.id.isNull());
        QVERIFY(!blank.isIntern);
        // A number where the id string belongs makes fromJson give nothing.
        QVERIFY(!Employee::fromJson(*JsonText::parse(R"({"id":5})")));
    }

    void positionsKeepIdNameAndRate()
    {
        const MyResult result = MyResult::success(*JsonText::parse(R"([{"id":"p","name":"Тогооч","rate":12500.0,"internSalary":1.5,"isIntern":false}])"));
        const std::optional<QList<EmployeePosition>> positions = result.dataToEmployeePositions();
        QVERIFY(positions && positions->size() == 1);
        QCOMPARE(positions->first().rate, std::optional<double>(12500.0));
        // A string in a numeric field makes the whole list conversion give nothing; this line uses
        // rate and the next uses internSalary.
        QVERIFY(!MyResult::success(*JsonText::parse(R"([{"rate":"12500"}])")).dataToEmployeePositions());
        QVERIFY(!MyResult::success(*JsonText::parse(R"([{"internSalary":"x"}])")).dataToEmployeePositions());
    }

    void requestsGoToTheirPaths_data()
    {
        // Each row names the path the fake answers on and the query that request must carry; add
        // and remove must send the id a/b c percent-encoded, with the slash as %2F and the space
        // as %20.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("query");
        QTest::newRow("branch") << "branch/employees" << "";
        QTest::newRow("master") << "master/employees" << "";
        QTest::newRow("add") << "branch/employee/add" << "id=a%2Fb%20c";
        QTest::newRow("remove") << "branch/employee/remove" << "id=a%2Fb%20c";
        QTest::newRow("positions") << "positions" << "";
    }

    void requestsGoToTheirPaths()
    {
        QFETCH(QString, path);
        QFETCH(QString, query);
        FakeBackend api;
        QVERIFY(api.listenTls());
        BuildSettings::instance().apiHost = api.host();
        // The same fixture answers every path, because this test looks only at where the request
        // went and at its query.
        api.replace("GET", path, FakeResponse::envelope(*JsonText::parse(staffFixture)));
        const QString id = QStringLiteral("a/b c");
        // Chooses the call under test from the row's path; any path not matched falls through to
        // the positions request.
        QCoro::Task<MyResult> call = path == QLatin1String("branch/employees") ? Employee::request()
            : path == QLatin1String("master/employees")                        ? Employee::requestMasterEmployees()
            : path == QLatin1String("branch/employee/add")                     ? Employee::requestAdd(id)
            : path == QLatin1String("branch/employee/remove")                  ? Employee::requestRemove(id)
                                                                               : EmployeePosition::request();
        const MyResult result = QCoro::waitFor(call);
        QVERIFY(result.status);
        // Exactly one request reached the path, so the call sent nothing extra there.
        QCOMPARE(api.count(path), 1);
        QTEST(api.requests(path).first().query, "query");
    }

    void pickerGivesTheTappedRecordOrNothing()
    {
        KitWindow window;
        QCoro::Task<std::optional<Employee>> pick = EmployeeDialog::pick(staffList(3), false);
        QCOMPARE(window.navigator->topRoute()->objectName(), QStringLiteral("EmployeeDialog"));
        QCOMPARE(window.navigator->topRoute()->findChild<MyText*>(QStringLiteral("title"))->text(), QStringLiteral("Ажилтан сонго"));
        // A tap at (3, 3) leaves this dialog up: one overlay is still on the navigator.
        window.tapAt(QPoint(3, 3));
        QCOMPARE(window.navigator->overlayCount(), 1);
        window.tap(window.find<InkTile>(QStringLiteral("Ажилтан 1")));
        const std::optional<Employee> chosen = finish(pick);
        QVERIFY(chosen);
        QCOMPARE(chosen->id, QStringLiteral("e1"));

        // The second pick starts with no employees and is shut with its close control, so its task
        // ends with no record.
        QCoro::Task<std::optional<Employee>> empty = EmployeeDialog::pick({});
        window.tap(window.find<QWidget>(QStringLiteral("close")));
        QVERIFY(!finish(empty));
    }

    void positionRatesUseTheNumberFormat()
    {
        KitWindow window;
        // Two rates, one whole and one with a half; they check the grouped display and that a
        // single decimal is kept.
        QList<EmployeePosition> positions {{QStringLiteral("a"), QStringLiteral("Тогооч"), 12500.0}, {QStringLiteral("b"), QStringLiteral("Зөөгч"), 12500.5}};
        QCoro::Task<std::optional<EmployeePosition>> pick = EmployeePositionDialog::pick(positions);
        QWidget* dialog = window.navigator->topRoute();
        QCOMPARE(dialog->findChild<InkTile*>(QStringLiteral("Тогооч"))->findChild<MyText*>(QStringLiteral("trailing"))->text(), QStringLiteral("12,500"));
        QCOMPARE(dialog->findChild<InkTile*>(QStringLiteral("Зөөгч"))->findChild<MyText*>(QStringLiteral("trailing"))->text(), QStringLiteral("12,500.5"));
        window.tap(dialog->findChild<InkTile*>(QStringLiteral("Зөөгч")));
        QCOMPARE(finish(pick)->id, QStringLiteral("b"));
    }

    void longListScrollsInsideTheDialog()
    {
        // A 400 by 600 window holding forty employees, which is more than the dialog can show at
        // once.
        KitWindow window(400, 600);
        QCoro::Task<std::optional<Employee>> pick = EmployeeDialog::pick(staffList(40));
        auto* dialog = qobject_cast<StaffPicker*>(window.navigator->topRoute());
        KitWindow::settle();
        // The list's viewport may take at most 90% of the window height less 130: int(600 * 0.9) =
        // 540, and 540 - 130 = 410 pixels.
        QVERIFY(dialog->list()->height() <= int(600 * 0.9) - 130);
        // The inner widget is taller than the viewport, so the rows scroll inside the list instead
        // of making the dialog grow.
        QVERIFY(dialog->list()->widget()->height() > dialog->list()->height());
        QVERIFY(dialog->geometry().bottom() < 600);
        // The dialog is 80 pixels narrower than the window: 400 - 80 = 320.
        QCOMPARE(dialog->width(), 400 - 80);
        // Popping the route without a choice resolves the pick with nothing.
        window.navigator->pop();
        QVERIFY(!finish(pick));
    }
};

KELVARO_TEST(TestStaff)
#include "tst_staff.moc"
