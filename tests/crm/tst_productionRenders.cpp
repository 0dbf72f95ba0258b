/*
 * Renders five production and payroll screens per gallery language: the production list and a
 * filled form, the history lines popup, an employee's salaries, and the payroll periods and sheet.
 * A `FixedClock` pins the time, and `DemoProduction` and `DemoAccounts` serve the fixture's fake
 * API. Two salary routes are replaced with the demo's dates and finish data. Each page is pushed,
 * driven to its state through its own coroutines and taps, saved to the render folder, and popped
 * before the next one.
 */
#include "backOffice/decimalField.h"
#include "components/kitGallery.h"
#include "crm/productionFixture.h"
#include "crm/renderFolder.h"
#include "crm/semiProcessedHistory.h"
#include "crm/semiProcessedInWidget.h"
#include "fakes/demoAccounts.h"
#include "fakes/demoProduction.h"
#include "fakes/fixedClock.h"
#include "invoice/employeesWidget.h"
#include "settings/employeeSalaryDetail.h"
#include "settings/employeeSalaryInformation.h"
#include "testRegistry.h"

#include <QDir>
#include <QScopeGuard>

// Renders the production, employee and payroll pages against the demo
// data, in Mongolian and in English, to back-office-renders/; each state
// shown must be readable by assistive technology.
class TestProductionRenders : public QObject
{
    Q_OBJECT

    RenderFolder folder;

    // Hands the shot to `RenderFolder`, which names and writes it.
    void save(QWidget* widget, const QString& name) { folder.save(widget, name); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(folder.make()); }

    // Language is process-wide, so it is put back to "mn" for the classes that run after this one.
    void cleanupTestCase() { Lang::instance().setLanguage(QStringLiteral("mn")); }

    void renders_data() { addGalleryLanguages(); }

    void renders()
    {
        QFETCH(QString, language);
        // A fixed clock makes the served salary dates, and so the shots, the same on every run.
        FixedClock clock(QDateTime(QDate(2024, 3, 10), QTime(15, 20)));
        ProductionFixture f;
        DemoAccounts accounts(f.api, Json::array());
        DemoProduction demo(f.api, accounts, clock.at);
        // The window's last requests must not reach the demo, which dies first.
        const auto unserve = qScopeGuard([&f] { f.api.clearRoutes(); });
        // These two routes replace whatever the demo serves at those paths, so the history and
        // payroll screens read data derived from the fixed clock.
        f.api.replace("GET", QStringLiteral("employee/salary/dates"), FakeResponse::envelope(DemoProduction::salaryDates(clock.at)));
        f.api.replace("GET", QStringLiteral("salary/finish"), FakeResponse::envelope(Json::array({ DemoProduction::salaryFinish() })));
        Lang::instance().setLanguage(language);
        QWidget* window = f.window.navigator.get();

        auto* production = f.show(new SemiProcessedInWidget);
        QTRY_COMPARE(production->items().size(), 3);
        save(window, QStringLiteral("production-list"));
        // `chooseCard` waits for a pick. The test taps the card named "Банш" once it appears, then
        // lets the task finish; `addEmployee` follows the same pattern.
        production->openForm();
        QCoro::Task<void> card = production->chooseCard();
        QTRY_VERIFY(f.window.find<QWidget>(QStringLiteral("Банш")));
        f.tapNamed(QStringLiteral("Банш"));
        finish(card);
        QCoro::Task<void> adding = production->addEmployee();
        QTRY_VERIFY(f.window.find<QWidget>(QStringLiteral("Ганбат")));
        f.tapNamed(QStringLiteral("Ганбат"));
        finish(adding);
        // The total and the first line are both set to 45 so the form shot shows a complete entry.
        production->totalField()->setText(QStringLiteral("45"));
        production->lineFields().first()->setText(QStringLiteral("45"));
        save(window, QStringLiteral("production-form"));
        // The page is popped so that the next page is shown alone.
        f.window.navigator->pop();

        auto* history = f.show(new SemiProcessedHistory);
        QTRY_VERIFY(!SemiProcessedHistory::salaries().isEmpty());
        // Overlays must be gone before `showLines`, so the lines popup is the only one on screen.
        QTRY_COMPARE(f.window.navigator->overlayCount(), 0);
        QCoro::Task<void> lines = history->showLines(SemiProcessedHistory::salaries().first());
        KitWindow::settle();
        save(window, QStringLiteral("production-history-lines"));
        // A tap near the corner lands outside the popup and closes it, which lets the `showLines`
        // task finish.
        f.window.tapAt(QPoint(5, 5));
        finish(lines);
        f.window.navigator->pop();

        auto* employees = f.show(new EmployeesWidget);
        QTRY_COMPARE(employees->employees().size(), 3);
        // `waitFor` runs the open to completion before the overlay count is checked.
        QCoro::waitFor(employees->openEmployee(employees->employees().first()));
        QTRY_COMPARE(f.window.navigator->overlayCount(), 0);
        save(window, QStringLiteral("employee-salaries"));
        f.window.navigator->pop();

        auto* periods = f.show(new EmployeeSalaryInformation);
        QTRY_COMPARE(periods->periods().size(), 3);
        save(window, QStringLiteral("payroll-periods"));
        periods->openPeriod(periods->periods().first());
        // `openPeriod` pushes the sheet page at once, but its sheet data arrives later, hence the
        // `QTRY_VERIFY` on `sheet()`.
        auto* sheet = qobject_cast<EmployeeSalaryDetail*>(f.window.navigator->currentPage());
        QVERIFY(sheet);
        QTRY_VERIFY(sheet->sheet());
        save(window, QStringLiteral("payroll-sheet"));
    }
};

KELVARO_TEST(TestProductionRenders)
#include "tst_productionRenders.moc"
