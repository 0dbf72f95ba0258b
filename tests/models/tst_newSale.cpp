/*
 * Tests how NewSale assembles a new order from a cart. It covers merging free bonus lines into the
 * cart lines, build copying the checkout values into the order, and paysZero deciding from
 * isFreeOrder and the created order's pricePay whether it pays zero. Lines are written as short
 * text and converted both ways by two helpers, so each expected result reads as one string.
 */
#include "models/fixtureJson.h"
#include "models/newSale.h"
#include "testRegistry.h"

#include <QTest>

using namespace std::chrono_literals;

// "p1:3" lines; a third part "free" marks a line given away.
static QList<MemberSaleItem> saleLinesOf(const QString& text)
{
    QList<MemberSaleItem> lines;
    for (const QString& part : text.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList fields = part.split(u':');
        // value(2) gives an empty string when the part has only product and quantity, so such a
        // line is not free.
        const bool free = fields.value(2) == QLatin1String("free");
        // Every line is priced 10000; a free line gets a 100 percent discount.
        lines.append(fixtureLine(fields[0], fields[1].toDouble(), 10000.0, free ? 100.0 : 0.0));
    }
    return lines;
}

// Turns lines back into the same text; a line counts as free only with a 100 percent discount and
// a zero discounted price.
static QString saleLinesText(const QList<MemberSaleItem>& lines)
{
    QStringList parts;
    for (const MemberSaleItem& line : lines) {
        // A line without a qty prints as 0.
        QString part = line.productId + u':' + QString::number(line.qty.value_or(0.0));
        if (line.discountPercent == 100.0 && line.discountedPrice == 0.0)
            part += QStringLiteral(":free");
        parts.append(part);
    }
    return parts.join(u' ');
}

class TestNewSale : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The rows expect bonus pieces to come out of the first cart line of that product, for example
    // "p1:3 p2:1" with "p1:2:free" gives "p1:1 p2:1 p1:2:free". A fully covered line is dropped
    // and free lines go last. A bonus larger than the cart shrinks to the cart's quantity, and a
    // bonus with no matching line or zero pieces disappears.
    void mergeBonusItems_data()
    {
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("bonuses");
        QTest::addColumn<QString>("merged");
        QTest::newRow("one piece, one free") << "p1:1" << "p1:1:free" << "p1:1:free";
        QTest::newRow("all pieces free") << "p1:2" << "p1:2:free" << "p1:2:free";
        QTest::newRow("some pieces free") << "p1:3 p2:1" << "p1:2:free" << "p1:1 p2:1 p1:2:free";
        QTest::newRow("bonus without a line") << "p1:2" << "p9:1:free" << "p1:2";
        QTest::newRow("cart lowered below the bonus") << "p1:1" << "p1:2:free" << "p1:1:free";
        QTest::newRow("two pieces left of three free") << "p1:2" << "p1:3:free" << "p1:2:free";
        QTest::newRow("bonus of no pieces") << "p1:2" << "p1:0:free" << "p1:2";
        QTest::newRow("first line of the product only") << "p1:2 p3:1 p1:4" << "p1:1:free" << "p1:1 p3:1 p1:4 p1:1:free";
        QTest::newRow("two products") << "p1:3 p2:2" << "p2:2:free p1:1:free" << "p1:2 p2:2:free p1:1:free";
        QTest::newRow("no bonus") << "p1:3" << "" << "p1:3";
    }

    void mergeBonusItems()
    {
        QFETCH(QString, lines);
        QFETCH(QString, bonuses);
        const QList<MemberSaleItem> merged = NewSale::mergeBonusItems(saleLinesOf(lines), saleLinesOf(bonuses));
        QTEST(saleLinesText(merged), "merged");
        // No merged line may keep a zero or negative quantity.
        for (const MemberSaleItem& line : merged)
            QVERIFY(line.qty.value_or(0.0) > 0);
    }

    // An empty id and zero number make the base a new order. build takes the merged cart as items,
    // keeps the unit price of 10000, and copies each checkout value into its order field.
    void buildTakesTheCartAndTheCheckoutValues()
    {
        const RestaurantMenu menu = *RestaurantMenu::fromJson(fixtureJson(QStringLiteral("restaurantMenu.json")));
        MemberSale base;
        base.id = QString();
        base.no = 0;
        const CheckoutValues values {OrderType::pickup, QStringLiteral("A07"), 13h + 45min, 2, QStringLiteral("5317878"),
            QStringLiteral("Келваро Демо ХХК")};
        QList<MemberSaleItem> cart = saleLinesOf(QStringLiteral("p1:3 p3:1"));
        const MemberSale sale = NewSale::build(base, QStringLiteral("b1"), menu, cart, saleLinesOf(QStringLiteral("p1:2:free")), values);
        QCOMPARE(sale.id, QString());
        QCOMPARE(sale.branchId, QStringLiteral("b1"));
        QCOMPARE(saleLinesText(sale.items), QStringLiteral("p1:1 p3:1 p1:2:free"));
        QCOMPARE(sale.items[0].price, std::optional<double>(10000.0));
        QCOMPARE(sale.orderType, OrderType::pickup);
        QCOMPARE(sale.tableNo, QStringLiteral("A07"));
        QCOMPARE(sale.arrivalTime, std::optional<std::chrono::microseconds>(13h + 45min));
        QCOMPARE(sale.posApiBillType, 2);
        QCOMPARE(sale.posApiCustomerNo, QStringLiteral("5317878"));
        QCOMPARE(sale.posApiCustomerName, QStringLiteral("Келваро Демо ХХК"));
    }

    // The rows expect true only for a free order whose pricePay is set and at most zero. A
    // positive price, no price, or a non-free order gives false.
    void paysZero_data()
    {
        QTest::addColumn<bool>("isFreeOrder");
        QTest::addColumn<std::optional<double>>("pricePay");
        QTest::addColumn<bool>("pays");
        QTest::newRow("free, nothing to pay") << true << std::optional<double>(0.0) << true;
        QTest::newRow("free, below zero") << true << std::optional<double>(-100.0) << true;
        QTest::newRow("cart grew after a cancel") << true << std::optional<double>(12000.0) << false;
        QTest::newRow("free without a price") << true << std::optional<double>() << false;
        QTest::newRow("not free") << false << std::optional<double>(0.0) << false;
    }

    void paysZero()
    {
        QFETCH(bool, isFreeOrder);
        QFETCH(std::optional<double>, pricePay);
        MemberSale created;
        created.pricePay = pricePay;
        QTEST(NewSale::paysZero(created, isFreeOrder), "pays");
    }
};

KELVARO_TEST(TestNewSale)
#include "tst_newSale.moc"
