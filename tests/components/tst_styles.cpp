#include "core/styles.h"
#include "kitFixture.h"
#include "testRegistry.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

class TestStyles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt's drop-down, closed and open, and a scroll bar take the kit's look
    // on any page: white with the dark text, thin bars over the page's ground.
    void nativePiecesTakeTheKitLook()
    {
        KitWindow window(600, 400);
        auto* page = new QWidget;
        Styles::setGround(page, Styles::officeGrey);
        auto* column = new QVBoxLayout(page);
        auto* box = new QComboBox;
        box->addItems({ QStringLiteral("Келваро Зайсан"), QStringLiteral("Бүх салбараар") });
        column->addWidget(box);
        auto* area = new QScrollArea;
        area->setFrameShape(QFrame::NoFrame);
        area->setWidgetResizable(true);
        area->viewport()->setAutoFillBackground(false);
        auto* tall = new QWidget;
        tall->setMinimumHeight(2000);
        area->setWidget(tall);
        column->addWidget(area, 1);
        QCoro::Task<Navigator::Result> shown = window.navigator->push(page);
        Q_UNUSED(shown);
        KitWindow::settle();

        QCOMPARE(box->grab().toImage().pixelColor(box->width() / 2, 2), QColor(Qt::white));
        window.tap(box);
        QTRY_VERIFY(box->view()->isVisible());
        const QImage open = box->view()->grab().toImage();
        QCOMPARE(open.pixelColor(open.width() - 4, open.height() - 4), QColor(Qt::white));
        QCOMPARE(box->view()->palette().color(QPalette::Text), Styles::dark);
        box->hidePopup();
        KitWindow::settle();

        QScrollBar* bar = area->verticalScrollBar();
        QVERIFY(bar->isVisible());
        QCOMPARE(bar->width(), 8);
        const QImage shot = page->grab().toImage();
        QCOMPARE(shot.pixelColor(bar->mapTo(page, QPoint(bar->width() / 2, bar->height() - 4))), Styles::officeGrey);
    }

    void monthBounds_data()
    {
        QTest::addColumn<QDateTime>("date");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::newRow("leap February") << QDateTime(QDate(2024, 2, 10), QTime(15, 30)) << QDate(2024, 2, 1) << QDate(2024, 2, 29);
        QTest::newRow("December") << QDateTime(QDate(2023, 12, 31), QTime(23, 59)) << QDate(2023, 12, 1) << QDate(2023, 12, 31);
        QTest::newRow("thirty days") << QDateTime(QDate(2024, 4, 1), QTime(0, 0)) << QDate(2024, 4, 1) << QDate(2024, 4, 30);
    }

    void monthBounds()
    {
        QFETCH(QDateTime, date);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QCOMPARE(ExtendedDateTime::thisMonthFirstDay(date), QDateTime(first, QTime(0, 0)));
        QCOMPARE(ExtendedDateTime::thisMonthLastDay(date), QDateTime(last, QTime(0, 0)));
    }

    // Paraguay's clocks went forward at midnight on 1 October 2023: "first of
    // next month less 24 hours" gives 30 September at 01:00.
    void lastDayIgnoresDaylightSaving()
    {
        if (!QFile::exists(QStringLiteral("/usr/share/zoneinfo/America/Asuncion")))
            QSKIP("no time-zone data");
        qputenv("TZ", "America/Asuncion");
        tzset();
        const QDateTime lastDay = ExtendedDateTime::thisMonthLastDay(QDateTime(QDate(2023, 9, 5), QTime(12, 0)));
        qunsetenv("TZ");
        tzset();
        QCOMPARE(lastDay.date(), QDate(2023, 9, 30));
        QCOMPARE(lastDay.time(), QTime(0, 0));
    }

    void timeOfDay_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("text");
        QTest::newRow("under an hour") << QTime(0, 5, 9) << "05:09";
        QTest::newRow("hours") << QTime(10, 5, 9) << "10:05:09";
    }

    void timeOfDay()
    {
        QFETCH(QTime, time);
        QTEST(ExtendedDateTime::toHHmmss(QDateTime(QDate(2024, 1, 1), time)), "text");
    }

    void money_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("grouped, two decimals") << 1234567.891 << "1,234,567.89₮";
        QTest::newRow("whole") << 12500.0 << "12,500₮";
        QTest::newRow("one decimal") << 12500.5 << "12,500.5₮";
        QTest::newRow("small") << 999.0 << "999₮";
        QTest::newRow("zero") << 0.0 << "0₮";
        QTest::newRow("negative") << -1500.25 << "-1,500.25₮";
    }

    void money()
    {
        QFETCH(double, value);
        QTEST(ExtendedDouble::toMoneyWithCurrency(value), "text");
        QCOMPARE(ExtendedDouble::toMoney(value) + QStringLiteral("₮"), ExtendedDouble::toMoneyWithCurrency(value));
    }

    void textToDouble_data()
    {
        QTest::addColumn<std::optional<QString>>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("grouped") << std::optional<QString>(QStringLiteral("1,250.5")) << 1250.5;
        QTest::newRow("letters") << std::optional<QString>(QStringLiteral("abc")) << 0.0;
        QTest::newRow("empty") << std::optional<QString>(QString()) << 0.0;
        QTest::newRow("absent") << std::optional<QString>() << 0.0;
    }

    void textToDouble()
    {
        QFETCH(std::optional<QString>, text);
        QTEST(ExtendedString::toDouble(text), "value");
    }

    void rubikIsLoadedFromTheResources()
    {
        const QFont font = Styles::font(16, 500);
        QCOMPARE(QFontInfo(font).family(), QStringLiteral("Rubik"));
        QCOMPARE(QFontInfo(Styles::iconFont(24)).family(), QStringLiteral("Material Icons"));
    }
};

KELVARO_TEST(TestStyles)
#include "tst_styles.moc"
