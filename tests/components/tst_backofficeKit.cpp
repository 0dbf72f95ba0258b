/*
 * Tests the back-office date and hour widgets and the accessibility and drawer behaviour they
 * share: the wheel date picker, the date range filter built on it, the toggle switch, the hour
 * field and the sliver app bar. Each test builds one widget, shows it under a ShownScreens guard
 * on a white ground, and drives it with synthetic wheel, mouse, key or accessibility actions. It
 * then compares what the widget reports through its callback with what it shows. The range-filter
 * tests pin the clock to 10 March 2024 14:00 with FixedClock, so the default range is fixed. The
 * app-bar test flips the drawer mode of a test host and watches the menu button follow.
 */
#include "backOffice/dateRangeFilter.h"
#include "backOffice/durationField.h"
#include "components/accessibleTree.h"
#include "components/button.h"
#include "components/dateWheel.h"
#include "components/drawerHost.h"
#include "components/kitAccessibility.h"
#include "components/mySliverAppBar.h"
#include "components/myTextField.h"
#include "components/toggleSwitch.h"
#include "components/wheelDatePicker.h"
#include "fakes/fixedClock.h"
#include "kitFixture.h"
#include "testRegistry.h"

#include <QVBoxLayout>

using namespace std::chrono_literals;

// A hub stand-in whose drawer mode the test switches.
class TestDrawerHost : public DrawerHost
{
public:
    // Returned by drawerSlidesIn; change it through setSlidesIn so that listeners are told, since
    // writing the field alone emits nothing.
    bool slidesIn = true;
    // Counts openDrawer calls, so a tap on the app bar's menu button can be checked as exactly one
    // open.
    int opened = 0;

    bool drawerSlidesIn() const override { return slidesIn; }
    void openDrawer() override { ++opened; }
    // No page is reported as covered by the drawer.
    QWidget* coveredPage() const override { return nullptr; }
    void setSlidesIn(bool value)
    {
        slidesIn = value;
        // The signal makes listening app bars read drawerSlidesIn again; without it their menu
        // buttons would keep their old visibility.
        Q_EMIT drawerLayoutChanged();
    }
};

