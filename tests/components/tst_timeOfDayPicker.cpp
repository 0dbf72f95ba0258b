/*
 * Tests TimeOfDayPicker. A starting time outside the allowed hours is moved inside them, and each
 * wheel turn reports the new time. The done button reports the time once more, together with a
 * date-time, while cancel reports nothing and closes the overlay. Every callback appends to the
 * times and dateTimes lists, which init empties before each test function.
 */
#include "components/dateWheel.h"
#include "components/dialogButton.h"
#include "components/timeOfDayPicker.h"
#include "fakes/fixedClock.h"
#include "kitFixture.h"
#include "testRegistry.h"

class TestTimeOfDayPicker : public QObject
{
    Q_OBJECT

    QList<QTime> times;
    QList<QDateTime> dateTimes;

    // Builds options whose callbacks append to this fixture's lists, so a test can read back every
    // reported value in order. The done and cancel labels are the same strings the tests later
    // pass to find the dialog buttons.
    TimeOfDayPickerOptions options(QTime start, int firstHour, int lastHour)
    {
        return TimeOfDayPickerOptions {.start = start, .firstHour = firstHour, .lastHour = lastHour,
            .hoursLabel = QStringLiteral("Цаг"), .minutesLabel = QStringLiteral("Минут"), .cancelText = QStringLiteral("Болих"),
            .doneText = QStringLiteral("Болсон"), .onTime = [this](QTime t) { times.append(t); },
            .onDateTime = [this](QDateTime t) { dateTimes.append(t); }};
    }

private Q_SLOTS:
    void init()
    {
        // QtTest calls init before every test function, so each test starts with both lists empty.
        times.clear();
        dateTimes.clear();
    }

    void startsAtTheStartWithinTheHours_data()
    {
        QTest::addColumn<QTime>("start");
        QTest::addColumn<QTime>("shown");
        QTest::newRow("within") << QTime(11, 5) << QTime(11, 5);
        // Only the hour is clamped to firstHour..lastHour and the minutes are kept: with hours 10
        // to 20, 8:30 shows as 10:30 and 22:10 as 20:10.
        QTest::newRow("before the first hour") << QTime(8, 30) << QTime(10, 30);
        QTest::newRow("after the last hour") << QTime(22, 10) << QTime(20, 10);
    }

    void startsAtTheStartWithinTheHours()
    {
        QFETCH(QTime, start);
        TimeOfDayPicker picker(options(start, 10, 20));
        QTEST(picker.time(), "shown");
        // Building the picker, even with a clamped start, reports nothing through onTime.
        QVERIFY(times.isEmpty());
    }

    void turnsAndDoneReportTodaysTime()
    {
        KitWindow window;
        // The clock is fixed so the date in the reported date-time is known: the time chosen on
        // the wheels is paired with 2026-12-15.
        FixedClock clock(QDateTime(QDate(2026, 12, 15), QTime(10, 41)));
        QCoro::Task<bool> shown = TimeOfDayPicker::open(options(QTime(11, 5), 11, 21));
        KitWindow::settle();
        auto* picker = window.find<TimeOfDayPicker>(QStringLiteral("TimeOfDayPicker"));
        QVERIFY(picker);
        // Trace: 11:05 plus ten minutes is 11:15, which is reported. One hour back would be 10,
        // below firstHour 11, and the single entry in times shows that turn reported nothing.
        picker->minutes()->turn(10);
        picker->hours()->turn(-1);
        QCOMPARE(times, (QList<QTime> {QTime(11, 15)}));
        // Two hours forward from 11 gives 13:15, the second reported entry.
        picker->hours()->turn(2);
        window.tap(window.find<DialogButton>(QStringLiteral("Болсон")));
        // The task from open resolves to true once done is tapped.
        QVERIFY(QCoro::waitFor(shown));
        QCOMPARE(times.last(), QTime(13, 15));
        QCOMPARE(dateTimes.last(), QDateTime(QDate(2026, 12, 15), QTime(13, 15)));
        // The done tap reports the time again through onTime, so 13:15 appears twice after the
        // 11:15 from the first turn.
        QCOMPARE(times, (QList<QTime> {QTime(11, 15), QTime(13, 15), QTime(13, 15)}));
    }

    void cancelReportsNothingMore()
    {
        KitWindow window;
        QCoro::Task<bool> shown = TimeOfDayPicker::open(options(QTime(11, 5), 11, 21));
        KitWindow::settle();
        window.tap(window.find<DialogButton>(QStringLiteral("Болих")));
        // Cancel resolves the task to false, reports no time and leaves no overlay on the
        // navigator.
        QVERIFY(!QCoro::waitFor(shown));
        QVERIFY(times.isEmpty());
        QCOMPARE(window.navigator->overlayCount(), 0);
    }
};

KELVARO_TEST(TestTimeOfDayPicker)
#include "tst_timeOfDayPicker.moc"
