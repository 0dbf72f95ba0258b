/*
 * Checks the styling layer in two ways: by grabbing rendered pixels and comparing them with the
 * kit's colours, and by running the date, time, money and number helpers through data rows. The
 * look test builds a page with a drop-down and a tall scroll area, pushes it on a KitWindow
 * navigator and settles it. It then inspects the closed box, its arrow, the open popup and its
 * frame, and the scroll bar, and writes a reference shot with ScreenCheck into a gallery folder
 * beside the binary's folder. The daylight-saving test switches the process time zone through TZ
 * and tzset and restores it before comparing.
 */
#include "core/styles.h"
#include "fakes/screenCheck.h"
#include "kitFixture.h"
#include "testRegistry.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QVBoxLayout>

// pixel is ink laid over white at some coverage, nothing else.
static bool isInkOnWhite(const QColor& pixel, const QColor& ink)
{
    // Ink laid over white at coverage a makes each channel 255 - a * (255 - ink), so (255 - pixel)
    // / (255 - ink) is a on every channel. For black ink and a pixel of 128 grey, each ratio is
    // 127 / 255, about 0.5. Ratios that agree within 0.08 and stay at or under 1.02 mean nothing
    // but that ink; white gives 0 everywhere and passes.
    const double red = (255 - pixel.red()) / double(255 - ink.red());
    const double green = (255 - pixel.green()) / double(255 - ink.green());
    const double blue = (255 - pixel.blue()) / double(255 - ink.blue());
    return qAbs(red - green) < 0.08 && qAbs(green - blue) < 0.08 && red <= 1.02;
}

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
        // The page ground is office grey, which the scroll-bar check at the end expects to see
        // through the bar.
        Styles::setGround(page, Styles::officeGrey);
        auto* column = new QVBoxLayout(page);
        auto* box = new QComboBox;
        box->addItems({ QStringLiteral("Келваро Зайсан"), QStringLiteral("Бүх салбараар") });
        column->addWidget(box);
        auto* area = new QScrollArea;
        area->setFrameShape(QFrame::NoFrame);
        area->setWidgetResizable(true);
        // The viewport paints nothing, so the page ground shows behind the content and the bar.
        area->viewport()->setAutoFillBackground(false);
        auto* tall = new QWidget;
        tall->setMinimumHeight(2000);
        area->setWidget(tall);
        column->addWidget(area, 1);
        QCoro::Task<Navigator::Result> shown = window.navigator->push(page);
        Q_UNUSED(shown);
        KitWindow::settle();

        const QImage closed = box->grab().toImage();
        // A pixel two rows down in the middle of the closed box must be white.
        QCOMPARE(closed.pixelColor(box->width() / 2, 2), QColor(Qt::white));
        // The arrow is the kit's chevron in the text's ink on white, no bevel.
        QStyleOptionComboBox option;
        option.initFrom(box);
        const QRect arrow = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, box);
        QVERIFY(!arrow.isEmpty());
        // Every pixel in the arrow rectangle must be the dark ink over white, and more than four
        // must carry ink, so an empty arrow fails.
        int inked = 0;
        for (int y = arrow.top(); y <= arrow.bottom(); ++y)
            for (int x = arrow.left(); x <= arrow.right(); ++x) {
                const QColor pixel = closed.pixelColor(x, y);
                QVERIFY2(isInkOnWhite(pixel, Styles::dark), qPrintable(pixel.name()));
                inked += pixel != QColor(Qt::white);
            }
        QVERIFY(inked > 4);
        // Creates the gallery folder beside the binary's folder before the shot is written into
        // it.
        const QDir out(QCoreApplication::applicationDirPath() + QStringLiteral("/../kit-gallery"));
        QVERIFY(out.mkpath(QStringLiteral(".")));
        ScreenCheck::verify(window.navigator->window(), out, QStringLiteral("drop-down"), { 800, 1280 });
        window.tap(box);
        // The popup opens asynchronously, so the check waits until it is visible.
        QTRY_VERIFY(box->view()->isVisible());
        const QImage open = box->view()->grab().toImage();
        QCOMPARE(open.pixelColor(open.width() - 4, open.height() - 4), QColor(Qt::white));
        QCOMPARE(box->view()->palette().color(QPalette::Text), Styles::dark);
        // The popup's frame is the kit's thin divider, not a dark one.
        QWidget* popup = box->view()->parentWidget();
        const QImage frame = popup->grab().toImage();
        // The midpoint of each of the four popup edges must be the divider colour.
        for (const QPoint edge : { QPoint(0, frame.height() / 2), QPoint(frame.width() - 1, frame.height() / 2), QPoint(frame.width() / 2, 0),
                 QPoint(frame.width() / 2, frame.height() - 1) })
            QCOMPARE(frame.pixelColor(edge), Styles::divider);
        box->hidePopup();
        KitWindow::settle();

        QScrollBar* bar = area->verticalScrollBar();
        QVERIFY(bar->isVisible());
        // The bar is 8 pixels wide, and 4 pixels above its bottom it shows the page ground, so its
        // track is not painted over.
        QCOMPARE(bar->width(), 8);
        const QImage shot = page->grab().toImage();
        QCOMPARE(shot.pixelColor(bar->mapTo(page, QPoint(bar->width() / 2, bar->height() - 4))), Styles::officeGrey);
    }

    void monthBounds_data()
    {
        QTest::addColumn<QDateTime>("date");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        // Both bounds come back at midnight whatever the input time is; the leap-year February row
        // has to end on day 29.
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
        // Skips the test where the zone database lacks the zone it needs.
        if (!QFile::exists(QStringLiteral("/usr/share/zoneinfo/America/Asuncion")))
            QSKIP("no time-zone data");
        // TZ with tzset changes the process's local zone; it is reset before the compares, so a
        // failing compare cannot leave it set for later tests.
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
        // Under one hour the hours part is dropped, so 0:05:09 prints as 05:09.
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
        // Values round to two decimals, so 1234567.891 prints as 1,234,567.89; zeros at the end of
        // the fraction are dropped, so 12500.0 prints as 12,500 and 12500.5 as 12,500.5.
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
        // For every row, toMoneyWithCurrency must equal toMoney with the currency sign appended.
        QCOMPARE(ExtendedDouble::toMoney(value) + QStringLiteral("₮"), ExtendedDouble::toMoneyWithCurrency(value));
    }

    void textToDouble_data()
    {
        QTest::addColumn<std::optional<QString>>("text");
        QTest::addColumn<double>("value");
        // Group separators are accepted; letters, an empty string and a missing value all read as
        // 0.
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
        // Both fonts must resolve to the families loaded from the resources; a fallback family
        // would fail the compare.
        const QFont font = Styles::font(16, 500);
        QCOMPARE(QFontInfo(font).family(), QStringLiteral("Rubik"));
        QCOMPARE(QFontInfo(Styles::iconFont(24)).family(), QStringLiteral("Material Icons"));
    }
};

KELVARO_TEST(TestStyles)
#include "tst_styles.moc"
