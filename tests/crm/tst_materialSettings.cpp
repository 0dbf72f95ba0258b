/*
 * Exercises the material settings page against a fake API. The fixture serves a list of materials,
 * shows the page and waits for its one items request. Tests then type into a row's day count or
 * day average field. Each keystroke that the page accepts sends a GET update carrying id, dayCount
 * and dayAvg, so tests compare the ordered query strings of those requests. Other tests cover
 * grouping by category, keeping the chosen category across a refresh, unreadable and empty
 * replies, notes for rejected input, and sending updates one at a time.
 */
#include "backOffice/categoryBlock.h"
#include "components/myTextField.h"
#include "crm/materialSettings.h"
#include "fakes/demoBackOffice.h"
#include "pageFixture.h"
#include "testRegistry.h"

#include <QComboBox>
#include <QTest>

// Builds one item in the backend's JSON shape; only id, type, category, dayCount and dayAvg vary
// between items. Size is 1000 in the small measure, and the name is "Материал " followed by the
// id.
static Json material(const char* id, const char* type, const char* category, int dayCount, double dayAvg)
{
    return Json { { "id", id }, { "materialItemId", "mi" }, { "name", std::string("Материал ") + id }, { "typeName", type },
        { "categoryName", category }, { "qty", 0.0 }, { "size", 1000.0 }, { "smallMeasure", 0 }, { "dayCount", dayCount },
        { "dayAvg", dayAvg }, { "balance", 0.0 } };
}

struct MaterialFixture : PageFixture
{
    MaterialSettings* page = nullptr;

    explicit MaterialFixture(Json items)
    {
        // The update route answers with an empty envelope, so every keystroke succeeds unless a
        // test swaps the route.
        api.replace("GET", QStringLiteral("branch/material/items"), FakeResponse::envelope(std::move(items)));
        api.replace("GET", QStringLiteral("branch/material/dayAndAvg/update"), FakeResponse::envelope());
        page = show(new MaterialSettings);
        // Waiting for exactly one items request means the page's first load has finished before
        // any field is read.
        QTRY_COMPARE(api.count(QStringLiteral("branch/material/items")), 1);
        KitWindow::settle();
    }

    // Focuses first so the key clicks land in this editor; settling then lets the page's handlers
    // send their update.
    void type(QLineEdit* editor, const QString& text) const
    {
        editor->setFocus();
        QTest::keyClicks(editor, text);
        KitWindow::settle();
    }

    // Returns the query of every update request in the order sent, for example
    // "id=m1&dayCount=12&dayAvg=2.0".
    QStringList updates() const
    {
        QStringList queries;
        for (const FakeRequest& request : api.requests(QStringLiteral("branch/material/dayAndAvg/update")))
            queries << request.query;
        return queries;
    }
};

class TestMaterialSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loadsGroupsAndFirstTexts()
    {
        // Items a and c share a category, so two category blocks appear and the first block's
        // footer counts 2.
        MaterialFixture f(Json::array({ material("a", "T1", "Гурил", 1500, 2.5), material("b", "T2", "Сүү", 0, 0.0),
            material("c", "T1", "Гурил", 3, 10.0) }));
        QTRY_COMPARE(f.page->items().size(), 3);
        // The category list starts with one fixed entry, followed by each distinct category name
        // once.
        QCOMPARE(f.page->types(), QStringList({ "Бүгд", "Гурил", "Сүү" }));
        QCOMPARE(f.page->findChildren<CategoryBlock*>().size(), 2);
        QCOMPARE(f.page->dayCountField(0)->text(), QStringLiteral("1500"));
        QCOMPARE(f.page->dayAvgField(0)->text(), QStringLiteral("2.5"));
        // A day count of 0 shows as an empty field with "0" as the placeholder, not as the text
        // "0".
        QCOMPARE(f.page->dayCountField(1)->text(), QString());
        QCOMPARE(f.page->dayCountField(1)->editor()->placeholderText(), QStringLiteral("0"));
        // A size of 1000.0 is shown with a thousands separator and the gram unit.
        QCOMPARE(f.page->findChild<QWidget*>(QStringLiteral("a"))->findChild<MyText*>(QStringLiteral("size"))->text(),
            QStringLiteral("1,000 гр"));
        QCOMPARE(f.page->findChildren<CategoryBlock*>().first()->findChild<MyText*>(QStringLiteral("footer"))->text(),
            QStringLiteral("НИЙТ: 2"));

        // Choosing a category narrows the grouped list to that category. The refresh that follows
        // must keep the choice and leave only that category's block visible.
        f.page->chooseCategory(QStringLiteral("Сүү"));
        KitWindow::settle();
        QCOMPARE(f.page->grouped().size(), 1);
        QCoro::Task<void> reload = f.page->_refresh();
        finish(reload);
        KitWindow::settle();
        QCOMPARE(f.page->category(), QStringLiteral("Сүү"));
        int shown = 0;
        for (CategoryBlock* block : f.page->findChildren<CategoryBlock*>())
            shown += block->isVisibleTo(f.page) ? 1 : 0;
        QCOMPARE(shown, 1);

        // A reply whose item lacks the expected fields is unreadable, so the page keeps its three
        // earlier items.
        f.api.replace("GET", QStringLiteral("branch/material/items"), FakeResponse::envelope(Json::array({ Json { { "id", 3 } } })));
        QCoro::Task<void> unreadable = f.page->_refresh();
        finish(unreadable);
        QCOMPARE(f.page->items().size(), 3);
        // An empty list leaves only the fixed first entry in the categories.
        f.api.replace("GET", QStringLiteral("branch/material/items"), FakeResponse::envelope(Json::array()));
        QCoro::Task<void> empty = f.page->_refresh();
        finish(empty);
        QCOMPARE(f.page->types(), QStringList({ "Бүгд" }));
    }

    void keystrokesSendBothFigures_data()
    {
        QTest::addColumn<bool>("count");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QString>("dialog");
        // Each row types into an emptied field, and every accepted keystroke sends one update
        // while the other figure keeps its stored value. For example, "12" sends dayCount 1 and
        // then 12, both with dayAvg 2.0.
        QTest::newRow("day count 1 then 12") << true << "12" << QStringList { "dayCount=1&dayAvg=2.0", "dayCount=12&dayAvg=2.0" } << "";
        // The minus sign alone sends dayCount 0, then "-5" is sent as typed.
        QTest::newRow("negative day count") << true << "-5" << QStringList { "dayCount=0&dayAvg=2.0", "dayCount=-5&dayAvg=2.0" } << "";
        // "5" is sent. The point after it is refused with the note shown and sends nothing.
        QTest::newRow("day count 5.") << true << "5." << QStringList { "dayCount=5&dayAvg=2.0" } << "Зөвхөн бүхэл утга оруулна уу!";
        // Traced key by key: "-" alone still sends the stored 2.0, "-2" and "-2." both send -2.0,
        // and "-2.5" sends -2.5, giving four updates.
        QTest::newRow("average -2.5") << false << "-2.5"
                                      << QStringList { "dayCount=3&dayAvg=2.0", "dayCount=3&dayAvg=-2.0", "dayCount=3&dayAvg=-2.0",
                                             "dayCount=3&dayAvg=-2.5" }
                                      << "";
        // "1", "1." and "1.2" send 1.0, 1.0 and 1.2. The remaining keystrokes bring the note and
        // send nothing.
        QTest::newRow("average 1.2.3") << false << "1.2.3"
                                       << QStringList { "dayCount=3&dayAvg=1.0", "dayCount=3&dayAvg=1.0", "dayCount=3&dayAvg=1.2" }
                                       << "Зөвхөн тоон утга оруулна уу!";
        // "1" and "12" send 1.0 and 12.0. The letter brings the note and sends nothing.
        QTest::newRow("average 12a") << false << "12a" << QStringList { "dayCount=3&dayAvg=1.0", "dayCount=3&dayAvg=12.0" }
                                     << "Зөвхөн тоон утга оруулна уу!";
    }

    void keystrokesSendBothFigures()
    {
        QFETCH(bool, count);
        QFETCH(QString, typed);
        QFETCH(QStringList, sent);
        QFETCH(QString, dialog);
        MaterialFixture f(Json::array({ material("m1", "T", "К", 3, 2.0) }));
        QTRY_COMPARE(f.page->items().size(), 1);
        MyTextField* field = count ? f.page->dayCountField(0) : f.page->dayAvgField(0);
        // Setting the text to empty sends no update. Only the typed keys count, and each expected
        // query gets the item id prefixed.
        field->setText(QString());
        f.type(field->editor(), typed);
        QStringList expected;
        for (const QString& query : sent)
            expected << QStringLiteral("id=m1&") + query;
        QTRY_COMPARE(f.updates(), expected);
        QCOMPARE(f.shownNote(), dialog);
    }

    // The second keystroke's call waits for the reply to the first.
    void updatesGoOutInOrder()
    {
        MaterialFixture f(Json::array({ material("m1", "T", "К", 0, 0.0) }));
        QTRY_COMPARE(f.page->items().size(), 1);
        FakeResponse slow = FakeResponse::envelope();
        // The 250 ms delay keeps the first update in flight while the second keystroke arrives.
        slow.delayMs = 250;
        f.api.replace("GET", QStringLiteral("branch/material/dayAndAvg/update"), slow);
        f.type(f.page->dayCountField(0)->editor(), QStringLiteral("12"));
        QTRY_COMPARE(f.api.count(QStringLiteral("branch/material/dayAndAvg/update")), 1);
        // Proves that no second update goes out while the first is in flight.
        QTest::qWait(100);
        QCOMPARE(f.api.count(QStringLiteral("branch/material/dayAndAvg/update")), 1);
        QTRY_COMPARE(f.updates(), QStringList({ "id=m1&dayCount=1&dayAvg=0.0", "id=m1&dayCount=12&dayAvg=0.0" }));
        // Once both replies are in, the stored day count is the last typed value.
        QCOMPARE(f.page->items().first().dayCount, 12);
    }

    void clearingTheFieldsSendsZeroAndKeepsTheAverage()
    {
        MaterialFixture f(Json::array({ material("m1", "T", "К", 7, 2.5) }));
        QTRY_COMPARE(f.page->items().size(), 1);
        // One backspace on "7" sends dayCount 0 with the average 2.5. The three backspaces on
        // "2.5" send three more updates, four in all, and the last still carries an average of 2.0
        // after the field empties.
        f.type(f.page->dayCountField(0)->editor(), QStringLiteral("\b"));
        f.type(f.page->dayAvgField(0)->editor(), QStringLiteral("\b\b\b"));
        QTRY_COMPARE(f.updates().size(), 4);
        QCOMPARE(f.updates().first(), QStringLiteral("id=m1&dayCount=0&dayAvg=2.5"));
        QCOMPARE(f.updates().last(), QStringLiteral("id=m1&dayCount=0&dayAvg=2.0"));
    }
};

KELVARO_TEST(TestMaterialSettings)
#include "tst_materialSettings.moc"
