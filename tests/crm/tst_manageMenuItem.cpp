/*
 * Tests ManageMenuItem, the page that shows the selected group's products as cards and switches
 * the visibility of a product or of a whole group. visibilityMenu supplies three groups and five
 * products: in g1 one active, one inactive and one without a flag, one in g2, and one whose group
 * is not listed. MenuFixture stubs the menu and the visibility endpoint, shows the page and waits
 * for the three groups. cards() reports both the drawn hidden mark and what a reader hears, and
 * each test compares it, or the last visibility query, after a tap or an answer.
 */
#include "components/accessibleTree.h"
#include "components/button.h"
#include "crm/manageMenuItem.h"
#include "pageFixture.h"
#include "testRegistry.h"

#include <QTest>

// The isActive key is left out when active is nullopt, so the page must treat a product without
// the flag on its own terms.
static Json product(const char* id, const char* group, std::optional<bool> active)
{
    Json item { { "id", id }, { "code", id }, { "name", std::string("Бүтээгдэхүүн ") + id }, { "categoryId", group },
        { "price", 18900.0 }, { "imageUrl", "" }, { "note", "" }, { "discountPercent", 0.0 }, { "discountedPrice", 18900.0 } };
    if (active)
        item["isActive"] = *active;
    return item;
}

static Json visibilityMenu()
{
    Json groups = Json::array();
    for (const char* id : { "g1", "g2", "g3" })
        groups.push_back(Json { { "id", id }, { "code", id }, { "name", std::string("Бүлэг ") + id }, { "iconName", "" }, { "order", 1 } });
    return Json { { "groups", groups },
        { "products", Json::array({ product("p1", "g1", true), product("p2", "g1", false), product("p3", "g1", std::nullopt),
                          product("p4", "g2", true), product("p5", "nowhere", true) }) },
        { "packages", Json::array() } };
}

struct MenuFixture : PageFixture
{
    ManageMenuItem* page = nullptr;

    MenuFixture()
    {
        api.replace("GET", QStringLiteral("branch/restaurantMenu"), FakeResponse::envelope(visibilityMenu()));
        api.replace("GET", QStringLiteral("branch/restaurantMenu/item/visible"), FakeResponse::envelope());
        page = show(new ManageMenuItem);
        QTRY_COMPARE(page->menu().groups.size(), 3);
        KitWindow::settle();
    }

    // The cards' ids, "(hidden)" on those that show the hidden mark and are
    // announced hidden; a mark that readers miss, or the reverse, shows too.
    QStringList cards() const
    {
        QStringList ids;
        // Only the direct children of the "items" container are taken, one per card, in child
        // order.
        for (QWidget* card : page->findChild<QWidget*>(QStringLiteral("items"))->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const bool drawn = card->findChild<QWidget*>(QStringLiteral("hidden"));
            const bool read = speaks(QAccessible::queryAccessibleInterface(card), QStringLiteral("Идэвхгүй"));
            // Four outcomes: both marks give "(hidden)", only the drawn mark gives "(hidden,
            // unread)", only the spoken state gives "(read hidden)", and neither gives the bare
            // id.
            ids << card->objectName() + (drawn && read ? QStringLiteral("(hidden)") : drawn ? QStringLiteral("(hidden, unread)") : read ? QStringLiteral("(read hidden)") : QString());
        }
        return ids;
    }

    // Returns the query of the most recent visibility request, which the tests compare against the
    // expected id and flag.
    QString lastQuery() const { return api.requests(QStringLiteral("branch/restaurantMenu/item/visible")).last().query; }
};

