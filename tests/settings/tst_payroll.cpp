/*
 * Checks the payroll pages. EmployeeSalaryInformation lists periods from employee/salary/dates,
 * and tapping one pushes EmployeeSalaryDetail, which asks salary/finish for that range and splits
 * the SalaryFinish into body and footer rows. Most tests replace replies on the
 * ProductionFixture's api. demoPeriodsHaveTheirOwnFigures instead runs DemoBackend and
 * DemoProduction behind a real sign-in. A FixedClock member pins the current time for the whole
 * class.
 */
#include "components/myAlertDialog.h"
#include "components/myBackButton.h"
#include "components/pageAppBar.h"
#include "crm/productionFixture.h"
#include "fakes/demoBackend.h"
#include "fakes/demoProduction.h"
#include "fakes/screenCheck.h"
#include "fakes/fixedClock.h"
#include "models/salaryFinish.h"
#include "settings/employeeSalaryDetail.h"
#include "settings/employeeSalaryInformation.h"
#include "testRegistry.h"

#include <QDir>
#include <QScopeGuard>

// Joins each sheetRow's texts with a space, so a label and its value compare as one string; rows
// keep findChildren order.
static QStringList sheetRows(const QWidget* box)
{
    QStringList rows;
    for (const QWidget* row : box->findChildren<QWidget*>(QStringLiteral("sheetRow"))) {
        QStringList texts;
        for (const MyText* text : row->findChildren<MyText*>())
            texts << text->text();
        rows << texts.join(u' ');
    }
    return rows;
}

// Like sheetRows but for period rows, joined with '|' so a period's start and end compare as one
// string.
static QStringList shownPeriods(const QWidget* page)
{
    QStringList rows;
    for (const QWidget* row : page->findChildren<QWidget*>(QStringLiteral("period"))) {
        QStringList texts;
        for (const MyText* text : row->findChildren<MyText*>())
            texts << text->text();
        rows << texts.join(u'|');
    }
    return rows;
}

class TestPayroll : public QObject
{
    Q_OBJECT

    FixedClock clock { QDateTime(QDate(2024, 3, 10), QTime(15, 20, 30, 123)) };

private Q_SLOTS:
    void periodsOpenTheirSheet()
    {
        ProductionFixture f;
        // The periods are built from the fixed clock's moment, so the first shown period is the
        // same on every run.
        f.api.replace("GET", QStringLiteral("employee/salary/dates"), FakeResponse::envelope(DemoProduction::salaryDates(clock.at)));
        f.api.replace("GET", QStringLiteral("salary/finish"), FakeResponse::envelope(Json::array({ DemoProduction::salaryFinish() })));
        auto* page = f.show(new EmployeeSalaryInformation);
        QTRY_COMPARE(page->periods().size(), 3);
        QCOMPARE(f.api.requests(QStringLiteral("employee/salary/dates")).first().query, QString());
        // With periods, the title view holds the employee's name and the hint holds the page
        // title. With no periods, that page title moves into the title view, as
        // anEmployeeWithoutPeriods checks.
        QCOMPARE(page->appBar()->titleView()->text(), QStringLiteral("Тогооч Сараа"));
        QCOMPARE(page->appBar()->findChild<MyText*>(QStringLiteral("hint"))->text(), QStringLiteral("Цалингийн задаргаа"));
        QCOMPARE(shownPeriods(page).first(), QStringLiteral("2024-02-01|2024-02-29"));

        f.window.tap(page->findChildren<QWidget*>(QStringLiteral("period")).first());
        auto* sheet = qobject_cast<EmployeeSalaryDetail*>(f.window.navigator->currentPage());
        QVERIFY(sheet);
        QTRY_VERIFY(sheet->sheet());
        const FakeRequest asked = f.api.requests(QStringLiteral("salary/finish")).first();
        // A period's dates are sent as midnight timestamps with milliseconds and a Z suffix;
        // sheetEdges shows the form without the Z.
        QCOMPARE(asked.queryValue(QStringLiteral("start")), QStringLiteral("2024-02-01 00:00:00.000Z"));
        QCOMPARE(asked.queryValue(QStringLiteral("end")), QStringLiteral("2024-02-29 00:00:00.000Z"));
        QCOMPARE(asked.queryValue(QStringLiteral("employeeId")), DemoProduction::cookId);
        // Net pay is the computed salary less the total deduction: 1,850,000 - 1,038,975 =
        // 811,025.
        QCOMPARE(sheetRows(sheet->findChild<QWidget*>(QStringLiteral("footer"))),
            QStringList({ "Бодогдсон цалин: 1,850,000", "Урьдчилгаа (Банк): 500,000", "Урьдчилгаа (Бусад): 50,000",
                "Нийт суутгал: 1,038,975", "Олгох цалин: 811,025" }));
        QCOMPARE(sheetRows(sheet->findChild<QWidget*>(QStringLiteral("body"))).size(), 21);
    }