// Sends one wheel event at the wheel's centre with a vertical delta of -120 per step. As the month
// test shows, steps of 1 move the wheel forward by one and negative steps move it back.
static void wheelTurn(DateWheel* wheel, int steps)
{
    const QPoint at = wheel->rect().center();
    QWheelEvent event(at, wheel->mapToGlobal(at), QPoint(), QPoint(0, -120 * steps), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(wheel, &event);
}

class TestBackofficeKit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void wheelPickerOpensOnScreenAndGivesMidnight()
    {
        QList<QDateTime> reported;
        WheelDatePicker picker([&](const QDateTime& day) { reported.append(day); });
        // The opening time is 14:00, yet every report below is at 00:00 of the chosen day.
        picker.setOpeningDate(QDateTime(QDate(2024, 1, 31), QTime(14, 0)));
        picker.show();
        const ShownScreens::Guard checked(&picker);
        // On the white of the dialogs and pages that hold it.
        Styles::setGround(&picker, Qt::white);
        QCOMPARE(picker.date(), QDate(2024, 1, 31));
        // One step forward from 31 January 2024 lands on 29 February, the last day of that leap
        // month, instead of overflowing into March.
        wheelTurn(picker.monthWheel(), 1);
        QCOMPARE(reported, QList<QDateTime> {QDateTime(QDate(2024, 2, 29), QTime(0, 0))});
        // A new opening date on a picker that is already shown leaves the wheels where they are;
        // it takes effect only at the next show, as the hide and show below prove.
        picker.setOpeningDate(QDateTime(QDate(1990, 6, 1), QTime(0, 0)));
        QCOMPARE(picker.date(), QDate(2024, 2, 29));
        // Two thousand steps back from 2024 give year 24, still on 29 February, so the year wheel
        // reaches far below four-digit years.
        wheelTurn(picker.yearWheel(), -2000);
        QCOMPARE(reported.last(), QDateTime(QDate(24, 2, 29), QTime(0, 0)));
        picker.hide();
        picker.show();
        QCOMPARE(picker.date(), QDate(1990, 6, 1));
    }

    // Readers see each wheel as a spin box named by its part; increase and
    // decrease turn it as the arrow keys do.
    void wheelPickerPartsAreSpinBoxes()
    {
        KitAccessibility::install();
        QList<QDateTime> reported;
        WheelDatePicker picker([&](const QDateTime& day) { reported.append(day); });
        picker.setOpeningDate(QDateTime(QDate(2024, 1, 31), QTime(14, 0)));
        picker.show();
        const ShownScreens::Guard checked(&picker);
        // On the white of the dialogs and pages that hold it.
        Styles::setGround(&picker, Qt::white);
        // Each wheel paired with the accessible name it must report.
        const QList<std::pair<DateWheel*, QString>> parts {{picker.yearWheel(), "Он"}, {picker.monthWheel(), "Сар"}, {picker.dayWheel(), "Өдөр"}};
        for (const auto& [wheel, name] : parts) {
            QAccessibleInterface* node = QAccessible::queryAccessibleInterface(wheel);
            QCOMPARE(node->role(), QAccessible::SpinBox);
            QCOMPARE(node->text(QAccessible::Name), name);
            // The accessible value tracks the wheel's own value.
            QCOMPARE(node->valueInterface()->currentValue().toInt(), wheel->value());
        }
        // An increase action moves the month as a wheel turn does: 31 January becomes 29 February,
        // reported at midnight.
        QVERIFY(accessibleAction(picker.monthWheel(), QAccessibleActionInterface::increaseAction()));
        QCOMPARE(reported, QList<QDateTime> {QDateTime(QDate(2024, 2, 29), QTime(0, 0))});
        // A decrease on the day wheel then gives 28 February, and the accessible value of that
        // wheel follows to 28.
        QVERIFY(accessibleAction(picker.dayWheel(), QAccessibleActionInterface::decreaseAction()));
        QCOMPARE(reported.last(), QDateTime(QDate(2024, 2, 28), QTime(0, 0)));
        QCOMPARE(QAccessible::queryAccessibleInterface(picker.dayWheel())->valueInterface()->currentValue().toInt(), 28);
    }

    // Toggled by a reader, a switch asks the page as a tap does and shows
    // only what the page sets.
    void accessibleToggleAsksThePage()
    {
        KitAccessibility::install();
        QList<bool> wished;
        ToggleSwitch toggle(QStringLiteral("autoSelect"), false, [&](bool value) { wished.append(value); });
        toggle.show();
        const ShownScreens::Guard checked(&toggle);
        // On the white of the dialogs and pages that hold it.
        Styles::setGround(&toggle, Qt::white);
        // The reader's toggle only asks the page through the callback, with true; the switch stays
        // off and reports unchecked until the page calls setValue.
        QVERIFY(accessibleAction(&toggle, QAccessibleActionInterface::toggleAction()));
        QCOMPARE(wished, QList<bool> {true});
        QVERIFY(!toggle.value());
        QVERIFY(!QAccessible::queryAccessibleInterface(&toggle)->state().checked);
        toggle.setValue(true);
        QVERIFY(QAccessible::queryAccessibleInterface(&toggle)->state().checked);
    }

    void rangeStartsAWeekBackAndSearchSendsTheDayAfterTheEnd()
    {
        // Pinned at 10 March 2024 14:00, the default start is a week back, 3 March, and the end
        // text is the day after the end, 11 March.
        FixedClock clock(QDateTime(QDate(2024, 3, 10), QTime(14, 0)));
        int loads = 0;
        QStringList sent;
        // The search callback needs the filter that owns it, but the filter is built with that
        // callback, so this pointer is filled in once construction is done.
        DateRangeFilter* filter = nullptr;
        // Counts loads and records the start and end texts as they stand when search runs.
        DateRangeFilter view([&]() -> QCoro::Task<void> {
            ++loads;
            sent << filter->startText() + QLatin1Char('/') + filter->endText();
            co_return;
        });
        filter = &view;
        view.resize(400, 300);
        view.show();
        const ShownScreens::Guard checked(&view);
        // On the white of the dialogs and pages that hold it.
        Styles::setGround(&view, Qt::white);
        QCOMPARE(view.startText(), QStringLiteral("2024-03-03"));
        QCOMPARE(view.endText(), QStringLiteral("2024-03-11"));
        QCOMPARE(view.startButton()->title(), QStringLiteral("2024-03-03"));
        // The picker stays hidden until a date button is tapped.
        QVERIFY(view.pickerBox()->isHidden());

        // Tapping end makes it the only active button, opens the 200-pixel picker box and sets the
        // wheels to the end day, 10 March.
        QTest::mouseClick(view.endButton(), Qt::LeftButton);
        QVERIFY(view.endActive() && !view.startActive());
        QVERIFY(view.pickerBox()->isVisible());
        QCOMPARE(view.pickerBox()->height(), 200);
        QCOMPARE(view.picker()->date(), QDate(2024, 3, 10));
        // Five steps forward move the end day from 10 to 15 March. The end date becomes 15 March
        // at 00:00, and no load runs before search is tapped.
        wheelTurn(view.picker()->dayWheel(), 5);
        QCOMPARE(view.endDate(), QDateTime(QDate(2024, 3, 15), QTime(0, 0)));
        QCOMPARE(loads, 0);
        // Search closes the picker and sends 3 March to 16 March: the end sent is the day after
        // the chosen 15th, just as the default 11 March was the day after the 10th.
        QTest::mouseClick(view.searchButton(), Qt::LeftButton);
        KitWindow::settle();
        QVERIFY(view.pickerBox()->isHidden());
        QCOMPARE(sent, QStringList {QStringLiteral("2024-03-03/2024-03-16")});
    }

    void otherDateButtonKeepsTheWheelsAndStartMayPassTheEnd()
    {
        FixedClock clock(QDateTime(QDate(2024, 3, 10), QTime(14, 0)));
        QStringList sent;
        DateRangeFilter* filter = nullptr;
        DateRangeFilter view([&]() -> QCoro::Task<void> {
            sent << filter->startText() + QLatin1Char('/') + filter->endText();
            co_return;
        });
        filter = &view;
        view.show();
        const ShownScreens::Guard checked(&view);
        // On the white of the dialogs and pages that hold it.
        Styles::setGround(&view, Qt::white);
        // The start button opens the wheels on 3 March; switching to end keeps them on 3 March
        // instead of moving them to 10 March.
        QTest::mouseClick(view.startButton(), Qt::LeftButton);
        QCOMPARE(view.picker()->date(), QDate(2024, 3, 3));
        QTest::mouseClick(view.endButton(), Qt::LeftButton);
        QVERIFY(view.endActive() && !view.startActive());
        QCOMPARE(view.picker()->date(), QDate(2024, 3, 3));
        // After two taps on the start button, start is the active one.
        QTest::mouseClick(view.startButton(), Qt::LeftButton);
        QTest::mouseClick(view.startButton(), Qt::LeftButton);
        QVERIFY(view.startActive());
        // Two months forward from 3 March give 3 May, past the end. The end stays 10 March
        // 23:59:59, and search sends the pair as it stands, with the start after the end.
        wheelTurn(view.picker()->monthWheel(), 2);
        QCOMPARE(view.startDate(), QDateTime(QDate(2024, 5, 3), QTime(0, 0)));
        QCOMPARE(view.endDate(), QDateTime(QDate(2024, 3, 10), QTime(23, 59, 59)));
        QTest::mouseClick(view.searchButton(), Qt::LeftButton);
        KitWindow::settle();
        QCOMPARE(sent, QStringList {QStringLiteral("2024-05-03/2024-03-11")});
    }

    void toggleSwitchReportsAndFollowsThePage()
    {
        QList<bool> wished;
        ToggleSwitch toggle(QStringLiteral("autoSelect"), false, [&](bool value) { wished.append(value); });
        toggle.show();
        const ShownScreens::Guard checked(&toggle);
        // On the white of the dialogs and pages that hold it.
        Styles::setGround(&toggle, Qt::white);
        // A tap asks the page for true, but the switch stays off until the page calls setValue. A
        // second tap then asks for false and again leaves the shown value as the page set it.
        QTest::mouseClick(&toggle, Qt::LeftButton);
        QCOMPARE(wished, QList<bool> {true});
        QVERIFY(!toggle.value());
        toggle.setValue(true);
        QVERIFY(toggle.value());
        QTest::mouseClick(&toggle, Qt::LeftButton);
        QCOMPARE(wished, (QList<bool> {true, false}));
        QVERIFY(toggle.value());
    }

    void hourFieldMasksAndReportsTimesOfDay_data()
    {
        // Each row gives the keys typed, the masked text expected, how many times the callback
        // must fire and the minutes of the last report.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("reports");
        QTest::addColumn<qint64>("lastMinutes");
        QTest::newRow("0830 reports once, at the last digit") << "0830" << "08:30" << 1 << qint64(8 * 60 + 30);
        // Non-digits are dropped as they are typed, so these keys give the same result as 0830.
        QTest::newRow("letters are dropped") << "0a8:3x0" << "08:30" << 1 << qint64(8 * 60 + 30);
        // 07:75 and 24:00 fill the mask but are not times of day, so nothing is reported.
        QTest::newRow("minutes above 59") << "0775" << "07:75" << 0 << qint64(0);
        QTest::newRow("24 hours or later") << "2400" << "24:00" << 0 << qint64(0);
        QTest::newRow("end of day") << "2359" << "23:59" << 1 << qint64(23 * 60 + 59);
        // Typing stops at four digits: 123456 shows 12:34.
        QTest::newRow("extra digits stop at the mask") << "123456" << "12:34" << 1 << qint64(12 * 60 + 34);
    }

    void hourFieldMasksAndReportsTimesOfDay()
    {
        QFETCH(QString, typed);
        QList<DurationField::Duration> times;
        // Named by its label, as the branch card names its hour fields.
        DurationField field(QStringLiteral("Нээх цаг"), QStringLiteral("09:00"), [&](DurationField::Duration time) { times.append(time); });
        field.show();
        const ShownScreens::Guard checked(&field);
        // On the white of the dialogs and pages that hold it.
        Styles::setGround(&field, Qt::white);
        // Keys go to the inner editor, so masking and filtering run as they do for a user.
        QTest::keyClicks(field.field()->editor(), typed);
        QTEST(field.text(), "shown");
        QTEST(int(times.size()), "reports");
        // Minutes are compared only when something was reported.
        if (!times.isEmpty())
            QTEST(qint64(std::chrono::duration_cast<std::chrono::minutes>(times.last()).count()), "lastMinutes");
    }

    void hourTextValidity_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<bool>("timeOfDay");
        QTest::newRow("complete") << "07:30" << true << true;
        // read accepts hours up to 99 with minutes up to 59; readTimeOfDay also needs hours below
        // 24, so 99:59 passes only read.
        QTest::newRow("hours up to 99") << "99:59" << true << false;
        QTest::newRow("incomplete hours") << "07" << false << false;
        QTest::newRow("incomplete minutes") << "07:3" << false << false;
        QTest::newRow("minutes over 59") << "07:75" << false << false;
        QTest::newRow("no minutes") << "07:" << false << false;
        QTest::newRow("empty") << "" << false << false;
    }

    void hourTextValidity()
    {
        QFETCH(QString, text);
        QTEST(DurationField::read(text).has_value(), "valid");
        QTEST(DurationField::readTimeOfDay(text).has_value(), "timeOfDay");
    }

    void appBarShowsMenuWhileTheHubDrawerSlidesIn()
    {
        TestDrawerHost host;
        // The host owns the column and the page, and through the page both bars.
        auto* column = new QVBoxLayout(&host);
        auto* page = new QWidget;
        auto* bar = new MySliverAppBar(QStringLiteral("Орлого"));
        // With a back button the bar builds no menu button at all.
        auto* backBar = new MySliverAppBar(QStringLiteral("Буцах"), MySliverAppBarOptions {.showBackButton = true});
        // As on a page: the bars stacked at its top, as wide as the page.
        auto* bars = new QVBoxLayout(page);
        bars->addWidget(bar);
        bars->addWidget(backBar);
        bars->addStretch();
        column->addWidget(page);
        host.resize(400, 300);
        host.show();
        const ShownScreens::Guard checked(&host);
        // On the white of the dialogs and pages that hold it.
        Styles::setGround(&host, Qt::white);
        QVERIFY(bar->menuButton() && bar->menuButton()->isVisible());
        QVERIFY(!backBar->menuButton());
        // The tap reaches the host's openDrawer exactly once.
        QTest::mouseClick(bar->menuButton(), Qt::LeftButton);
        QCOMPARE(host.opened, 1);
        // The menu button hides when the drawer stops sliding in and shows again when it does,
        // driven by drawerLayoutChanged.
        host.setSlidesIn(false);
        QVERIFY(bar->menuButton()->isHidden());
        host.setSlidesIn(true);
        QVERIFY(bar->menuButton()->isVisible());

        QWidget elsewhere;
        // With the page moved away from the host, the menu button hides and stays hidden through
        // later host changes, so the bar follows only the host it sits in.
        page->setParent(&elsewhere);
        elsewhere.show();
        const ShownScreens::Guard checkedElsewhere(&elsewhere);
        // On the white of the dialogs and pages that hold it.
        Styles::setGround(&elsewhere, Qt::white);
        page->show();
        QVERIFY(bar->menuButton()->isHidden());
        host.setSlidesIn(false);
        host.setSlidesIn(true);
        QVERIFY(bar->menuButton()->isHidden());
    }
};

KELVARO_TEST(TestBackofficeKit)
#include "tst_backofficeKit.moc"
