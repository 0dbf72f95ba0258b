/*
 * Drives the attendance page and the attendance history against a fake backend with a fixed clock,
 * checking requests, totals, entry state and dialogs. AttendanceFixture programs every route the
 * page reads or posts before showing it and waits until the first load has settled, so each test
 * starts from one known day. Its helpers pick an employee, type times key by key and run a save to
 * its note, each finishing the coroutine it starts. The history tests read static state such as
 * AttendanceHistory::isMonth() and items(), so they check the current mode before relying on it.
 */
#include "backOffice/durationField.h"
#include "components/button.h"
#include "components/myTextField.h"
#include "components/settingsRightSideListTile.h"
#include "crm/attendanceHistory.h"
#include "crm/attendanceWidget.h"
#include "fakes/demoBranchPages.h"
#include "fakes/demoProduction.h"
#include "fakes/fixedClock.h"
#include "models/member.h"
#include "pageFixture.h"
#include "providers/dataProvider.h"
#include "testRegistry.h"
#include "backOffice/timeBalancesDialog.h"

#include <QTest>

// Builds one attendance record as the backend sends it; a null end gives a JSON null endDate,
// which the page treats as an open shift. The name is made from employeeId, and fund, rate and
// oneTimeSalary are always zero.
static Json shift(const char* id, const char* employeeId, const char* position, bool noBalance, const char* start, const char* end,
    double worked, double salary)
{
    return Json { { "id", id }, { "name", std::string("Ажилтан ") + employeeId }, { "positionId", "pos-1" },
        { "positionName", position }, { "employeeId", employeeId }, { "noBalance", noBalance }, { "startDate", start },
        { "endDate", end ? Json(end) : Json(nullptr) }, { "fund", 0.0 }, { "rate", 0.0 }, { "oneTimeSalary", 0.0 },
        { "workedTime", worked }, { "salary", salary } };
}

// Builds one employee record; each one has position pos-1 and is not an intern.
static Json employee(const char* id, const char* name)
{
    return Json { { "id", id }, { "positionId", "pos-1" }, { "name", name }, { "positionName", "Тогооч" }, { "isIntern", false } };
}

// The attendance page on 3 March 2024 against programmed routes.
struct AttendanceFixture : PageFixture
{
    // Pins "now" to 15:00 on 3 March 2024, so every request dated by the page asks for
    // date=2024-03-03.
    FixedClock clock { QDateTime(QDate(2024, 3, 3), QTime(15, 0)) };
    AttendanceWidget* page = nullptr;

    // Takes shifts and balances by value because both are moved into their routes.
    explicit AttendanceFixture(Json shifts, Json balances = Json::array())
    {
        // Read before shifts is moved away on the next line; with no shifts the page shows no
        // totals, so the wait below would never end.
        const bool anyShift = !shifts.empty();
        api.replace("GET", QStringLiteral("attendances"), FakeResponse::envelope(std::move(shifts)));
        api.replace("GET", QStringLiteral("branch/timeBalances"), FakeResponse::envelope(std::move(balances)));
        // The employee list has two entries in this order, so index 0 is Болормаа and index 1 is
        // Тэмүүлэн in chooseEmployee.
        api.replace("GET", QStringLiteral("branch/employees"),
            FakeResponse::envelope(Json::array({ employee("e1", "Болормаа"), employee("e2", "Тэмүүлэн") })));
        // Both saves answer with an empty envelope unless a test replaces them.
        api.replace("POST", QStringLiteral("attendance/c"), FakeResponse::envelope());
        api.replace("POST", QStringLiteral("attendance/u"), FakeResponse::envelope());
        page = show(new AttendanceWidget);
        // The page reads balances after the shifts, so one balance request means the whole first
        // load has gone out.
        QTRY_COMPARE(api.count(QStringLiteral("branch/timeBalances")), 1);
        // The shifts show once the balance's reply is in too.
        QTRY_VERIFY(!anyShift || !page->totals().isEmpty());
        KitWindow::settle();
    }