    // The demo cook's three periods each open a sheet of their own figures.
    void demoPeriodsHaveTheirOwnFigures()
    {
        ProductionFixture f;
        DemoBackend demo(f.api);
        DemoProduction production(f.api, demo.accounts(), clock.at);
        // Signs in through the real token request. The scope guard clears Utils::token on any
        // exit, so later tests start signed out.
        QVERIFY(QCoro::waitFor(Member::requestToken(DemoProduction::cookPhone, QStringLiteral("Demo1234"))).status);
        const auto signOut = qScopeGuard([] { Utils::token.clear(); });
        auto* page = f.show(new EmployeeSalaryInformation);
        QTRY_COMPARE(page->periods().size(), 3);
        QStringList shown;
        for (int i = 0; i < 3; ++i) {
            // Period i is tapped in findChildren order, so the three expected strings below follow
            // that order.
            f.window.tap(page->findChildren<QWidget*>(QStringLiteral("period")).at(i));
            auto* sheet = qobject_cast<EmployeeSalaryDetail*>(f.window.navigator->currentPage());
            QVERIFY(sheet);
            QTRY_VERIFY(sheet->sheet());
            const QStringList body = sheetRows(sheet->findChild<QWidget*>(QStringLiteral("body")));
            const QStringList footer = sheetRows(sheet->findChild<QWidget*>(QStringLiteral("footer")));
            // Keeps body row 4 with the first and last footer rows: worked hours, computed pay and
            // net pay.
            shown << body.at(4) + u'|' + footer.first() + u'|' + footer.last();
            // ScreenCheck::run returns an empty string when the screen matches, and otherwise a
            // message that QVERIFY2 prints.
            const QString screen = ScreenCheck::run(f.window.navigator.get(),
                QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../renders")), QStringLiteral("payroll-period-%1").arg(i));
            QVERIFY2(screen.isEmpty(), qPrintable(screen));
            f.window.tap(sheet->findChild<MyBackButton*>());
            QCOMPARE(f.window.navigator->currentPage(), page);
        }
        QCOMPARE(shown, QStringList({ "Ажилласан цаг: 176.5|Бодогдсон цалин: 1,850,000|Олгох цалин: 811,025",
                            "Ажилласан цаг: 160|Бодогдсон цалин: 1,720,000|Олгох цалин: 719,980",
                            "Ажилласан цаг: 184|Бодогдсон цалин: 1,940,000|Олгох цалин: 987,210" }));
    }

    void bodyAndFooterRows()
    {
        Json data = DemoProduction::salaryFinish();
        // Overrides the sample figures and drops regNo to check number formatting, the empty value
        // and the footer's sum.
        data["deduction"] = 100.0;
        data["preSalaryTDB"] = 50.0;
        data["preSalaryOther"] = 25.0;
        data["totalTime"] = 1234.5;
        data.erase("regNo");
        const SalaryFinish sheet = *MyResult::success(Json::array({ data })).dataToSalaryFinish();
        const QList<SalarySimple> body = sheet.body();
        QCOMPARE(body.at(2).value, QString());
        // A totalTime of 1234.5 is grouped with a comma and keeps its one decimal.
        QCOMPARE(body.at(4).value, QStringLiteral("1,234.5"));
        QCOMPARE(body.at(5).value, QStringLiteral("22"));
        QCOMPARE(body.at(6).label, QStringLiteral("Стандарт үнэлгээ"));
        QCOMPARE(body.at(12).valueColor, Styles::accent);
        QCOMPARE(body.at(19).valueColor, Styles::muted);
        QCOMPARE(body.first().fontWeight, 500);
        const QList<SalarySimple> footer = sheet.footer();
        // Footer row 3 shows 175, the deduction 100 plus both advances, 50 and 25.
        QCOMPARE(footer.at(3).value, QStringLiteral("175"));
        QCOMPARE(footer.first().valueColor, QColor::fromRgba(0xFF8BC34A));
        QCOMPARE(footer.first().fontWeight, 700);
        QCOMPARE(footer.first().background, Styles::dark);
    }

    void anEmployeeWithoutPeriods()
    {
        ProductionFixture f;
        // An empty period list is not a failure: the page stays current, no alert opens, and no
        // employee id is taken.
        f.api.replace("GET", QStringLiteral("employee/salary/dates"), FakeResponse::envelope(Json::array()));
        auto* page = f.show(new EmployeeSalaryInformation);
        QTRY_COMPARE(f.api.count(QStringLiteral("employee/salary/dates")), 1);
        KitWindow::settle();
        QCOMPARE(page->appBar()->titleView()->text(), QStringLiteral("Цалингийн задаргаа"));
        QCOMPARE(f.window.navigator->overlayCount(), 0);
        QCOMPARE(f.window.navigator->currentPage(), page);
        QCOMPARE(page->employeeId(), QString());
    }

    void aFailedListSaysSoAndCloses_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("note");
        // Each reply ends in an alert titled with the failure text. A refusal and a reply without
        // data show the server's message, and a start date that is not ISO shows the
        // unreadable-data note.
        QTest::newRow("refused") << QByteArray(R"({"status":false,"message":"Эрхгүй"})") << "Эрхгүй";
        QTest::newRow("no data") << QByteArray(R"({"status":true,"message":"Хоосон"})") << "Хоосон";
        QTest::newRow("start not ISO") << QByteArray(R"({"status":true,"data":[{"start":"03/01/2024"}]})")
                                       << "The reply holds data that cannot be read";
    }

