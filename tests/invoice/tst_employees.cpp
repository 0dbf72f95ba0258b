/*
 * Exercises the branch employee page against a ProductionFixture whose fake API answers the branch
 * list, the master list, add, remove and salary requests. Page sets up all those replies before
 * showing the widget, so each test starts from a loaded demo list and replaces only the replies
 * its case needs. The tests read the list tiles and footer, the salary detail with its totals, the
 * confirm-then-add flow through EmployeeDialog, and the remove flow, and check that failed or
 * unreadable reloads keep what was already shown.
 */
#include "backOffice/employeeDialog.h"
#include "components/myIconButton.h"
#include "crm/productionFixture.h"
#include "fakes/demoProduction.h"
#include "invoice/employeesWidget.h"
#include "testRegistry.h"

// Builds one salary reply row; a null date pointer becomes JSON null, which the detail shows as an
// empty date before the branch name.
static Json salaryLine(const char* hint, const char* date, double salary, double hours)
{
    return Json { { "branchId", "b" }, { "branchName", "Төв" }, { "employeeId", "e" }, { "employeeName", "n" },
        { "date", date ? Json(date) : Json() }, { "salary", salary }, { "hint", hint }, { "hours", hours } };
}

// Returns a marker text when no MyText has that name, so a missing label fails the comparison
// instead of dereferencing null.
static QString textOf(const QWidget* page, const char* name)
{
    const MyText* text = page->findChild<MyText*>(QString::fromLatin1(name));
    return text ? text->text() : QStringLiteral("<none>");
}

class TestEmployees : public QObject
{
    Q_OBJECT

    struct Page
    {
        ProductionFixture f;
        EmployeesWidget* page = nullptr;

        // The branch list defaults to the same demo list as the master list unless a test passes
        // its own; construction waits until the first branch list request has been made.
        explicit Page(Json employees = DemoProduction::masterEmployees())
        {
            f.api.replace("GET", QStringLiteral("branch/employees"), FakeResponse::envelope(employees));
            f.api.replace("GET", QStringLiteral("master/employees"), FakeResponse::envelope(DemoProduction::masterEmployees()));
            // Add and remove are answered with an envelope holding no data.
            f.api.replace("GET", QStringLiteral("branch/employee/add"), FakeResponse::envelope());
            f.api.replace("GET", QStringLiteral("branch/employee/remove"), FakeResponse::envelope());
            f.api.replace("GET", QStringLiteral("branch/employee/salaries"),
                FakeResponse::envelope(Json::array({ salaryLine("Цалин", "2024-03-05T10:00:00", 100000.0, 8.0),
                    salaryLine("Илүү цаг", nullptr, 50000.5, 4.5) })));
            page = f.show(new EmployeesWidget);
            QTRY_COMPARE(f.api.count(QStringLiteral("branch/employees")), 1);
        }

        // Waits for the named button to appear, since the confirmation opens asynchronously, then
        // taps it.
        void answer(const char* button)
        {
            QTRY_VERIFY(f.window.find<QWidget>(QString::fromLatin1(button)));
            f.window.tap(f.window.find<QWidget>(QString::fromLatin1(button)));
        }
    };

private Q_SLOTS:
    void listsTheBranch()
    {
        Page p;
        // Five is the size of the demo list, and the footer total counts the same five.
        QTRY_COMPARE(p.page->employees().size(), 5);
        QCOMPARE(shownTiles(p.page).at(1), QStringLiteral("Болор|Туслах тогооч|Дагалдан"));
        QCOMPARE(shownTiles(p.page).at(2), QStringLiteral("Ганбат|Тогооч"));
        QCOMPARE(textOf(p.page, "footer"), QStringLiteral("НИЙТ: 5 АЖИЛТАН"));

        // A failed reply and then a reply whose single row holds only an id both leave the five
        // loaded employees and no overlay open.
        p.f.api.replace("GET", QStringLiteral("branch/employees"), FakeResponse::failure(QStringLiteral("x")));
        QCoro::waitFor(p.page->_refresh());
        p.f.api.replace("GET", QStringLiteral("branch/employees"), FakeResponse::envelope(Json::array({ Json { { "id", 1 } } })));
        QCoro::waitFor(p.page->_refresh());
        QCOMPARE(p.page->employees().size(), 5);
        QCOMPARE(p.f.window.navigator->overlayCount(), 0);
    }

    void anEmptyBranchAsksToPull()
    {
        // With an empty array there are no tiles, and the footer shows a hint to pull the page
        // down to reload instead of a count.
        Page p(Json::array());
        KitWindow::settle();
        QCOMPARE(shownTiles(p.page), QStringList());
        QCOMPARE(textOf(p.page, "footer"),
            QStringLiteral("Салбарын ажилтаны мэдээлэл харагдахгүй байвал дэлгэцээ доош чирж дахин ачааллана уу."));
    }

