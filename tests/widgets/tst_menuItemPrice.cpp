/*
 * Renders and inspects MenuItemPriceWidget. The data rows check the struck-through old row, the
 * current row and its text, and the accessible node. They also check that the widget grows taller
 * only when the percent is non-zero. The paint test draws the widget onto a white image and uses
 * pixelsNear to count pixels near the accent colour and near the given colour, which shows which
 * row takes which colour. initTestCase installs the kit's accessibility before any accessible tree
 * is built.
 */
#include "components/accessibleTree.h"
#include "components/kitAccessibility.h"
#include "core/styles.h"
#include "testRegistry.h"
#include "widgets/menu/menuItemPriceWidget.h"

#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

// How many pixels of the image are close to colour.
int pixelsNear(const QImage& image, const QColor& colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // A pixel counts when each channel differs from the target by less than 24, so
            // anti-aliased edges near the colour still count; alpha is ignored.
            if (qAbs(c.red() - colour.red()) < 24 && qAbs(c.green() - colour.green()) < 24 && qAbs(c.blue() - colour.blue()) < 24)
                ++count;
        }
    }
    return count;
}

}

// The price block of the menu tiles.
class TestMenuItemPrice : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { KitAccessibility::install(); }

    void rows_data()
    {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("discounted");
        QTest::addColumn<double>("percent");
        QTest::addColumn<QString>("oldRow");
        QTest::addColumn<QString>("row");
        // With percent zero the old row is empty and only the price row shows, with the к suffix,
        // even though price and discounted are equal.
        QTest::newRow("plain") << "12.5" << "12.5" << 0.0 << "" << "12.5к";
        QTest::newRow("discounted") << "15" << "12" << 20.0 << "15к" << "12к";
        // A negative percent still counts as a discount: the old row shows, and the discounted
        // value, larger here, becomes the main row.
        QTest::newRow("negative percent") << "10" << "11" << -10.0 << "10к" << "11к";
    }

    void rows()
    {
        QFETCH(QString, price);
        QFETCH(QString, discounted);
        QFETCH(double, percent);
        MenuItemPriceWidget widget(price, discounted, percent, 18, Styles::dark);
        QTEST(widget.price().oldText(), "oldRow");
        QTEST(widget.price().text(), "row");
        const double rowHeight = QFontMetricsF(Styles::font(18, 500)).height();
        // One row of the 18-point font fits within its height plus one pixel; a discount adds the
        // old row, so the hint exceeds that only when percent is non-zero.
        QCOMPARE(widget.sizeHint().height() > int(rowHeight) + 1, percent != 0);
        AccessibleTree tree(&widget);
        QAccessibleInterface* node = tree.nodes.value(&widget);
        QVERIFY(node);
        QCOMPARE(node->role(), QAccessible::StaticText);
        QCOMPARE(node->text(QAccessible::Name), widget.price().spoken());
        QVERIFY(node->text(QAccessible::Name).endsWith(widget.price().text()));
    }

    // The price row turns orange only with a discount; the struck row keeps
    // the given colour.
    void discountPaintsOrange_data()
    {
        QTest::addColumn<double>("percent");
        QTest::newRow("none") << 0.0;
        QTest::newRow("20 %") << 20.0;
    }

    void discountPaintsOrange()
    {
        QFETCH(double, percent);
        MenuItemPriceWidget widget(QStringLiteral("15"), QStringLiteral("12"), percent, 24, QColor(Qt::blue));
        widget.resize(widget.sizeHint());
        QImage image(widget.size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        widget.render(&image);
        QCOMPARE(pixelsNear(image, Styles::accent) > 10, percent != 0);
        // Without a discount the given blue must show; with one this line passes on its own, since
        // the blue then sits only in the old row checked below.
        QVERIFY(pixelsNear(image, QColor(Qt::blue)) > 10 || percent != 0);
        if (percent != 0) {
            // The struck row is drawn at 0.6 of the main size, so a top band one such line high
            // holds only it, and no accent pixel may fall there.
            const QImage oldRow = image.copy(0, 0, image.width(), int(QFontMetricsF(Styles::font(24 * 0.6, 500)).height()));
            QVERIFY(pixelsNear(oldRow, QColor(Qt::blue)) > 10);
            QCOMPARE(pixelsNear(oldRow, Styles::accent), 0);
        }
    }
};

KELVARO_TEST(TestMenuItemPrice)
#include "tst_menuItemPrice.moc"
