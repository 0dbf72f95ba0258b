/*
 * Tests the date strip, the sliver app bar and the pull-to-refresh frame by building each widget
 * on its own and driving it with clicks, pointer drags or wheel events. The checks cover cell
 * dates, marks, geometry, scroll position and callback counts. Each shown widget is held by a
 * ShownScreens::Guard and given a ground colour through Styles::setGround before anything is
 * checked. Day mode is expected to list thirty days back from the current date, and month mode the
 * twelve months of the current year. The refresh tests pass a coroutine that counts its runs and
 * then sleeps 20 ms, so a refresh is still running right after release.
 */
#include "backOffice/datePicker.h"
#include "components/button.h"
#include "components/dateWidget.h"
#include "components/kitAccessibility.h"
#include "components/mySliverAppBar.h"
#include "components/refreshFrame.h"
#include "fakes/pointerDrag.h"
#include "kitFixture.h"
#include "testRegistry.h"

#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <qcoro/qcorotimer.h>

using namespace std::chrono_literals;

// Builds the midnight QDateTime of a calendar date, so expected cell dates compare equal to the
// strip's cells; for example day(2023, 3, 2) is 2 March 2023 at 00:00.
static QDateTime day(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(0, 0));
}

class TestDatePicker : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The app's navigator gives every kit piece its accessible role and name.
    void initTestCase() { KitAccessibility::install(); }

    void dayModeRunsBackThirtyCalendarDays()
    {
        // The current date carries 15:45, yet every cell compares to a midnight value, so the
        // strip drops the time of day. The thirty cells are 2 and 1 March, then 28 February down
        // to 1 February, which is 2 + 28 = 30 because 2023 has no 29 February.
        DatePicker strip(QDateTime(QDate(2023, 3, 2), QTime(15, 45)), day(2023, 2, 1), nullptr);
        const QList<DateWidget*> cells = strip.cells();
        QCOMPARE(cells.size(), 30);
        QCOMPARE(cells.first()->date(), day(2023, 3, 2));
        QCOMPARE(cells[1]->date(), day(2023, 3, 1));
        QCOMPARE(cells[2]->date(), day(2023, 2, 28));
        QCOMPARE(cells.last()->date(), day(2023, 2, 1));
        // The selected 1 February is both the oldest cell and the only marked date.
        QCOMPARE(strip.markedDates(), QList<QDateTime> {day(2023, 2, 1)});
        // The newest day stands at the right end, and the strip opens there.
        strip.resize(300, 82);
        strip.show();
        const ShownScreens::Guard checked(&strip);
        // On the white of the dialogs and pages that hold it.
        Styles::setGround(&strip, Qt::white);
        // cells() runs newest first while the layout puts the newest at the right, so the first
        // cell has the larger x.
        QVERIFY(cells.first()->x() > cells.last()->x());
        // A scroll value at its maximum proves the strip opened at its right end, on the newest
        // day.
        QCOMPARE(strip.horizontalScrollBar()->value(), strip.horizontalScrollBar()->maximum());
    }

    void monthModeShowsTheYear()
    {
        // The current date is 15 July 2024 and the selection is 20 March, so the cells are the
        // firsts of January to December 2024, and the mark snaps to 1 March.
        DatePicker strip(day(2024, 7, 15), day(2024, 3, 20), nullptr, DatePickerOptions {.isMonth = true});
        QCOMPARE(strip.cells().size(), 12);
        QCOMPARE(strip.cells().first()->date(), day(2024, 1, 1));
        QCOMPARE(strip.cells().last()->date(), day(2024, 12, 1));
        QCOMPARE(strip.markedDates(), QList<QDateTime> {day(2024, 3, 1)});
        // Switches to English to read the month label of cell 2, which is March because index 0 is
        // January; the language is set back to "mn" so later tests keep the default.
        Utils::language = QStringLiteral("en");
        QCOMPARE(strip.cells()[2]->lines(), QStringList {QStringLiteral("MAR")});
        Utils::language = QStringLiteral("mn");
    }

    // Three cases that leave no cell marked: no selection, a month-mode selection in 2023 while
    // the strip shows 2024, and 1 January 2024, which lies outside the thirty days before 10 May
    // 2024.
    void marks_data()
    {
        QTest::addColumn<bool>("isMonth");
        QTest::addColumn<std::optional<QDateTime>>("selected");
        QTest::addColumn<int>("marked");
        QTest::newRow("day mode, none selected") << false << std::optional<QDateTime>() << 0;
        QTest::newRow("month mode, other year") << true << std::optional<QDateTime>(day(2023, 5, 1)) << 0;
        QTest::newRow("day mode, outside the strip") << false << std::optional<QDateTime>(day(2024, 1, 1)) << 0;
    }

    void marks()
    {
        QFETCH(bool, isMonth);
        QFETCH(std::optional<QDateTime>, selected);
        DatePicker strip(day(2024, 5, 10), selected, nullptr, DatePickerOptions {.isMonth = isMonth});
        QTEST(int(strip.markedDates().size()), "marked");
    }

    void tapReportsAndMarksUntilTheNextRedraw()
    {
        std::optional<QDateTime> reported;
        // The callback stores the tapped date; the strip opens on 10 May with 10 May selected.
        DatePicker strip(day(2024, 5, 10), day(2024, 5, 10), [&](const QDateTime& date) { reported = date; });
        strip.resize(600, 82);
        strip.show();
        const ShownScreens::Guard checked(&strip);
        // On the white of the dialogs and pages that hold it.
        Styles::setGround(&strip, Qt::white);
        // Cell 3 is three days before the newest day, so 10 May minus 3 gives the 7 May expected
        // below.
        DateWidget* cell = strip.cells()[3];
        QTest::mouseClick(cell, Qt::LeftButton);
        QCOMPARE(reported, std::optional<QDateTime>(day(2024, 5, 7)));
        QCOMPARE(strip.markedDates(), QList<QDateTime> {day(2024, 5, 7)});
        QCOMPARE(cell->background(), QColor::fromRgba(0xFFF9521C));
        // The scroll value is taken before setSelectedDate so the last check can prove that moving
        // the mark back to 10 May does not scroll the strip.
        const int scrolled = strip.horizontalScrollBar()->value();
        strip.setSelectedDate(day(2024, 5, 10));
        QCOMPARE(strip.markedDates(), QList<QDateTime> {day(2024, 5, 10)});
        QCOMPARE(strip.horizontalScrollBar()->value(), scrolled);
    }

    void tapWithoutCallbackOnlyMarks()
    {
        // With no callback and no selection, tapping cell 0 (10 May) still marks it, and clearing
        // the selection with nullopt removes that mark.
        DatePicker strip(day(2024, 5, 10), std::nullopt, nullptr);
        strip.show();
        const ShownScreens::Guard checked(&strip);
        // On the white of the dialogs and pages that hold it.
        Styles::setGround(&strip, Qt::white);
        QTest::mouseClick(strip.cells()[0], Qt::LeftButton);
        QCOMPARE(strip.markedDates(), QList<QDateTime> {day(2024, 5, 10)});
        strip.setSelectedDate(std::nullopt);
        QVERIFY(strip.markedDates().isEmpty());
    }

    void sliverBarBackButtonNeedsTheFlag_data()
    {
        QTest::addColumn<bool>("showBackButton");
        QTest::newRow("flag off") << false;
        QTest::newRow("flag on") << true;
    }

    // The back button exists only when showBackButton is set; the bar height stays at 56 and the
    // title size at 18 in both cases.
    void sliverBarBackButtonNeedsTheFlag()
    {
        QFETCH(bool, showBackButton);
        int backs = 0;
        MySliverAppBar bar(QStringLiteral("Ирц"), MySliverAppBarOptions {.onBackButtonTap = [&] { ++backs; }, .showBackButton = showBackButton});
        bar.resize(400, 56);
        bar.show();
        const ShownScreens::Guard checked(&bar);
        // On the white of the dialogs and pages that hold it.
        Styles::setGround(&bar, Qt::white);
        QCOMPARE(bar.backButton() != nullptr, showBackButton);
        QCOMPARE(bar.height(), 56);
        QCOMPARE(bar.titleView()->style().size, 18.0);
        if (showBackButton) {
            QCOMPARE(qobject_cast<Button*>(bar.backButton())->title(), QStringLiteral("Буцах"));
            // A click on the back button runs onBackButtonTap exactly once.
            QTest::mouseClick(bar.backButton(), Qt::LeftButton);
            QCOMPARE(backs, 1);
        }
    }

    void sliverBarLeadingStandsWithoutBackButton()
    {
        // The menu is created without a parent; the bar reparents it as its child (checked below),
        // so it is deleted with the bar.
        auto* menu = new QWidget;
        menu->setFixedSize(40, 40);
        MySliverAppBar bar(QStringLiteral("Ирц"), MySliverAppBarOptions {.leading = menu});
        bar.resize(400, 56);
        bar.show();
        const ShownScreens::Guard checked(&bar);
        // On the white of the dialogs and pages that hold it.
        Styles::setGround(&bar, Qt::white);
        QCOMPARE(menu->parentWidget(), &bar);
        QVERIFY(menu->isVisible());
        // With no back button, the leading widget stands at the bar's left edge, at x 0.
        QCOMPARE(menu->x(), 0);
        QVERIFY(!bar.backButton());
    }

    // A pull starts anywhere, on a row too, which takes no tap from it.
    void pullBeyondTheTopRefreshesAndStretchesTheBar_data()
    {
        QTest::addColumn<PointerDrag::Pointer>("pointer");
        QTest::addColumn<int>("pull");
        QTest::addColumn<int>("refreshes");
        QTest::newRow("finger, short pull") << PointerDrag::Pointer::finger << 40 << 0;
        QTest::newRow("finger, far pull") << PointerDrag::Pointer::finger << 160 << 1;
        QTest::newRow("mouse, far pull") << PointerDrag::Pointer::mouse << 160 << 1;
    }

    void pullBeyondTheTopRefreshesAndStretchesTheBar()
    {
        QFETCH(PointerDrag::Pointer, pointer);
        QFETCH(int, pull);
        QFETCH(int, refreshes);
        int runs = 0;
        int taps = 0;
        // The bar goes to the frame, and content is made taller (1000 px) than the 600 px frame so
        // the area can scroll. The row button counts taps so the test can show that a drag over it
        // is not taken as a tap.
        auto* bar = new MySliverAppBar(QStringLiteral("Тайлан"));
        auto* content = new QWidget;
        content->setMinimumHeight(1000);
        auto* row = new Button([&taps] { ++taps; }, ButtonOptions { .title = QStringLiteral("Мөр") });
        (new QVBoxLayout(content))->addWidget(row, 0, Qt::AlignTop);
        RefreshFrame frame(content, [&]() -> QCoro::Task<void> {
            ++runs;
            co_await QCoro::sleepFor(20ms);
        }, bar);
        frame.resize(400, 600);
        frame.show();
        const ShownScreens::Guard checked(&frame);
        // On the white of the dialogs and pages that hold it.
        Styles::setGround(&frame, Qt::white);
        // Settles the window first, so the drag starts on the final layout.
        KitWindow::settle();
        // The drag starts at the row's centre. A 40 px pull stays short of the trigger, while a
        // 160 px pull refreshes with both finger and mouse.
        PointerDrag drag(row, row->rect().center(), pointer);
        drag.moveBy(QPoint(0, pull));
        QVERIFY2(frame.pull() >= pull, qPrintable(QString::number(frame.pull())));
        // The bar grows by half the pull; a pull of 160 gives a height of 56 + 80 = 136.
        QCOMPARE(bar->height(), 56 + frame.pull() / 2);
        drag.release();
        QCOMPARE(bar->height(), 56);
        QCOMPARE(runs, refreshes);
        // Right after release a triggered refresh is still running, because its coroutine sleeps
        // 20 ms; QTRY_VERIFY then waits for it to end.
        QCOMPARE(frame.isRefreshing(), refreshes == 1);
        QTRY_VERIFY(!frame.isRefreshing());
        QCOMPARE(taps, 0);
    }

    // Wheel turns at the top pull; a pull that rests short of the trigger
    // springs back, the spinner gone, and one that reaches it refreshes.
    void wheelPullRefreshesOrSpringsBack_data()
    {
        QTest::addColumn<int>("notches");
        QTest::addColumn<int>("refreshes");
        QTest::newRow("short") << 1 << 0;
        QTest::newRow("far") << 2 << 1;
    }

    // Each notch is one 120-unit angleDelta sent at the top of the content. One notch springs back
    // without a refresh, while two notches reach the trigger and refresh once.
    void wheelPullRefreshesOrSpringsBack()
    {
        QFETCH(int, notches);
        QFETCH(int, refreshes);
        int runs = 0;
        auto* content = new QWidget;
        content->setMinimumHeight(1000);
        RefreshFrame frame(content, [&]() -> QCoro::Task<void> {
            ++runs;
            co_await QCoro::sleepFor(20ms);
        });
        frame.resize(400, 600);
        frame.show();
        const ShownScreens::Guard checked(&frame);
        Styles::setGround(&frame, Qt::white);
        KitWindow::settle();
        // Wheel events go to the scroll area's viewport at (200, 300), the middle of the 400 by
        // 600 frame.
        QWidget* viewport = frame.scrollArea()->viewport();
        auto* spinner = frame.findChild<QWidget*>(QStringLiteral("refreshIndicator"));
        const QPointF at(200, 300);
        for (int notch = 0; notch < notches; ++notch) {
            QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(viewport, &wheel);
        }
        QVERIFY(spinner->isVisible());
        // Waits up to three times wheelRestMs for the spinner to go, whether the pull sprang back
        // or the refresh finished, and the pull then returns to 0.
        QTRY_VERIFY_WITH_TIMEOUT(!spinner->isVisible(), 3 * RefreshFrame::wheelRestMs);
        QCOMPARE(frame.pull(), 0);
        QCOMPARE(runs, refreshes);
    }
};

KELVARO_TEST(TestDatePicker)
#include "tst_datePicker.moc"