class TestManageMenuItem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each chip is one column of the six wide and 0.4 of that high, its name
    // on one whole line.
    void groupChipsTakeAColumn_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("600") << 600;
        QTest::newRow("900") << 900;
    }

    void groupChipsTakeAColumn()
    {
        QFETCH(int, width);
        PageFixture f(width);
        Json menu = visibilityMenu();
        // The second group gets a different name, so the check below also covers a real name on
        // one line.
        menu["groups"][1]["name"] = "Зайрмаг";
        f.api.replace("GET", QStringLiteral("branch/restaurantMenu"), FakeResponse::envelope(menu));
        auto* page = f.show(new ManageMenuItem);
        QTRY_COMPARE(page->menu().groups.size(), 3);
        KitWindow::settle();
        QWidget* grid = page->findChild<QWidget*>(QStringLiteral("groups"));
        // Seven gaps of 4 px surround the six columns; a 600-wide grid gives (600 - 28) / 6 = 95.
        const int column = (grid->width() - 7 * 4) / 6;
        for (const char* id : { "g1", "g2", "g3" }) {
            auto* chip = grid->findChild<Button*>(QString::fromLatin1(id));
            QVERIFY(chip);
            QVERIFY2(qAbs(chip->width() - column) <= 1, qPrintable(QString::number(chip->width())));
            // The height is 0.4 of the width, so a 95-wide chip is 38 high, within one pixel
            // either way.
            QVERIFY2(qAbs(chip->height() - int(chip->width() * 0.4)) <= 1, qPrintable(QString::number(chip->height())));
            const MyText* title = chip->titleView();
            // The title gets at least its hinted width, and its bottom-right corner lies inside
            // the chip, so the name is neither cut nor spills.
            QVERIFY(title->geometry().width() >= title->sizeHint().width());
            QVERIFY(QRect(QPoint(), chip->size()).contains(title->mapTo(chip, title->rect().bottomRight())));
        }
        QCOMPARE(grid->findChild<Button*>(QStringLiteral("g2"))->titleView()->text(), QStringLiteral("Зайрмаг"));
    }

    void loadsAndSelectsTheFirstGroup()
    {
        MenuFixture f;
        QCOMPARE(f.api.requests(QStringLiteral("branch/restaurantMenu")).first().query, QString());
        // The first group, g1, is selected on load. Only p2 is hidden, p3 without a flag shows as
        // active, and the footer counts all five products, p5 included.
        QCOMPARE(f.cards(), QStringList({ "p1", "p2(hidden)", "p3" }));
        QCOMPARE(f.page->footerText(), QStringLiteral("НИЙТ: 5 БҮТЭЭГДЭХҮҮН"));
        f.page->selectGroup(QStringLiteral("g3"));
        KitWindow::settle();
        // g3 has no products, so it shows no cards.
        QCOMPARE(f.cards(), QStringList());
        QCoro::Task<void> reload = f.page->_refresh();
        finish(reload);
        KitWindow::settle();
        // After a reload the three g1 cards show again, even though g3 was selected.
        QCOMPARE(f.cards().size(), 3);
        // A reply whose groups field is a number cannot be read; the page keeps its five items.
        f.api.replace("GET", QStringLiteral("branch/restaurantMenu"), FakeResponse::envelope(Json { { "groups", 4 } }));
        QCoro::Task<void> unreadable = f.page->_refresh();
        finish(unreadable);
        QCOMPARE(f.page->menu().items.size(), 5);
    }

    void tapSwitchesOneProduct_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("cards");
        // Tapping inactive p2 sends isActive=true, and p2 shows again. Tapping p3, which has no
        // flag, sends isActive=false, and p3 becomes hidden.
        QTest::newRow("hidden one shows") << "p2" << "id=p2&isActive=true" << QStringList { "p1", "p2", "p3" };
        QTest::newRow("without a flag counts as active") << "p3" << "id=p3&isActive=false" << QStringList { "p1", "p2(hidden)", "p3(hidden)" };
    }

    void tapSwitchesOneProduct()
    {
        QFETCH(QString, id);
        MenuFixture f;
        f.window.tap(f.page->findChild<QWidget*>(id));
        QTRY_COMPARE(f.api.count(QStringLiteral("branch/restaurantMenu/item/visible")), 1);
        QTEST(f.lastQuery(), "query");
        QFETCH(QStringList, cards);
        QTRY_COMPARE(f.cards(), cards);
    }

    void failedSwitchChangesNothing()
    {
        MenuFixture f;
        // When the save fails, its message is shown; after it is closed, the cards are as they
        // were loaded.
        f.api.replace("GET", QStringLiteral("branch/restaurantMenu/item/visible"), FakeResponse::failure(QStringLiteral("Хадгалж чадсангүй")));
        QCoro::Task<void> run = f.page->switchItem(QStringLiteral("p1"));
        KitWindow::settle();
        QTRY_COMPARE(f.shownNote(), QStringLiteral("Хадгалж чадсангүй"));
        f.tapNamed(QStringLiteral("close"));
        finish(run);
        QCOMPARE(f.cards(), QStringList({ "p1", "p2(hidden)", "p3" }));
    }

    // A reader reaches the group's long press by its named action.
    void groupLongPressIsANamedAction()
    {
        MenuFixture f;
        auto* chip = f.page->findChild<Button*>(QStringLiteral("g2"));
        QVERIFY(chip);
        // The named reader action raises the same group question as a long press, and the yes
        // answer sends the activation for g2.
        QVERIFY(accessibleAction(chip, QStringLiteral("Бүлгийг идэвхжүүлэх эсвэл идэвхгүй болгох")));
        KitWindow::settle();
        QVERIFY(f.shownNote().startsWith(QStringLiteral("БҮЛЭГ G2 бүлгийн")));
        f.tapNamed(QStringLiteral("yes"));
        QTRY_COMPARE(f.api.count(QStringLiteral("branch/restaurantMenu/item/visible")), 1);
        QCOMPARE(f.lastQuery(), QStringLiteral("id=g2&isActive=true"));
    }

    void groupQuestion_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("query");
        QTest::newRow("activate") << "yes" << "id=g2&isActive=true";
        QTest::newRow("deactivate") << "no" << "id=g2&isActive=false";
        // An empty answer stands for a tap at the corner, away from the question, which must send
        // nothing.
        QTest::newRow("dismissed") << "" << "";
    }

    void groupQuestion()
    {
        QFETCH(QString, answer);
        QFETCH(QString, query);
        MenuFixture f;
        Json reply = visibilityMenu();
        // The reply marks p4 inactive, so after any answer the g2 card follows the reply, which
        // shows p4 hidden even on activation.
        reply["products"][3]["isActive"] = false;
        f.api.replace("GET", QStringLiteral("branch/restaurantMenu/item/visible"), FakeResponse::envelope(reply));
        QCoro::Task<void> run = f.page->switchGroup(QStringLiteral("g2"));
        KitWindow::settle();
        QVERIFY(f.shownNote().startsWith(QStringLiteral("БҮЛЭГ G2 бүлгийн")));
        if (answer.isEmpty())
            f.window.tapAt(QPoint(3, 3));
        else
            f.tapNamed(answer);
        finish(run);
        KitWindow::settle();
        if (query.isEmpty()) {
            QCOMPARE(f.api.count(QStringLiteral("branch/restaurantMenu/item/visible")), 0);
            // A dismissed question sends no request and leaves the three g1 cards shown.
            QCOMPARE(f.cards().size(), 3);
            return;
        }
        QCOMPARE(f.lastQuery(), query);
        QCOMPARE(f.cards(), QStringList({ "p4(hidden)" }));
    }
};

KELVARO_TEST(TestManageMenuItem)
#include "tst_manageMenuItem.moc"