    void aFailedListSaysSoAndCloses()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, note);
        ProductionFixture f;
        f.api.replace("GET", QStringLiteral("employee/salary/dates"), FakeResponse::json(*JsonText::parse(reply)));
        auto* page = f.show(new EmployeeSalaryInformation);
        QTRY_VERIFY(f.window.find<MyText>(QStringLiteral("note")));
        QCOMPARE(f.window.find<MyText>(QStringLiteral("note"))->text(), note);
        QCOMPARE(f.window.find<MyAlertDialog>(QString())->findChild<MyText*>(QStringLiteral("title"))->text(), QStringLiteral("Амжилтгүй"));
        QCOMPARE(f.window.navigator->currentPage(), page);
        f.window.tap(f.window.find<QWidget>(QStringLiteral("За")));
        QTRY_COMPARE(f.window.navigator->pageCount(), 1);
    }

    void sheetEdges()
    {
        FixedClock now(clock.at);
        ProductionFixture f;
        f.api.replace("GET", QStringLiteral("salary/finish"), FakeResponse::envelope(Json::array()));
        // Without a start date the sheet sends the clock's current moment as start, and without an
        // employee id it sends employeeId empty.
        auto* sheet = f.show(new EmployeeSalaryDetail(std::nullopt, QDateTime(QDate(2024, 2, 29), QTime(0, 0)), std::nullopt));
        QTRY_COMPARE(f.api.count(QStringLiteral("salary/finish")), 1);
        const FakeRequest asked = f.api.requests(QStringLiteral("salary/finish")).first();
        QCOMPARE(asked.queryValue(QStringLiteral("start")), QStringLiteral("2024-03-10 15:20:30.123"));
        QCOMPARE(asked.queryValue(QStringLiteral("end")), QStringLiteral("2024-02-29 00:00:00.000"));
        QCOMPARE(asked.queryValue(QStringLiteral("employeeId")), QString());
        KitWindow::settle();
        QVERIFY(!sheet->sheet());
        QCOMPARE(f.window.navigator->overlayCount(), 0);

        f.api.replace("GET", QStringLiteral("salary/finish"), FakeResponse::envelope(Json::array({ DemoProduction::salaryFinish() })));
        QCoro::waitFor(sheet->_refresh());
        QVERIFY(sheet->sheet());
        // An entry whose salary is a string cannot be read. The earlier sheet stays and no alert
        // opens.
        f.api.replace("GET", QStringLiteral("salary/finish"), FakeResponse::envelope(Json::array({ Json { { "salary", "x" } } })));
        QCoro::waitFor(sheet->_refresh());
        QCOMPARE(sheet->sheet()->firstName, QStringLiteral("Сараа"));
        QCOMPARE(f.window.navigator->overlayCount(), 0);
    }
};

KELVARO_TEST(TestPayroll)
#include "tst_payroll.moc"