    void chooseEmployee(int index)
    {
        // The task stays pending while the picker is open; finish awaits it only after a row is
        // tapped.
        QCoro::Task<void> pick = page->pickEmployee();
        // Waits for the picker, which may show as a dialog or just its list.
        QTRY_VERIFY(window.find<QWidget>(QStringLiteral("EmployeeDialog")) || window.find<QWidget>(QStringLiteral("list")));
        // A "message" widget is present while the list is not ready; tapping before it goes would
        // miss the rows.
        QTRY_VERIFY(!window.find<QWidget>(QStringLiteral("message")));
        // Rows are named after employees, so the row is found by the cached employee's name.
        const QString name = page->employeeCache().at(index).name;
        window.tap(window.find<QWidget>(QStringLiteral("list"))->findChild<QWidget*>(name));
        finish(pick);
    }

    void type(DurationField* field, const QString& text) const
    {
        // Clears first, so a second call replaces the time instead of appending digits to it.
        field->field()->setText(QString());
        QLineEdit* editor = field->field()->editor();
        editor->setFocus();
        // Types key by key so the field's own input mask formats the time, as it does for a user.
        QTest::keyClicks(editor, text);
        KitWindow::settle();
    }

    QString saveAndTell()
    {
        // The save shows a note and waits on it, so the note is read and dismissed before the task
        // is finished.
        QCoro::Task<void> run = page->save();
        KitWindow::settle();
        // The wait result is ignored on purpose: if no note appears within 5 s, the empty text is
        // returned and the caller's comparison fails with it.
        const bool shown = QTest::qWaitFor([this] { return !shownNote().isEmpty(); }, 5000);
        Q_UNUSED(shown);
        const QString told = shownNote();
        // Dismisses the note; without this tap the save task would never finish.
        tapNamed(QStringLiteral("За"));
        finish(run);
        return told;
    }
};

// The shown row whose title reads title.
static SettingsRightSideListTile* tileTitled(QWidget* root, const QString& title)
{
    // Looks only at visible tiles and compares each tile's first MyText; null when none matches.
    for (SettingsRightSideListTile* tile : root->findChildren<SettingsRightSideListTile*>())
        if (tile->isVisible() && tile->findChild<MyText*>()->text() == title)
            return tile;
    return nullptr;
}