    void detailTotalsAndFailedOpen()
    {
        Page p;
        QTRY_COMPARE(p.page->employees().size(), 5);
        // Opening the employee at index 1 switches to page 1 and asks for salaries by that
        // employee's id.
        QCoro::waitFor(p.page->openEmployee(p.page->employees().at(1)));
        QCOMPARE(p.page->page(), 1);
        QCOMPARE(p.f.api.requests(QStringLiteral("branch/employee/salaries")).last().query, QStringLiteral("employeeId=e-2"));
        QCOMPARE(shownTiles(p.page), QStringList({ "Цалин|2024-03-05\nТөв|100,000₮", "Илүү цаг|\nТөв|50,000.5₮" }));
        QCOMPARE(textOf(p.page, "count"), QStringLiteral("НИЙТ: 2"));
        // Hours are 8 + 4.5 = 12.5 and salary is 100,000 + 50,000.5 = 150,000.5, summed over both
        // salary rows.
        QCOMPARE(textOf(p.page, "hours"), QStringLiteral("12.5 ЦАГ"));
        QCOMPARE(textOf(p.page, "salary"), QStringLiteral("150,000.5₮"));

        p.f.window.tap(p.page->findChild<QWidget*>(QStringLiteral("back")));
        QCOMPARE(p.page->page(), 0);
        p.f.api.replace("GET", QStringLiteral("branch/employee/salaries"), FakeResponse::failure(QStringLiteral("Алдаа")));
        // With a failing salaries reply the page still moves to the detail and selects the
        // employee, but shows no rows, count or salary; the task is finished only after the error
        // message has appeared.
        QCoro::Task<void> opening = p.page->openEmployee(p.page->employees().at(2));
        QTRY_COMPARE(p.f.window.find<MyText>(QStringLiteral("message"))->text(), QStringLiteral("Алдаа"));
        finish(opening);
        QCOMPARE(p.page->page(), 1);
        QCOMPARE(p.page->selected()->name, QStringLiteral("Ганбат"));
        QCOMPARE(shownTiles(p.page), QStringList());
        QCOMPARE(textOf(p.page, "count"), QString());
        QCOMPARE(textOf(p.page, "salary"), QString());
    }

    void addAsksThenReloads()
    {
        Page p;
        QTRY_COMPARE(p.page->employees().size(), 5);
        p.f.window.tap(p.page->addButton());
        QTRY_VERIFY(p.f.window.navigator->findChild<EmployeeDialog*>());
        // While the dialog is open the add button is inactive, so a second tap neither opens
        // another dialog nor fetches the master list again.
        QVERIFY(!p.page->addButton()->isActive());
        p.f.window.tap(p.page->addButton());
        QCOMPARE(p.f.api.count(QStringLiteral("master/employees")), 1);
        p.f.tapNamed(QStringLiteral("Номин"));
        QTRY_COMPARE(p.f.shownNote(), QStringLiteral("Номин ажилтанг салбарт нэмэх үү?"));
        p.answer("yes");
        // After yes the page adds by the chosen employee's id, reloads the branch list once, and
        // empties its cached master list, which is why the next open fetches that list again.
        QTRY_VERIFY(p.page->addButton()->isActive());
        QCOMPARE(p.f.api.requests(QStringLiteral("branch/employee/add")).last().query, QStringLiteral("id=e-4"));
        QCOMPARE(p.f.api.count(QStringLiteral("branch/employees")), 2);
        QVERIFY(p.page->masterEmployees().isEmpty());

        // The master list comes again; "no" sends nothing.
        p.f.window.tap(p.page->addButton());
        QTRY_VERIFY(p.f.window.navigator->findChild<EmployeeDialog*>());
        QCOMPARE(p.f.api.count(QStringLiteral("master/employees")), 2);
        p.f.tapNamed(QStringLiteral("Болор"));
        p.answer("no");
        QTRY_VERIFY(p.page->addButton()->isActive());
        QCOMPARE(p.f.api.count(QStringLiteral("branch/employee/add")), 1);
    }

    void removeShowsTheListAtOnce()
    {
        Page p;
        QTRY_COMPARE(p.page->employees().size(), 5);
        QCoro::waitFor(p.page->openEmployee(p.page->employees().at(0)));
        // The branch reload is made to fail before removing, so the list that stays afterwards is
        // the one already loaded.
        p.f.api.replace("GET", QStringLiteral("branch/employees"), FakeResponse::failure(QStringLiteral("x")));
        p.f.window.tap(p.page->removeButton());
        QTRY_COMPARE(p.f.shownNote(), QStringLiteral("Тогооч Сараа ажилтанг салбараас хасах уу?"));
        QVERIFY(!p.page->removeButton()->isActive());
        // The page returns to the list once the remove is confirmed.
        p.answer("yes");
        QTRY_COMPARE(p.page->page(), 0);
        QCOMPARE(p.f.api.requests(QStringLiteral("branch/employee/remove")).last().query,
            QStringLiteral("id=a1c0de00000000000000000000000003"));
        // Two branch requests: the first load and the failed reload after the remove; the five
        // rows stay because the failure keeps them.
        QTRY_COMPARE(p.f.api.count(QStringLiteral("branch/employees")), 2);
        QCOMPARE(p.page->employees().size(), 5);
    }
};

KELVARO_TEST(TestEmployees)
#include "tst_employees.moc"
