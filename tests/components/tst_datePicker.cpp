#include "backOffice/datePicker.h"
#include "components/button.h"
#include "components/dateWidget.h"
#include "components/kitAccessibility.h"
#include "components/mySliverAppBar.h"
#include "components/refreshFrame.h"
#include "kitFixture.h"
#include "testRegistry.h"

#include <QScrollBar>
#include <qcoro/qcorotimer.h>

using namespace std::chrono_literals;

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
        DatePicker strip(QDateTime(QDate(2023, 3, 2), QTime(15, 45)), day(2023, 2, 1), nullptr);
        const QList<DateWidget*> cells = strip.cells();
        QCOMPARE(cells.size(), 30);
        QCOMPARE(cells.first()->date(), day(2023, 3, 2));
        QCOMPARE(cells[1]->date(), day(2023, 3, 1));
        QCOMPARE(cells[2]->date(), day(2023, 2, 28));
        QCOMPARE(cells.last()->date(), day(2023, 2, 1));
        QCOMPARE(strip.markedDates(), QList<QDateTime> {day(2023, 2, 1)});
        // The newest day stands at the right end, and the strip opens there.
        strip.resize(300, 82);
        strip.show();
        const ShownScreens::Guard checked(&strip);
        // On the white of the dialogs and pages that hold it.
        Styles::setGround(&strip, Qt::white);
        QVERIFY(cells.first()->x() > cells.last()->x());
        QCOMPARE(strip.horizontalScrollBar()->value(), strip.horizontalScrollBar()->maximum());
    }

    void monthModeShowsTheYear()
    {
        DatePicker strip(day(2024, 7, 15), day(2024, 3, 20), nullptr, DatePickerOptions {.isMonth = true});
        QCOMPARE(strip.cells().size(), 12);
        QCOMPARE(strip.cells().first()->date(), day(2024, 1, 1));
        QCOMPARE(strip.cells().last()->date(), day(2024, 12, 1));
        QCOMPARE(strip.markedDates(), QList<QDateTime> {day(2024, 3, 1)});
        Utils::language = QStringLiteral("en");
        QCOMPARE(strip.cells()[2]->lines(), QStringList {QStringLiteral("MAR")});
        Utils::language = QStringLiteral("mn");
    }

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
        DatePicker strip(day(2024, 5, 10), day(2024, 5, 10), [&](const QDateTime& date) { reported = date; });
        strip.resize(600, 82);
        strip.show();
        const ShownScreens::Guard checked(&strip);
        // On the white of the dialogs and pages that hold it.
        Styles::setGround(&strip, Qt::white);
        DateWidget* cell = strip.cells()[3];
        QTest::mouseClick(cell, Qt::LeftButton);
        QCOMPARE(reported, std::optional<QDateTime>(day(2024, 5, 7)));
        QCOMPARE(strip.markedDates(), QList<QDateTime> {day(2024, 5, 7)});
        QCOMPARE(cell->background(), QColor::fromRgba(0xFFF9521C));
        const int scrolled = strip.horizontalScrollBar()->value();
        strip.setSelectedDate(day(2024, 5, 10));
        QCOMPARE(strip.markedDates(), QList<QDateTime> {day(2024, 5, 10)});
        QCOMPARE(strip.horizontalScrollBar()->value(), scrolled);
    }

    void tapWithoutCallbackOnlyMarks()
    {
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
            QTest::mouseClick(bar.backButton(), Qt::LeftButton);
            QCOMPARE(backs, 1);
        }
    }

    void sliverBarLeadingStandsWithoutBackButton()
    {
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
        QCOMPARE(menu->x(), 0);
        QVERIFY(!bar.backButton());
    }

    void pullBeyondTheTopRefreshesAndStretchesTheBar_data()
    {
        QTest::addColumn<int>("pull");
        QTest::addColumn<int>("refreshes");
        QTest::newRow("short pull") << 40 << 0;
        QTest::newRow("far pull") << 160 << 1;
    }

    void pullBeyondTheTopRefreshesAndStretchesTheBar()
    {
        QFETCH(int, pull);
        QFETCH(int, refreshes);
        int runs = 0;
        auto* bar = new MySliverAppBar(QStringLiteral("Тайлан"));
        auto* content = new QWidget;
        content->setMinimumHeight(1000);
        RefreshFrame frame(content, [&]() -> QCoro::Task<void> {
            ++runs;
            co_await QCoro::sleepFor(20ms);
        }, bar);
        frame.resize(400, 600);
        frame.show();
        const ShownScreens::Guard checked(&frame);
        // On the white of the dialogs and pages that hold it.
        Styles::setGround(&frame, Qt::white);
        QWidget* viewport = frame.scrollArea()->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(100, 50));
        QMouseEvent move(QEvent::MouseMove, QPointF(100, 50 + pull), viewport->mapToGlobal(QPointF(100, 50 + pull)), Qt::NoButton,
            Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &move);
        QCOMPARE(bar->height(), 56 + pull / 2);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(100, 50 + pull));
        QCOMPARE(bar->height(), 56);
        QCOMPARE(runs, refreshes);
        QCOMPARE(frame.isRefreshing(), refreshes == 1);
        QTRY_VERIFY(!frame.isRefreshing());
    }
};

KELVARO_TEST(TestDatePicker)
#include "tst_datePicker.moc"