class TestAttendancePages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each test starts with an empty member, so no member id left by an earlier test reaches the
    // page.
    void init() { DataProvider::instance().member = Member(); }

    void refreshReadsShiftsThenBalanceAndTotals()
    {
        AttendanceFixture f(Json::array({ shift("s1", "e1", "Тогооч", false, "2024-03-03T09:00:00", "2024-03-03T17:00:00", 8.0, 45000.5),
                                shift("s2", "e2", "Зөөгч", false, "2024-03-03T10:00:00", "2024-03-03T18:00:00", 8.0, 100000.0) }));
        // The shifts request goes out before the balance request, and nothing else is asked for.
        QCOMPARE(f.paths(), QStringList({ "attendances", "branch/timeBalances" }));
        QCOMPARE(f.api.requests(QStringLiteral("attendances")).first().query, QStringLiteral("date=2024-03-03"));
        // Worked time with a balance is 8.0 + 8.0 = 16.0 because both shifts have noBalance false;
        // the day's balance is 0.0 with no balances; pay is 45000.5 + 100000 = 145,000.5.
        QCOMPARE(f.page->totals(), QStringList({ "ӨДРИЙН БАЛАНС: 0.0 ЦАГ", "БАЛАНС-Д ТООЦОХ: 16.0 ЦАГ", "БАЛАНС-Д ТООЦОХГҮЙ: 0 ЦАГ",
                                       "НИЙТ БОДОГДСОН ЦАЛИН: 145,000.5₮" }));
        QCOMPARE(f.page->findChild<MyText*>(QStringLiteral("count"))->text(), QStringLiteral("НИЙТ: 2 АЖИЛТАН"));

        // The next refresh would read the demo balances, but it fails at the shifts first.
        f.api.replace("GET", QStringLiteral("branch/timeBalances"), FakeResponse::envelope(DemoBranchPages::timeBalances()));
        f.api.replace("GET", QStringLiteral("attendances"), FakeResponse::failure(QStringLiteral("x")));
        QCoro::Task<void> failed = f.page->_refresh();
        finish(failed);
        // A failed shift read keeps the old shifts and never reaches the balance request, so
        // balances stay empty.
        QCOMPARE(f.page->shifts().size(), 2);
        QVERIFY(f.page->balances().isEmpty());

        // An empty day still reads the balances: two lines totalling 18.5 hours.
        f.api.replace("GET", QStringLiteral("attendances"), FakeResponse::envelope(Json::array()));
        QCoro::Task<void> empty = f.page->_refresh();
        finish(empty);
        KitWindow::settle();
        // With no shifts the totals are gone, the count line is replaced by a hint, and no save
        // tile is shown.
        QVERIFY(f.page->totals().isEmpty());
        QCOMPARE(f.page->balances().size(), 2);
        QCOMPARE(f.page->_totalTimeBalance(), 18.5);
        QCOMPARE(f.page->findChild<MyText*>(QStringLiteral("count"))->text(),
            QStringLiteral("Ажилтаны цагийн бүртгэл харагдахгүй байвал дэлгэцээ доош чирж дахин ачааллана уу."));
        QVERIFY(!f.page->findChild<SettingsRightSideListTile*>(QStringLiteral("Хадгалах")));
    }

    // The demo backend as the demo starts it: today's open shift closes at a
    // typed time, then the day's pay and the time balance follow.
    void demoOpenShiftCloses()
    {
        PageFixture f;
        DemoBackend demo(f.api);
        DemoBranchPages branchPages(f.api, demo);
        DemoProduction production(f.api, demo.accounts());
        // The demo backend answers for this token; it is cleared at the end so later tests do not
        // log in as the demo.
        Utils::token = QStringLiteral("demo-M0005");
        auto* page = f.show(new AttendanceWidget);
        QTRY_COMPARE(f.api.count(QStringLiteral("branch/timeBalances")), 1);
        KitWindow::settle();
        // The shifts arrive by a request of their own.
        SettingsRightSideListTile* open = nullptr;
        // Double parentheses mark the assignment inside the wait as intended; the tile appears
        // only once the shifts reply is in.
        QTRY_VERIFY((open = tileTitled(page, QStringLiteral("Мөнх-Эрдэнэ"))));
        f.window.tap(open);
        QTRY_COMPARE(page->entry().name, QStringLiteral("Мөнх-Эрдэнэ"));
        // Tapping an open shift puts the entry in end mode.
        QVERIFY(!page->entry().startMode);
        KitWindow::settle();
        QLineEdit* end = page->endField()->field()->editor();
        f.window.tap(end);
        // Typed as digits; the field shows them as 23:30.
        QTest::keyClicks(end, QStringLiteral("2330"));
        f.window.tap(f.window.find<QWidget>(QStringLiteral("Хадгалах")));
        // One update closes the shift, then a second shifts read refreshes the day.
        QTRY_COMPARE(f.api.count(QStringLiteral("attendance/u")), 1);
        QTRY_COMPARE(f.api.count(QStringLiteral("attendances")), 2);
        QTRY_VERIFY(!f.hasOverlay());
        KitWindow::settle();
        QTRY_VERIFY(std::none_of(page->shifts().begin(), page->shifts().end(),
            [](const Attendance& shift) { return shift.name == QStringLiteral("Мөнх-Эрдэнэ") && !shift.endDate; }));

        // Calculating pay sends one request and is followed by a third shifts read.
        f.window.tap(f.window.find<QWidget>(QStringLiteral("Цалин бодох")));
        QTRY_COMPARE(f.api.count(QStringLiteral("attendances/salary/calculate")), 1);
        QTRY_COMPARE(f.api.count(QStringLiteral("attendances")), 3);
        QTRY_VERIFY(!f.hasOverlay());
        KitWindow::settle();
        // The button label is the uppercased text, so the lookup uses toUpper() as well.
        f.window.tap(f.window.find<QWidget>(QStringLiteral("Балансын задаргаа харах").toUpper()));
        KitWindow::settle();
        auto* balances = f.window.find<TimeBalancesDialog>(QStringLiteral("TimeBalancesDialog"));
        QVERIFY(balances);
        QVERIFY(balances->findChild<QWidget*>(QStringLiteral("Үндсэн цаг")));
        // Taps outside the dialog; only window state is affected, no result is checked.
        f.window.tapAt(QPoint(3, 3));
        Utils::token.clear();
    }

    void startSavePassesMidnight()
    {
        AttendanceFixture f(Json::array());
        f.chooseEmployee(0);
        QVERIFY(f.page->entry().startMode);
        QCOMPARE(f.page->entry().name, QStringLiteral("Болормаа"));
        // 25:30 is taken as 01:30 of the next day, so startDate below is 4 March.
        f.type(f.page->startField(), QStringLiteral("2530"));
        QCoro::Task<void> run = f.page->save();
        finish(run);
        QTRY_COMPARE(f.api.count(QStringLiteral("attendance/c")), 1);
        // A new shift sends employeeId, startDate, positionId and noBalance in this key order; no
        // id and no endDate.
        QCOMPARE(JsonText::toQString(f.api.requests(QStringLiteral("attendance/c")).first().json()->dump()),
            QStringLiteral("{\"employeeId\":\"e1\",\"startDate\":\"2024-03-04 01:30:00\",\"positionId\":\"pos-1\",\"noBalance\":false}"));
        QTRY_COMPARE(f.api.count(QStringLiteral("attendances")), 2);
        // After the refresh the entry is cleared, but the start field keeps the typed text.
        QVERIFY(f.page->entry().name.isEmpty());
        QCOMPARE(f.page->startField()->text(), QStringLiteral("25:30"));
    }

    void timesAreCheckedBeforeAnyRequest_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("told");
        // No time typed, minutes past 59, and only three digits each stop the save with a note.
        QTest::newRow("empty") << "" << "Эхэлсэн цаг оруулна уу!";
        QTest::newRow("07:60") << "0760" << "Эхэлсэн цаг алдаатай байна!";
        QTest::newRow("incomplete") << "073" << "Эхэлсэн цаг алдаатай байна!";
    }

    void timesAreCheckedBeforeAnyRequest()
    {
        QFETCH(QString, typed);
        AttendanceFixture f(Json::array());
        f.chooseEmployee(1);
        f.type(f.page->startField(), typed);
        QTEST(f.saveAndTell(), "told");
        // Validation happens before any request, so nothing is posted.
        QCOMPARE(f.api.count(QStringLiteral("attendance/c")), 0);
    }

    // The first open shift of the employee is closed at the typed time of the day.
    void openShiftGivesEndModeAndCloses()
    {
        // s2 and s3 are both open for e1; s2 has noBalance true and starts at 13:15.
        AttendanceFixture f(Json::array({ shift("s1", "e1", "Тогооч", false, "2024-03-03T09:00:00", "2024-03-03T12:00:00", 3.0, 0.0),
            shift("s2", "e1", "Кассчин", true, "2024-03-03T13:15:00", nullptr, 0.0, 0.0),
            shift("s3", "e1", "Зөөгч", false, "2024-03-03T14:00:00", nullptr, 0.0, 0.0) }));
        // Index 1 is s2, in the order the shifts came back.
        QCoro::Task<void> tap = f.page->reselect(f.page->shifts().at(1));
        finish(tap);
        QTRY_COMPARE(f.page->entry().id, QStringLiteral("s2"));
        QVERIFY(!f.page->entry().startMode);
        QVERIFY(f.page->entry().noBalance);
        QCOMPARE(f.page->entry().positionName, QStringLiteral("Кассчин"));
        QCOMPARE(f.page->startField()->text(), QStringLiteral("13:15"));
        // In end mode the start time is shown but cannot be edited.
        QVERIFY(f.page->startField()->field()->editor()->isReadOnly());
        // Both employees are loaded into the cache by the time a shift is chosen.
        QCOMPARE(f.page->employeeCache().size(), 2);

        QCOMPARE(f.saveAndTell(), QStringLiteral("Дууссан цаг оруулна уу!"));
        // 24:60 is out of range, so this save stops at the second note.
        f.type(f.page->endField(), QStringLiteral("2460"));
        QCOMPARE(f.saveAndTell(), QStringLiteral("Дууссан цаг алдаатай байна!"));
        f.type(f.page->endField(), QStringLiteral("1800"));
        QCoro::Task<void> run = f.page->save();
        finish(run);
        QTRY_COMPARE(f.api.count(QStringLiteral("attendance/u")), 1);
        // Closing sends only employeeId, endDate and the shift id; the end time is dated on the
        // shift's day.
        QCOMPARE(JsonText::toQString(f.api.requests(QStringLiteral("attendance/u")).first().json()->dump()),
            QStringLiteral("{\"employeeId\":\"e1\",\"endDate\":\"2024-03-03 18:00:00\",\"id\":\"s2\"}"));
        QTRY_COMPARE(f.api.count(QStringLiteral("attendances")), 2);
        // After the refresh the entry is back in start mode and the employee cache is emptied.
        QVERIFY(f.page->entry().startMode);
        QVERIFY(f.page->employeeCache().isEmpty());
    }

    void failedSaveKeepsTheEntry()
    {
        AttendanceFixture f(Json::array());
        // The failure's message is what the note shows.
        f.api.replace("POST", QStringLiteral("attendance/c"), FakeResponse::failure(QStringLiteral("Бүртгэж чадсангүй")));
        f.chooseEmployee(0);
        f.type(f.page->startField(), QStringLiteral("0900"));
        QCoro::Task<void> run = f.page->save();
        KitWindow::settle();
        QTRY_COMPARE(f.shownNote(), QStringLiteral("Бүртгэж чадсангүй"));
        // The failure note is closed with its "close" button; the save task finishes only after
        // this tap.
        f.tapNamed(QStringLiteral("close"));
        finish(run);
        QCOMPARE(f.page->entry().name, QStringLiteral("Болормаа"));
        // The typed 09:00 stays in the entry, dated on the fixed day.
        QCOMPARE(f.page->entry().startDate, std::optional<QDateTime>(QDateTime(QDate(2024, 3, 3), QTime(9, 0))));
        // Still one shifts read: a failed save does not refresh the page.
        QCOMPARE(f.api.count(QStringLiteral("attendances")), 1);
    }

    void salaryIsFollowedByARefreshEvenWhenItFails()
    {
        AttendanceFixture f(Json::array());
        f.api.replace("GET", QStringLiteral("attendances/salary/calculate"), FakeResponse::failure(QStringLiteral("Бодож чадсангүй")));
        QCoro::Task<void> run = f.page->calculateSalary();
        KitWindow::settle();
        QTRY_COMPARE(f.shownNote(), QStringLiteral("Бодож чадсангүй"));
        // Pay is calculated for the fixed day.
        QCOMPARE(f.api.requests(QStringLiteral("attendances/salary/calculate")).first().query, QStringLiteral("date=2024-03-03"));
        f.tapNamed(QStringLiteral("close"));
        finish(run);
        // Even after the failure, the shifts are read again.
        QTRY_COMPARE(f.api.count(QStringLiteral("attendances")), 2);
    }

    void timeBalancesDialogGivesTheTappedLine()
    {
        KitWindow window;
        // The demo balance lines are parsed the way the page parses them.
        const QList<TimeBalance> lines = *MyResult::success(DemoBranchPages::timeBalances()).dataToTimeBalances();
        QCoro::Task<std::optional<TimeBalance>> pick = TimeBalancesDialog::pick(lines, false);
        KitWindow::settle();
        auto* dialog = window.find<TimeBalancesDialog>(QStringLiteral("TimeBalancesDialog"));
        QVERIFY(dialog);
        QCOMPARE(dialog->findChild<MyText*>(QStringLiteral("title"))->text(), QStringLiteral("Албан тушаал сонго"));
        QCOMPARE(dialog->findChild<QWidget*>(QStringLiteral("Илүү цаг"))->findChild<MyText*>(QStringLiteral("trailing"))->text(),
            QStringLiteral("2.5"));
        // A tap outside leaves this picker open, so the next check still finds it.
        window.tapAt(QPoint(3, 3));
        QVERIFY(window.find<TimeBalancesDialog>(QStringLiteral("TimeBalancesDialog")));
        window.tap(dialog->findChild<QWidget*>(QStringLiteral("Илүү цаг")));
        // Tapping a row resolves the pick with that line; its time is 2.5.
        const std::optional<TimeBalance> chosen = finish(pick);
        QVERIFY(chosen);
        QCOMPARE(chosen->time, 2.5);
    }

    // The back key closes the day's balance with nothing, as its close
    // button does, where a tap outside does not; the page keeps its day.
    void backKeyLeavesTheTimeBalances()
    {
        AttendanceFixture f(Json::array({ shift("s1", "e1", "Тогооч", false, "2024-03-03T09:00:00", "2024-03-03T17:00:00", 8.0, 45000.5) }),
            DemoBranchPages::timeBalances());
        f.tapNamed(QStringLiteral("Балансын задаргаа харах").toUpper());
        // The back key closes the dialog.
        f.leaveByTheBackKey(QStringLiteral("TimeBalancesDialog"));
        // The page keeps its one shift and both balance lines.
        QCOMPARE(f.page->shifts().size(), 1);
        QCOMPARE(f.page->balances().size(), 2);
    }

    void historyMonthRange_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("query");
        // February 2024 ends on the 29th; the December row ends the range on the last day of the
        // year without going into the next year.
        QTest::newRow("leap February") << QDateTime(QDate(2024, 2, 14), QTime(10, 0)) << "date=2024-02-01&endDate=2024-02-29";
        QTest::newRow("December") << QDateTime(QDate(2023, 12, 31), QTime(23, 0)) << "date=2023-12-01&endDate=2023-12-31";
    }

    void historyMonthRange()
    {
        QFETCH(QDateTime, now);
        FixedClock clock(now);
        PageFixture f;
        f.api.replace("GET", QStringLiteral("attendances"), FakeResponse::envelope(Json::array()));
        auto* page = f.show(new AttendanceHistory);
        QTRY_COMPARE(f.api.count(QStringLiteral("attendances")), 1);
        // The mode is static and may be left in month mode by an earlier test, so it is flipped
        // only when needed.
        const bool wasMonth = AttendanceHistory::isMonth();
        if (!wasMonth) {
            page->flipMode();
            QTRY_COMPARE(f.api.count(QStringLiteral("attendances")), 2);
        }
        // The last request is the month one, whichever path got there.
        QTEST(f.api.requests(QStringLiteral("attendances")).last().query, "query");
        QVERIFY(AttendanceHistory::isMonth());
        page->flipMode();
        // Back in day mode, only the fixed day is asked for.
        QTRY_COMPARE(f.api.requests(QStringLiteral("attendances")).last().query,
            QStringLiteral("date=") + now.date().toString(Qt::ISODate));
        QTRY_VERIFY(!f.hasOverlay());
    }

    // The mode button shows the mode it is in, and the other after a tap.
    void historyModeButtonReadsItsMode()
    {
        FixedClock clock(QDateTime(QDate(2024, 3, 3), QTime(15, 0)));
        PageFixture f;
        f.api.replace("GET", QStringLiteral("attendances"), FakeResponse::envelope(Json::array()));
        f.show(new AttendanceHistory);
        QTRY_COMPARE(f.api.count(QStringLiteral("attendances")), 1);
        QTRY_VERIFY(!f.hasOverlay());
        KitWindow::settle();
        auto* mode = f.window.find<Button>(QStringLiteral("mode"));
        QVERIFY(mode);
        // Returns the title only when it is visible and at least as wide as its size hint, so a
        // clipped or hidden title reads as empty.
        const auto shown = [mode] {
            const MyText* title = mode->titleView();
            return title && title->isVisible() && title->width() >= title->sizeHint().width() ? title->text() : QString();
        };
        const QString day = QStringLiteral("Өдрөөр");
        const QString month = QStringLiteral("Сараар");
        const bool wasMonth = AttendanceHistory::isMonth();
        // The button names the current mode, which depends on the static state found at start.
        QCOMPARE(shown(), wasMonth ? month : day);
        f.window.tap(mode);
        QTRY_COMPARE(f.api.count(QStringLiteral("attendances")), 2);
        QTRY_VERIFY(!f.hasOverlay());
        KitWindow::settle();
        QCOMPARE(shown(), wasMonth ? day : month);
        // Screen readers hear the same text as the one shown.
        QCOMPARE(mode->accessibleText(), wasMonth ? day : month);
    }

    void historySums_data()
    {
        QTest::addColumn<double>("first");
        QTest::addColumn<double>("second");
        QTest::addColumn<QString>("sum");
        // Whole sums print without a decimal (4.5 + 3.5 = "8"), halves keep one (4.5 + 3.0 =
        // "7.5"), and nothing sums to "0".
        QTest::newRow("whole") << 4.5 << 3.5 << "8";
        QTest::newRow("half") << 4.5 << 3.0 << "7.5";
        QTest::newRow("none") << 0.0 << 0.0 << "0";
    }

    void historySums()
    {
        QFETCH(double, first);
        QFETCH(double, second);
        const QList<Attendance> shifts = *MyResult::success(Json::array({ shift("a", "e1", "Тогооч", false, "2024-03-03T09:00:00", nullptr, first, 0.5),
            shift("b", "e1", "Тогооч", false, "2024-03-03T09:00:00", nullptr, second, 45000.0) })).dataToWorkTimes();
        QTEST(AttendanceHistory::sumWorkedTime(shifts), "sum");
        // Pay sums as 0.5 + 45000.0 = 45,000.5₮ in every row.
        QCOMPARE(ExtendedDouble::toMoneyWithCurrency(AttendanceHistory::sumSalary(shifts)), QStringLiteral("45,000.5₮"));
    }

    // Employees by first shift, positions by first shift of each; another
    // member never sees the list of the one before.
    void historyGroupsAndForgetsOnMemberChange()
    {
        FixedClock clock(QDateTime(QDate(2024, 3, 3), QTime(15, 0)));
        // The member id is set before the page exists, so the first load belongs to m-1.
        DataProvider::instance().member.id = QStringLiteral("m-1");
        PageFixture f;
        // e2 works first (a), then e1 (b), then e2 again as Кассчин (c) and as Зөөгч (d).
        f.api.replace("GET", QStringLiteral("attendances"),
            FakeResponse::envelope(Json::array({ shift("a", "e2", "Зөөгч", false, "2024-03-03T09:00:00", nullptr, 2.0, 100.0),
                shift("b", "e1", "Тогооч", false, "2024-03-03T09:00:00", nullptr, 3.0, 200.0),
                shift("c", "e2", "Кассчин", false, "2024-03-03T09:00:00", nullptr, 4.0, 300.0),
                shift("d", "e2", "Зөөгч", false, "2024-03-03T09:00:00", nullptr, 1.5, 50.0) })));
        auto* page = f.show(new AttendanceHistory);
        QTRY_COMPARE(AttendanceHistory::items().size(), 4);
        QTRY_VERIFY(!f.hasOverlay());
        const QList<QList<Attendance>> employees = AttendanceHistory::_groupItems(AttendanceHistory::items());
        // Two employees, e2 first because its first shift a comes before b.
        QCOMPARE(employees.size(), 2);
        QCOMPARE(employees.first().first().employeeId, QStringLiteral("e2"));
        // e2's positions are Зөөгч (a and d) and then Кассчин; the first sums 2.0 + 1.5 = 3.5.
        const QList<QList<Attendance>> positions = AttendanceHistory::groupItemsByPosition(employees.first());
        QCOMPARE(positions.size(), 2);
        QCOMPARE(AttendanceHistory::sumWorkedTime(positions.first()), QStringLiteral("3.5"));

        QCoro::Task<void> breakdown = page->showBreakdown(employees.first());
        KitWindow::settle();
        QWidget* dialog = f.window.find<QWidget>(QStringLiteral("AttendanceBreakdown"));
        QVERIFY(dialog);
        // The breakdown shows each position's pay; Кассчин has only shift c, 300.
        QCOMPARE(dialog->findChild<QWidget*>(QStringLiteral("Кассчин"))->findChild<MyText*>(QStringLiteral("trailing"))->text(),
            QStringLiteral("300₮"));
        // A tap outside closes this breakdown, so its task can finish.
        f.window.tapAt(QPoint(3, 3));
        finish(breakdown);

        // The reload after the member change fails, so only the clearing can empty the list.
        f.api.replace("GET", QStringLiteral("attendances"), FakeResponse::failure(QStringLiteral("x")));
        DataProvider::instance().member.id = QStringLiteral("m-2");
        Q_EMIT DataProvider::instance().changed();
        // Checked at once, without waiting: the old member's items are cleared on the change
        // signal itself.
        QVERIFY(AttendanceHistory::items().isEmpty());
    }
};

// Registers the class; the .moc include is needed because the Q_OBJECT class is declared in this
// .cpp.
KELVARO_TEST(TestAttendancePages)
#include "tst_attendancePages.moc"
