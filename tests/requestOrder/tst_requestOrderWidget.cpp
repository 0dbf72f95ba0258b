/*
 * Tests RequestOrderWidget, its MaterialPicker and the RequestOrder and BranchMaterialItem models
 * against a TLS FakeBackend, while a FixedClock pins the time to madeAt. OrdersFixture sets the
 * global branch and API host and serves orders, branches, materials and both POST endpoints. Its
 * show and loaded push the pane and wait for the branch list; its other helpers tap, type, answer
 * confirmation overlays and read the note overlay. Most tests drive the pane as a user would and
 * compare request bodies and row texts. Some swap in DemoRequestOrders and DemoBackOffice, which
 * keep what is posted. Utils::branch is reset by the fixture and by cleanup.
 */
#include "backOffice/dateRangeFilter.h"
#include "backOffice/materialPicker.h"
#include "components/kitFixture.h"
#include "components/myIconButton.h"
#include "components/myText.h"
#include "components/myTextField.h"
#include "components/settingsRightSideListTile.h"
#include "components/toggleSwitch.h"
#include "core/buildSettings.h"
#include "core/formats.h"
#include "core/styles.h"
#include "fakes/demoBackOffice.h"
#include "fakes/demoRequestOrders.h"
#include "fakes/fakeBackend.h"
#include "fakes/fixedClock.h"
#include "fakes/screenCheck.h"
#include "models/branch.h"
#include "requestOrder/requestOrderWidget.h"
#include "testRegistry.h"

#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

// FixedClock pins now here, so the list's default range and the demo orders' times do not move;
// the first list request runs from seven days before to one day after.
static const QDateTime madeAt(QDate(2024, 3, 10), QTime(14, 0));

// One branch material as the server sends it: id is the materialItemId prefixed with bm-, qty
// starts at 0, and dayCount, dayAvg, balance and size are the inputs of its order suggestion.
static Json material(const char* id, const char* name, const char* category, int dayCount, double dayAvg, double balance, double size)
{
    return Json { { "id", std::string("bm-") + id }, { "materialItemId", id }, { "name", name }, { "typeName", "Хуурай" },
        { "categoryName", category }, { "qty", 0.0 }, { "size", size }, { "smallMeasure", 0 }, { "dayCount", dayCount },
        { "dayAvg", dayAvg }, { "balance", balance } };
}

// Suggestions: 15, 1, -9, 0 (size 0), 2.
static Json materials()
{
    // The suggestions fit (dayCount × dayAvg − balance) / size raised to the next whole number: a
    // gives 7 × 2.5 − 3 = 14.5 → 15, b gives (3000 − 2500) / 1000 = 0.5 → 1, c gives 1 − 10 = −9,
    // e gives 2; a and b share one category, c and d another.
    return Json::array({ material("a", "Гурил", "Гурил будаа", 7, 2.5, 3, 1), material("b", "Будаа", "Гурил будаа", 3, 1000, 2500, 1000),
        material("c", "Сүү", "Сүү", 1, 1, 10, 1), material("d", "Цөцгий", "Сүү", 3, 10, 1, 0),
        material("e", "ТАХИА", "Мах", 2, 1, 0, 1) });
}

// Flattens each direct child of the widget named group into one string: its own text if it is a
// MyText, then every non-empty MyText below it, joined with a bar, e.g. Цөцгий|— кг. Settles first
// so rows just rebuilt are counted; an unknown group gives an empty list.
static QStringList rowTexts(const QWidget* root, const QString& group)
{
    QStringList rows;
    KitWindow::settle();
    const QWidget* holder = root->findChild<QWidget*>(group);
    if (!holder)
        return rows;
    for (const QWidget* row : holder->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        QStringList texts;
        if (const auto* single = qobject_cast<const MyText*>(row))
            texts << single->text();
        for (const MyText* text : row->findChildren<MyText*>())
            if (!text->text().isEmpty())
                texts << text->text();
        rows << texts.join(u'|');
    }
    return rows;
}

// One window, fake backend and pane per test; the clock is declared first, so it is built before
// and destroyed after every member that may read the time.
struct OrdersFixture
{
    FixedClock clock { madeAt };
    FakeBackend api;
    KitWindow window;
    RequestOrderWidget* pane = nullptr;

    // Defaults to the demo orders in a 600 × 900 window; tests pass other orders or a wider
    // window.
    explicit OrdersFixture(Json orders = DemoRequestOrders::orders(madeAt), int width = 600, int height = 900)
        : window(width, height)
    {
        // The branch id decides which lines the orders treat as to give or to receive, as
        // alertRule shows.
        Utils::branch = Branch { .id = QString::fromStdString(DemoRequestOrders::demoBranchId) };
        // Without the fake server nothing could run, so the whole run stops.
        if (!api.listenTls())
            qFatal("no fake backend");
        // Points requests at the fake so every path served below is answered by it.
        BuildSettings::instance().apiHost = api.host();
        api.replace("GET", QStringLiteral("requestOrders"), FakeResponse::envelope(std::move(orders)));
        api.replace("GET", QStringLiteral("visibledBranches"),
            FakeResponse::envelope(DemoRequestOrders::branches()));
        api.replace("GET", QStringLiteral("branch/material/items"), FakeResponse::envelope(materials()));
        // Both posts answer with an empty success envelope unless a test replaces them.
        api.replace("POST", QStringLiteral("requestOrder"), FakeResponse::envelope());
        api.replace("POST", QStringLiteral("invoice"), FakeResponse::envelope());
    }

    // Leaves no branch behind for the next test.
    ~OrdersFixture() { Utils::branch = Branch {}; }

    // The push's task is not awaited; settling lets the pane build and start its first load.
    RequestOrderWidget* show()
    {
        pane = new RequestOrderWidget;
        QCoro::Task<Navigator::Result> shown = window.navigator->push(pane);
        Q_UNUSED(shown);
        KitWindow::settle();
        return pane;
    }

    // Waits for the branch list to reach three entries, the last being the all-branches entry that
    // listLoadsAndFilters checks.
    void loaded()
    {
        show();
        QTRY_COMPARE(pane->branches().size(), 3);
    }

    // Waits for the overlay button of that object name to appear, then taps it.
    void answer(const char* button)
    {
        QTRY_VERIFY(window.find<QWidget>(QString::fromLatin1(button)));
        window.tap(window.find<QWidget>(QString::fromLatin1(button)));
    }

    // Text of the overlay note in the window, empty when none is shown; confirmations and warnings
    // both use it.
    QString note() const
    {
        const MyText* text = window.find<MyText>(QStringLiteral("note"));
        return text ? text->text() : QString();
    }

    // Pops every overlay, settling after each so the next count is current.
    void closeDialogs()
    {
        while (window.navigator->overlayCount() > 0) {
            window.navigator->pop();
            KitWindow::settle();
        }
    }

    // First match that is visible within the pane, or null, since QList::value gives a default
    // value when the list is empty.
    template <class T>
    T* shown(const QString& name) const
    {
        return allShown<T>(name).value(0);
    }

    // Focuses the field and selects all so the keys replace the text; an empty text clears it with
    // one Backspace. Settles afterwards so validation and overlays have run before the caller
    // checks.
    void type(MyTextField* field, const QString& text)
    {
        QVERIFY(field);
        field->editor()->setFocus();
        field->editor()->selectAll();
        if (text.isEmpty())
            QTest::keyClick(field->editor(), Qt::Key_Backspace);
        else
            QTest::keyClicks(field->editor(), text);
        KitWindow::settle();
    }

    // Body of the latest request to path; at least one must have been sent.
    QByteArray lastBody(const QString& path) const { return api.requests(path).last().body; }

    // The new order's lines after the picker's auto-pick and, when named,
    // one more material switched on, as the user taps them.
    void pickLines(const QString& more = {})
    {
        loaded();
        window.tap(pane->findChild<SettingsRightSideListTile*>());
        window.tap(shown<QWidget>(QStringLiteral("pickMaterials")));
        QTRY_COMPARE(pane->page(), int(RequestOrderWidget::items));
        window.tap(shown<ToggleSwitch>(QStringLiteral("autoSelect")));
        if (!more.isEmpty()) {
            const QList<ToggleSwitch*> toggles = pane->findChildren<ToggleSwitch*>(QStringLiteral("selected"));
            // The toggle is found by its accessible name, which must match one material's name.
            window.tap(*std::find_if(toggles.cbegin(), toggles.cend(), [&more](const ToggleSwitch* toggle) { return toggle->accessibleName() == more; }));
        }
        window.tap(shown<QWidget>(QStringLiteral("back")));
        QCOMPARE(pane->page(), int(RequestOrderWidget::newOrder));
    }

    // Keeps only widgets visible within the pane, so children of pages not on screen are skipped.
    template <class T>
    QList<T*> allShown(const QString& name) const
    {
        QList<T*> found;
        for (T* widget : pane->findChildren<T*>(name))
            if (widget->isVisibleTo(pane))
                found << widget;
        return found;
    }
};

// Presses key on the widget with the focus.
static void press(Qt::Key key)
{
    QTest::keyClick(QApplication::focusWidget(), key);
    KitWindow::settle();
}

class TestRequestOrderWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // alertRule sets the branch without a fixture, so it is cleared here too.
    void cleanup() { Utils::branch = Branch {}; }

    void listLoadsAndFilters()
    {
        OrdersFixture f;
        f.loaded();
        // The first load covers the fixed week and sends an empty branch filter.
        QCOMPARE(f.api.requests(QStringLiteral("requestOrders")).first().query,
            QStringLiteral("start=2024-03-03&end=2024-03-11&filterBranchId="));
        QCOMPARE(f.pane->branches().last().name, QStringLiteral("Бүх салбараар"));
        // The branch list ends with the all-branches entry, whose id is empty.
        QCOMPARE(f.pane->branches().last().id, QString());
        QCOMPARE(rowTexts(f.pane, QStringLiteral("orders")),
            QStringList({ "ЗХ-0001 Нийт: 2|2024.03.09 14:00:00|requested", "ЗХ-0002 Нийт: 2|2024.03.08 14:00:00|requested" }));
        QCOMPARE(f.shown<MyText>(QStringLiteral("footer"))->text(), QStringLiteral("НИЙТ: 2 ЗАХИАЛГА"));
        // No branch is chosen at first.
        QCOMPARE(f.pane->branchFilter()->currentIndex(), -1);

        // Choosing a branch reloads the orders with its id and reloads the branch list too.
        f.pane->chooseBranch(1);
        QTRY_COMPARE(f.api.count(QStringLiteral("requestOrders")), 2);
        QCOMPARE(f.api.requests(QStringLiteral("requestOrders")).last().queryValue(QStringLiteral("filterBranchId")), QString::fromStdString(DemoRequestOrders::zaisanId));
        QTRY_COMPARE(f.api.count(QStringLiteral("visibledBranches")), 2);
        KitWindow::settle();
        QCOMPARE(f.pane->branchFilter()->currentText(), QStringLiteral("Келваро Зайсан"));
        // Index 2, the all-branches entry, sends an empty filter again.
        f.pane->chooseBranch(2);
        QTRY_COMPARE(f.api.count(QStringLiteral("requestOrders")), 3);
        QCOMPARE(f.api.requests(QStringLiteral("requestOrders")).last().query, QStringLiteral("start=2024-03-03&end=2024-03-11&filterBranchId="));

        // An order without the fields the parser needs is not applied; the two listed orders stay.
        f.api.replace("GET", QStringLiteral("requestOrders"), FakeResponse::envelope(Json::array({ Json { { "id", "x" }, { "code", "1" } } })));
        QCoro::waitFor(f.pane->_refresh());
        QCOMPARE(f.pane->ordersList().size(), 2);
        // A failed load keeps the list and opens no overlay.
        f.api.replace("GET", QStringLiteral("requestOrders"), FakeResponse::failure(QStringLiteral("алдаа")));
        QCoro::waitFor(f.pane->_refresh());
        QCOMPARE(f.pane->ordersList().size(), 2);
        QCOMPARE(f.window.navigator->overlayCount(), 0);
        // An empty reply replaces the count in the footer with a hint text.
        f.api.replace("GET", QStringLiteral("requestOrders"), FakeResponse::envelope(Json::array()));
        QCoro::waitFor(f.pane->_refresh());
        QCOMPARE(f.shown<MyText>(QStringLiteral("footer"))->text(),
            QStringLiteral("Захиалгын мэдээлэл харагдахгүй байвал дэлгэцээ доош чирж дахин ачааллана уу."));
    }

    // Loads overlap; the reply that arrives last wins.
    void lastReplyWins()
    {
        OrdersFixture f;
        f.loaded();
        const Json two = DemoRequestOrders::orders(madeAt);
        // The slow reply holds both orders back for 300 ms.
        f.api.replace("GET", QStringLiteral("requestOrders"), FakeResponse::envelope(two).after(300));
        QCoro::Task<void> slow = f.pane->_refresh();
        // Waits until the slow request has been sent before the reply is swapped, so that request
        // gets the delayed two-order reply.
        QTRY_COMPARE(f.api.count(QStringLiteral("requestOrders")), 2);
        f.api.replace("GET", QStringLiteral("requestOrders"), FakeResponse::envelope(Json::array({ two.at(0) })));
        QCoro::waitFor(f.pane->_refresh());
        QCOMPARE(f.pane->ordersList().size(), 1);
        // Arriving last, the slow reply overwrites the one-order list, unlike PaymentHub's
        // fetches, where a stale reply is dropped.
        QCoro::waitFor(slow);
        QCOMPARE(f.pane->ordersList().size(), 2);
    }

    void alertRule_data()
    {
        QTest::addColumn<QString>("branchId");
        QTest::addColumn<int>("order");
        QTest::addColumn<bool>("alert");
        QTest::addColumn<bool>("give");
        QTest::addColumn<bool>("receive");
        // Rows 0 and 1 of the demo orders are checked under one branch id, then order 1 with no
        // branch: the alert stays, but giving and receiving both need a branch.
        QTest::newRow("ordered, not received") << "5b2f0c1e9a8d4f3b8c7e6d5a4b3c2d1e" << 0 << true << false << true;
        QTest::newRow("supplies a line not given") << "5b2f0c1e9a8d4f3b8c7e6d5a4b3c2d1e" << 1 << true << true << false;
        QTest::newRow("no branch: nothing to give or receive") << "" << 1 << true << false << false;
    }

    void alertRule()
    {
        QFETCH(QString, branchId);
        QFETCH(int, order);
        // Orders are parsed directly, without a pane or fixture; the branch set next is what the
        // order's checks compare against.
        const std::optional<QList<RequestOrder>> orders = MyResult::success(DemoRequestOrders::orders(madeAt)).dataToRequestOrders();
        QVERIFY(orders);
        Utils::branch = branchId.isEmpty() ? Branch {} : Branch { .id = branchId };
        const RequestOrder& chosen = orders->at(order);
        QTEST(chosen.isShowAlert(), "alert");
        QTEST(chosen.isCanGive(), "give");
        QTEST(chosen.isCanRecieve(), "receive");
    }

    void pickerFilters()
    {
        QList<BranchMaterialItem> rows = *MyResult::success(materials()).dataBranchMaterialItems();
        bool back = false;
        // The picker works on rows itself: changes made through it show up in rows, and changes to
        // rows show up in it; the callback runs on leave.
        MaterialPicker picker(rows, [&back] { back = true; });
        // The first entry stands for all; the categories follow in the order the rows bring them.
        QCOMPARE(picker.types(), QStringList({ "Бүгд", "Гурил будаа", "Сүү", "Мах" }));
        picker.chooseCategory(QStringLiteral("Сүү"));
        QCOMPARE(picker.filtered(), QList<int>({ 2, 3 }));
        rows[4].selected = true;
        // Showing selected switches to all categories and lists only the selected row 4.
        picker.setShowSelected(true);
        QCOMPARE(picker.category(), CategoryGroups::all);
        QCOMPARE(picker.filtered(), QList<int>({ 4 }));
        // The search ignores case: тахиа finds ТАХИА.
        picker.setSearchText(QStringLiteral("тахиа"));
        QCOMPARE(picker.filtered(), QList<int>({ 4 }));
        // Turning it off brings Сүү back; with the search still set, nothing in Сүү matches.
        picker.setShowSelected(false);
        QCOMPARE(picker.category(), QStringLiteral("Сүү"));
        QCOMPARE(picker.filtered(), QList<int>());
        picker.setSearchText(QString());
        // Suggestions -9 and 0 (size 0) end up off either way.
        picker.setAutoSelect(true);
        QCOMPARE(rows.at(2).selected, false);
        QCOMPARE(rows.at(3).selected, false);
        // Auto-select touches only the category shown, so row 4, selected earlier, is kept.
        QCOMPARE(rows.at(4).selected, true);
        picker.chooseCategory(CategoryGroups::all);
        picker.setAutoSelect(true);
        // Over all categories, auto-select keeps the three positive suggestions a, b and e.
        QCOMPARE(picker.materialItems().size(), 3);
        rows[0].qty = 4;
        QList<BranchMaterialItem> fresh = *MyResult::success(materials()).dataBranchMaterialItems();
        // carryOver copies selection and quantity onto a freshly loaded list: a keeps its choice
        // and qty 4, and c stays off.
        MaterialPicker::carryOver(fresh, picker.materialItems());
        QCOMPARE(fresh.at(0).selected, true);
        QCOMPARE(fresh.at(0).qty, 4.0);
        QCOMPARE(fresh.at(2).selected, false);
        picker.setSearchText(QStringLiteral("x"));
        // Leaving calls back and empties the search.
        picker.leave();
        QVERIFY(back);
        QCOMPARE(picker.searchText(), QString());
    }

    void balanceAndSuggestionWithoutAFigure()
    {
        // Sets Mongolian because the unit text is compared as shown in it.
        Lang::instance().setLanguage(QStringLiteral("mn"));
        // Row 3 has size 0, so there is no figure to divide by.
        BranchMaterialItem item = MyResult::success(materials()).dataBranchMaterialItems()->at(3);
        QCOMPARE(item.orderSuggestion(), 0);
        QCOMPARE(item.orderHigherUnitString(), QStringLiteral("0"));
        // Without a size, the balance shows a dash with the unit.
        QCOMPARE(item.balanceHigherUnitString(), QStringLiteral("— кг"));
        item.size = 1000;
        item.balance = 2500;
        // With size 1000, the balance is 2500 / 1000 = 2.5 in the higher unit.
        QCOMPARE(item.balanceHigherUnitString(), QStringLiteral("2.5 кг"));
    }

    void newOrderFlow()
    {
        OrdersFixture f;
        f.loaded();
        f.window.tap(f.pane->findChild<SettingsRightSideListTile*>());
        QCOMPARE(f.pane->page(), int(RequestOrderWidget::newOrder));
        // No note field appears before any material is picked.
        QVERIFY(!f.shown<MyTextField>(QStringLiteral("note")));
        f.window.tap(f.shown<QWidget>(QStringLiteral("pickMaterials")));
        QTRY_COMPARE(f.pane->page(), int(RequestOrderWidget::items));
        // The material request asks for balanced items with filter 0.
        QCOMPARE(f.api.requests(QStringLiteral("branch/material/items")).first().query, QStringLiteral("balanced=true&filter=0"));
        f.window.tap(f.shown<ToggleSwitch>(QStringLiteral("autoSelect")));
        // The picker still lists all five rows after auto-select.
        QCOMPARE(rowTexts(f.pane, QStringLiteral("pickerRows")).size(), 5);
        f.window.tap(f.shown<QWidget>(QStringLiteral("back")));
        QCOMPARE(f.pane->page(), int(RequestOrderWidget::newOrder));
        // Back on the new order, the three auto-selected materials a, b and e are the lines.
        QCOMPARE(f.pane->_materialItems().size(), 3);

        f.window.tap(f.shown<ToggleSwitch>(QStringLiteral("autoQuantity")));
        QCOMPARE(f.note(), QStringLiteral("Материалын тохиргооноос автомат бодолт хийж тоо, хэмжээ оноохдоо итгэлтэй байна уу?"));
        // Confirming fills each line with its suggestion: a gets 15 and b gets 1.
        f.answer("yes");
        QVERIFY(f.pane->autoQuantity());
        QList<MyTextField*> fields;
        for (MyTextField* field : f.pane->findChildren<MyTextField*>(QStringLiteral("quantity")))
            if (field->isVisibleTo(f.pane))
                fields << field;
        QCOMPARE(fields.size(), 3);
        QCOMPARE(fields.at(0)->text(), QStringLiteral("15"));
        QCOMPARE(fields.at(1)->text(), QStringLiteral("1"));
        QCOMPARE(f.pane->materials().at(0).qty, 15.0);

        // A comma is refused: the warning note shows and b keeps 1.
        f.type(fields.at(1), QStringLiteral("1,5"));
        QTRY_COMPARE(f.note(), QStringLiteral("Зөвхөн тоон утга оруулна уу!"));
        f.closeDialogs();
        QCOMPARE(f.pane->materials().at(1).qty, 1.0);
        // A value that overflows a double is refused by parseDecimal, and nan and inf typed in the
        // field leave b at 1.
        QVERIFY(!Utils::parseDecimal(QStringLiteral("1e999")));
        for (const char* bad : { "nan", "inf" }) {
            f.type(fields.at(1), QString::fromLatin1(bad));
            f.closeDialogs();
            QCOMPARE(f.pane->materials().at(1).qty, 1.0);
        }
        // 2.5 is accepted and stored at once.
        f.type(fields.at(1), QStringLiteral("2.5"));
        QCOMPARE(f.pane->materials().at(1).qty, 2.5);
        f.shown<MyTextField>(QStringLiteral("note"))->setText(QStringLiteral("яаралтай"));

        f.window.tap(f.shown<QWidget>(QStringLiteral("back")));
        // Leaving with unsaved lines asks first; the text ends with a no-break space.
        QCOMPARE(f.note(), QStringLiteral("Захиалгыг хадгалахгүйгээр буцах үйлдэл хийхдээ итгэлтэй байна уу?") + QChar(0xA0));
        // Answering no stays on the new order.
        f.answer("no");
        QCOMPARE(f.pane->page(), int(RequestOrderWidget::newOrder));

        f.window.tap(f.shown<MyIconButton>(QStringLiteral("saveOrder")));
        QTRY_COMPARE(f.api.count(QStringLiteral("requestOrder")), 1);
        // The body lists the note and then the lines in order: a with 15, b with the typed 2.5, e
        // with its suggestion 2.
        QCOMPARE(f.lastBody(QStringLiteral("requestOrder")),
            QByteArray(R"({"note":"яаралтай","items":[{"materialItemId":"a","requestQty":15.0},{"materialItemId":"b","requestQty":2.5},{"materialItemId":"e","requestQty":2.0}]})"));
        QTRY_COMPARE(f.note(), QStringLiteral("Захиалга амжилттай хийгдлээ"));
        QCOMPARE(f.pane->page(), int(RequestOrderWidget::orders));
        // Saving goes back to the list and reloads it once.
        QCOMPARE(f.api.count(QStringLiteral("requestOrders")), 2);
    }

    // The picker's search reads its hint; the auto-quantity switch is
    // orange when on; a quantity filled or typed reads as text, not as hint.
    void newOrderLooksAsDrawn()
    {
        OrdersFixture f;
        f.loaded();
        f.window.tap(f.pane->findChild<SettingsRightSideListTile*>());
        f.window.tap(f.shown<QWidget>(QStringLiteral("pickMaterials")));
        QTRY_COMPARE(f.pane->page(), int(RequestOrderWidget::items));
        QLineEdit* search = f.shown<MyTextField>(QStringLiteral("pickerSearch"))->editor();
        QCOMPARE(search->placeholderText(), QStringLiteral("Нэрээр хайх ..."));
        QCOMPARE(search->accessibleName(), QStringLiteral("Нэрээр хайх"));
        f.window.tap(f.shown<ToggleSwitch>(QStringLiteral("autoSelect")));
        f.window.tap(f.shown<QWidget>(QStringLiteral("back")));
        QCOMPARE(f.pane->page(), int(RequestOrderWidget::newOrder));

        f.window.tap(f.shown<ToggleSwitch>(QStringLiteral("autoQuantity")));
        f.answer("yes");
        QTRY_VERIFY(f.pane->autoQuantity());
        KitWindow::settle();
        auto* toggle = f.shown<ToggleSwitch>(QStringLiteral("autoQuantity"));
        QVERIFY(toggle->value());
        // Waits for the switch to finish moving before sampling a pixel near its left end, which
        // must be the accent colour when the switch is on.
        KitWindow::awaitStill(toggle);
        QCOMPARE(toggle->grab().toImage().pixelColor(8, toggle->height() / 2), Styles::accent);

        QList<MyTextField*> fields;
        for (MyTextField* field : f.pane->findChildren<MyTextField*>(QStringLiteral("quantity")))
            if (field->isVisibleTo(f.pane))
                fields << field;
        QCOMPARE(fields.size(), 3);
        f.type(fields.at(1), QStringLiteral("3"));
        // Every field holds text, so it must be drawn in the text colour, not the hint colour.
        for (MyTextField* field : fields) {
            const QPalette palette = field->editor()->palette();
            QVERIFY(!field->text().isEmpty());
            QCOMPARE(palette.color(QPalette::Text), Styles::dark);
            QVERIFY(palette.color(QPalette::Text) != palette.color(QPalette::PlaceholderText));
        }
    }

    // Pick one material, type its quantity key by key: the save icon follows
    // each key, the field keeps the text as typed, the save sends it.
    void typedQuantityEnablesTheSaveAtOnce()
    {
        OrdersFixture f;
        f.loaded();
        f.window.tap(f.pane->findChild<SettingsRightSideListTile*>());
        f.window.tap(f.shown<QWidget>(QStringLiteral("pickMaterials")));
        QTRY_COMPARE(f.pane->page(), int(RequestOrderWidget::items));
        const QList<ToggleSwitch*> toggles = f.pane->findChildren<ToggleSwitch*>(QStringLiteral("selected"));
        // Only Сүү, row c, is picked, so there is a single quantity line.
        f.window.tap(*std::find_if(toggles.cbegin(), toggles.cend(),
            [](const ToggleSwitch* toggle) { return toggle->accessibleName() == QStringLiteral("Сүү"); }));
        f.window.tap(f.shown<QWidget>(QStringLiteral("back")));
        QCOMPARE(f.pane->page(), int(RequestOrderWidget::newOrder));
        MyIconButton* save = f.shown<MyIconButton>(QStringLiteral("saveOrder"));
        // With no quantity, the save starts inactive.
        QVERIFY(!save->isActive());
        QLineEdit* field = f.shown<MyTextField>(QStringLiteral("quantity"))->editor();
        f.window.tap(field);
        struct Step
        {
            Qt::Key key;
            const char* text;
            bool active;
        };
        // Each step gives the key, the text expected afterwards and whether save is then active: 0
        // and 0. stay off, 0.5 turns it on, 3. counts as a figure, and the comma stays in the
        // text, brings up the warning and leaves the save on.
        const Step steps[] = { { Qt::Key_0, "0", false }, { Qt::Key_Period, "0.", false }, { Qt::Key_5, "0.5", true },
            { Qt::Key_Backspace, "0.", false }, { Qt::Key_Backspace, "0", false }, { Qt::Key_Backspace, "", false },
            { Qt::Key_3, "3", true }, { Qt::Key_Period, "3.", true }, { Qt::Key_Comma, "3.,", true }, { Qt::Key_Backspace, "3.", true } };
        for (const Step& step : steps) {
            QTest::keyClick(field, step.key);
            KitWindow::settle();
            QCOMPARE(field->text(), QString::fromLatin1(step.text));
            QCOMPARE(save->isActive(), step.active);
            if (step.key == Qt::Key_Comma) {
                QTRY_COMPARE(f.note(), QStringLiteral("Зөвхөн тоон утга оруулна уу!"));
                f.closeDialogs();
            }
        }
        // The save button is the same widget throughout, not rebuilt per key.
        QCOMPARE(f.shown<MyIconButton>(QStringLiteral("saveOrder")), save);
        f.window.tap(save);
        QTRY_COMPARE(f.api.count(QStringLiteral("requestOrder")), 1);
        // The body carries c with 3, the figure before the comma.
        QCOMPARE(f.lastBody(QStringLiteral("requestOrder")), QByteArray(R"({"note":"","items":[{"materialItemId":"c","requestQty":3.0}]})"));
        QTRY_COMPARE(f.note(), QStringLiteral("Захиалга амжилттай хийгдлээ"));
    }

    // At 1280 px, "1 Tab 2 Tab 3 Tab 4 Tab note" fills the four lines and
    // the note, and Backtab goes back line by line: Tab passes over the
    // lines' delete icons, which a tap and a reader's press still work.
    void tabGoesFromLineToLine()
    {
        OrdersFixture f(DemoRequestOrders::orders(madeAt), 1280, 800);
        // Auto-select plus Сүү gives four lines: a, b, c and e.
        f.pickLines(QStringLiteral("Сүү"));
        const QList<MyTextField*> fields = f.allShown<MyTextField>(QStringLiteral("quantity"));
        QCOMPARE(fields.size(), 4);
        f.window.tap(fields.first()->editor());
        for (int line = 1; line <= 4; ++line) {
            KitWindow::typeKeys(QString::number(line));
            press(Qt::Key_Tab);
        }
        KitWindow::typeKeys(QStringLiteral("note"));
        QStringList typed;
        for (const MyTextField* field : fields)
            typed << field->text();
        QCOMPARE(typed, QStringList({ "1", "2", "3", "4" }));
        QCOMPARE(f.shown<MyTextField>(QStringLiteral("note"))->text(), QStringLiteral("note"));
        for (int line = 3; line >= 0; --line) {
            press(Qt::Key_Backtab);
            QCOMPARE(QApplication::focusWidget(), fields.at(line)->editor());
        }

        const QList<MyIconButton*> removes = f.allShown<MyIconButton>(QStringLiteral("removeMaterial"));
        QCOMPARE(removes.size(), 4);
        // The second delete icon is pressed through the accessibility action, not a tap, and still
        // asks to remove b.
        QAccessible::queryAccessibleInterface(removes.at(1))->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(f.note(), QStringLiteral("Будаа-г захиалгаас хасах уу?"));
        f.answer("yes");
        QCOMPARE(rowTexts(f.pane, QStringLiteral("materialRows")).size(), 3);
        // After that removal, the first icon belongs to a.
        f.window.tap(f.allShown<MyIconButton>(QStringLiteral("removeMaterial")).first());
        QCOMPARE(f.note(), QStringLiteral("Гурил-г захиалгаас хасах уу?"));
        f.answer("yes");
        QCOMPARE(rowTexts(f.pane, QStringLiteral("materialRows")).size(), 2);
    }

    // The new order's icons and the picker's are read in the language shown.
    void iconsAreNamedInTheLanguageShown_data()
    {
        QTest::addColumn<bool>("onPicker");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("mn");
        QTest::addColumn<QString>("en");
        QTest::newRow("the search's clear icon") << false << "clearSearch" << "Цэвэрлэх" << "Clear";
        QTest::newRow("a line's delete icon") << false << "removeMaterial" << "Устгах" << "Delete";
        // The picker row opens the picker first, and the same object name must then be found
        // inside it.
        QTest::newRow("the picker's clear icon") << true << "clearSearch" << "Цэвэрлэх" << "Clear";
    }

    void iconsAreNamedInTheLanguageShown()
    {
        QFETCH(bool, onPicker);
        QFETCH(QString, icon);
        QFETCH(QString, mn);
        QFETCH(QString, en);
        OrdersFixture f;
        f.pickLines();
        if (onPicker) {
            f.window.tap(f.shown<QWidget>(QStringLiteral("pickMaterials")));
            QTRY_COMPARE(f.pane->page(), int(RequestOrderWidget::items));
        }
        QWidget* named = f.shown<QWidget>(icon);
        // On the picker, the found icon must belong to the picker, not to the new order.
        QVERIFY(!onPicker || f.pane->picker()->isAncestorOf(named));
        verifyNameFollowsLanguage(f.window, named, mn, en);
    }

    void newOrderRemovesAndKeepsOnFailure()
    {
        OrdersFixture f;
        f.loaded();
        f.pane->openNew();
        QCoro::waitFor(f.pane->pickMaterials());
        // Rows 0 and 3 are picked: a, and d, whose size is 0.
        f.pane->picker()->setSelected(0, true);
        f.pane->picker()->setSelected(3, true);
        f.pane->setPage(RequestOrderWidget::newOrder);
        // Size 0: no suggestion, the field stays empty and the save waits for a figure.
        QCoro::Task<void> ask = f.pane->switchAutoQuantity(true);
        f.answer("yes");
        // d's line shows no figure, only its balance text.
        QCOMPARE(rowTexts(f.pane, QStringLiteral("materialRows")).at(1), QStringLiteral("Цөцгий|— кг"));
        // A line without a figure keeps the save inactive.
        QVERIFY(!f.shown<MyIconButton>(QStringLiteral("saveOrder"))->isActive());
        f.window.tap(f.pane->findChildren<QWidget*>(QStringLiteral("removeMaterial")).at(1));
        QCOMPARE(f.note(), QStringLiteral("Цөцгий-г захиалгаас хасах уу?"));
        f.answer("yes");
        QCOMPARE(f.pane->_materialItems().size(), 1);
        // With only a left, holding 15, the save turns active.
        QVERIFY(f.shown<MyIconButton>(QStringLiteral("saveOrder"))->isActive());

        f.api.replace("POST", QStringLiteral("requestOrder"), FakeResponse::failure(QStringLiteral("Хадгалж чадсангүй")));
        f.window.tap(f.shown<MyIconButton>(QStringLiteral("saveOrder")));
        // A failed save shows the server's message and keeps both the page and the typed lines.
        QTRY_COMPARE(f.window.find<MyText>(QStringLiteral("message"))->text(), QStringLiteral("Хадгалж чадсангүй"));
        QCOMPARE(f.pane->page(), int(RequestOrderWidget::newOrder));
        QCOMPARE(f.pane->materials().at(0).qty, 15.0);

        f.closeDialogs();
        // An item that cannot be parsed shows a read error and leaves the five loaded materials in
        // place.
        f.api.replace("GET", QStringLiteral("branch/material/items"), FakeResponse::envelope(Json::array({ Json { { "id", 1 } } })));
        QCoro::Task<void> pick = f.pane->pickMaterials();
        QTRY_COMPARE(f.window.find<MyText>(QStringLiteral("message"))->text(), QStringLiteral("The reply holds data that cannot be read"));
        QCOMPARE(f.pane->materials().size(), 5);
    }

    void giving()
    {
        OrdersFixture f;
        f.loaded();
        // Order 1 has a line this branch supplies and has not given, so only the give icon shows.
        f.pane->openOrder(1);
        QVERIFY(f.shown<QWidget>(QStringLiteral("giveIcon")));
        QVERIFY(!f.shown<QWidget>(QStringLiteral("receiveIcon")));
        f.window.tap(f.shown<QWidget>(QStringLiteral("giveIcon")));
        QCOMPARE(f.note(), QStringLiteral("Олголт хийх үү?"));
        f.answer("yes");
        QCOMPARE(f.pane->page(), int(RequestOrderWidget::give));
        QList<MyTextField*> fields = f.pane->findChildren<MyTextField*>(QStringLiteral("giveQuantity"));
        // Only the first line is editable; the second is disabled, with 2 as its hint.
        QCOMPARE(fields.size(), 2);
        QVERIFY(fields.at(0)->editor()->isEnabled());
        QVERIFY(!fields.at(1)->editor()->isEnabled());
        QCOMPARE(fields.at(1)->options().hintText, QStringLiteral("2"));
        // Here 1,5 reads as 15, unlike the new-order field, which refuses a comma.
        f.type(fields.at(0), QStringLiteral("1,5"));
        QCOMPARE(f.pane->selectedOrder().items.at(0).typedQty, 15.0);
        // nan sets the typed quantity to 0.
        f.type(fields.at(0), QStringLiteral("nan"));
        QCOMPARE(f.pane->selectedOrder().items.at(0).typedQty, 0.0);
        f.type(fields.at(0), QStringLiteral("4"));

        // Coming back makes new empty fields, and nothing typed before is sent.
        f.window.tap(f.shown<QWidget>(QStringLiteral("back")));
        f.window.tap(f.shown<QWidget>(QStringLiteral("giveIcon")));
        f.answer("yes");
        QCOMPARE(f.shown<MyTextField>(QStringLiteral("giveQuantity"))->text(), QString());
        QCOMPARE(f.pane->selectedOrder().items.at(0).typedQty, 0.0);
        f.api.replace("POST", QStringLiteral("invoice"), FakeResponse::failure(QStringLiteral("Татгалзлаа")));
        f.window.tap(f.shown<QWidget>(QStringLiteral("save")));
        QTRY_COMPARE(f.api.count(QStringLiteral("invoice")), 1);
        // With nothing typed, the failed invoice carries no items and the page stays on give.
        QCOMPARE(f.lastBody(QStringLiteral("invoice")), QByteArray(R"({"requestOrderId":"ro-2","type":10,"note":"","items":[]})"));
        QTRY_COMPARE(f.window.find<MyText>(QStringLiteral("message"))->text(), QStringLiteral("Татгалзлаа"));
        QCOMPARE(f.pane->page(), int(RequestOrderWidget::give));
        f.closeDialogs();

        f.api.replace("POST", QStringLiteral("invoice"), FakeResponse::envelope());
        f.type(f.shown<MyTextField>(QStringLiteral("giveQuantity")), QStringLiteral("3"));
        f.window.tap(f.shown<QWidget>(QStringLiteral("save")));
        QTRY_COMPARE(f.api.count(QStringLiteral("invoice")), 2);
        // With 3 typed, the invoice sends the one line with its measure type and price.
        QCOMPARE(f.lastBody(QStringLiteral("invoice")),
            QByteArray(R"({"requestOrderId":"ro-2","type":10,"note":"","items":[{"materialItemId":"mi-06","measureType":0,"qty":3.0,"price":18000.0}]})"));
        QTRY_COMPARE(f.note(), QStringLiteral("Амжилттай хадгаллаа"));
        QTRY_COMPARE(f.pane->page(), int(RequestOrderWidget::orders));
        // Success returns to the list and reloads it.
        QTRY_COMPARE(f.api.count(QStringLiteral("requestOrders")), 2);
    }

    void receiving()
    {
        OrdersFixture f;
        f.loaded();
        f.pane->openOrder(0);
        // Order 0 has nothing to give, only something to receive.
        QVERIFY(!f.shown<QWidget>(QStringLiteral("giveIcon")));
        f.window.tap(f.shown<QWidget>(QStringLiteral("receiveIcon")));
        QCOMPARE(f.note(), QStringLiteral("Захиалгын ОРЛОГО бүртгэх үү?"));
        f.answer("yes");
        QCOMPARE(f.pane->page(), int(RequestOrderWidget::receive));
        QList<MyTextField*> quantities = f.pane->findChildren<MyTextField*>(QStringLiteral("receivedQuantity"));
        QCOMPARE(quantities.size(), 2);
        // The receive field refuses the comma with the warning.
        f.type(quantities.at(0), QStringLiteral("1,5"));
        QTRY_COMPARE(f.note(), QStringLiteral("Зөвхөн тоон утга оруулна уу!"));
        f.closeDialogs();
        f.type(quantities.at(0), QStringLiteral("14.01"));
        // The total is 14.01 × 2500 = 35025.0 while the second line is still empty.
        QCOMPARE(f.shown<MyText>(QStringLiteral("receiveTotal"))->text(), QStringLiteral("НИЙТ ДҮН: 35025.0"));
        // No warning shows while the field keeps the focus; moving the focus to the next line
        // brings up the too-much warning.
        QCOMPARE(f.window.navigator->overlayCount(), 0);
        quantities.at(1)->editor()->setFocus();
        KitWindow::settle();
        QTRY_COMPARE(f.note(), QStringLiteral("Захиалсан тоо хэмжээнээс хэтэрхий их байна."));
        f.closeDialogs();

        // The second line's price button asks before opening a price field.
        f.window.tap(f.pane->findChildren<QWidget*>(QStringLiteral("priceButton")).at(1));
        QCOMPARE(f.note(), QStringLiteral("СҮҮ материалын үнийг засах уу?"));
        f.answer("yes");
        MyTextField* price = f.shown<MyTextField>(QStringLiteral("price"));
        QVERIFY(price);
        // The price shows with a group separator.
        QCOMPARE(price->text(), QStringLiteral("3,200"));
        QTest::keyClick(price->editor(), Qt::Key_End);
        // Typing 0 and a point at the end gives 32,000.
        QTest::keyClicks(price->editor(), QStringLiteral("0."));
        QCOMPARE(price->text(), QStringLiteral("32,000"));
        // Typing in the quantity closes the price field and keeps 32000 as the line's price.
        f.type(quantities.at(1), QStringLiteral("6"));
        KitWindow::settle();
        QVERIFY(!f.shown<MyTextField>(QStringLiteral("price")));
        QCOMPARE(f.pane->selectedOrder().items.at(1).price, 32000.0);

        f.window.tap(f.shown<QWidget>(QStringLiteral("save")));
        QTRY_COMPARE(f.api.count(QStringLiteral("invoice")), 1);
        // The invoice sends both lines with their measure types, received quantities and prices.
        QCOMPARE(f.lastBody(QStringLiteral("invoice")),
            QByteArray(R"({"requestOrderId":"ro-1","type":0,"note":"","items":[{"materialItemId":"mi-01","measureType":0,"qty":14.01,"price":2500.0},{"materialItemId":"mi-03","measureType":1,"qty":6.0,"price":32000.0}]})"));
        QTRY_COMPARE(f.pane->page(), int(RequestOrderWidget::orders));
        QTRY_COMPARE(f.api.count(QStringLiteral("requestOrders")), 2);
        QTRY_COMPARE(f.pane->ordersList().size(), 2);
    }

    // Tab and Backtab go from quantity to quantity past the price button.
    void receivingTabsFromQuantityToQuantity()
    {
        OrdersFixture f;
        f.loaded();
        f.pane->openOrder(0);
        f.window.tap(f.shown<QWidget>(QStringLiteral("receiveIcon")));
        f.answer("yes");
        QCOMPARE(f.pane->page(), int(RequestOrderWidget::receive));
        const QList<MyTextField*> quantities = f.allShown<MyTextField>(QStringLiteral("receivedQuantity"));
        QCOMPARE(quantities.size(), 2);
        f.window.tap(quantities.first()->editor());
        KitWindow::typeKeys(QStringLiteral("10"));
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), quantities.last()->editor());
        KitWindow::typeKeys(QStringLiteral("6"));
        // 10 × 2500 + 6 × 3200 = 25000 + 19200 = 44200.0.
        QCOMPARE(f.shown<MyText>(QStringLiteral("receiveTotal"))->text(), QStringLiteral("НИЙТ ДҮН: 44200.0"));
        press(Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), quantities.first()->editor());
        // Neither 10 nor 6 raised a warning overlay.
        QCOMPARE(f.window.navigator->overlayCount(), 0);
    }

    // On the demo backend, giving ЗХ-0002's last line sends the order and
    // receiving every line of ЗХ-0001 receives it; the list shows both.
    void demoMovesTheStatusAsTheBackendDoes()
    {
        OrdersFixture f;
        // Drops the fixture's order replies so the demo serves them; only the list is a GET.
        for (const char* path : { "requestOrders", "requestOrder", "invoice" })
            f.api.drop(path == std::string_view("requestOrders") ? "GET" : "POST", QString::fromLatin1(path));
        DemoRequestOrders demo(f.api, madeAt);
        f.loaded();
        const auto rowOf = [&](int index) {
            return f.pane->findChild<QWidget*>(QStringLiteral("orders"))->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).at(index);
        };
        // Each save waits for the success note, closes it, then waits for the list and for the
        // navigator to stop moving.
        const auto save = [&] {
            f.window.tap(f.shown<QWidget>(QStringLiteral("save")));
            QTRY_COMPARE(f.note(), QStringLiteral("Амжилттай хадгаллаа"));
            f.closeDialogs();
            QTRY_COMPARE(f.pane->page(), int(RequestOrderWidget::orders));
            KitWindow::awaitStill(f.window.navigator.get());
        };
        f.window.tap(rowOf(1));
        f.window.tap(f.shown<QWidget>(QStringLiteral("giveIcon")));
        f.answer("yes");
        f.type(f.shown<MyTextField>(QStringLiteral("giveQuantity")), QStringLiteral("4"));
        save();
        QTRY_COMPARE(rowTexts(f.pane, QStringLiteral("orders")),
            QStringList({ "ЗХ-0001 Нийт: 2|2024.03.09 14:00:00|requested", "ЗХ-0002 Нийт: 2|2024.03.08 14:00:00|sent" }));

        f.window.tap(rowOf(0));
        f.window.tap(f.shown<QWidget>(QStringLiteral("receiveIcon")));
        f.answer("yes");
        const QList<MyTextField*> quantities = f.pane->findChildren<MyTextField*>(QStringLiteral("receivedQuantity"));
        QCOMPARE(quantities.size(), 2);
        f.type(quantities.at(0), QStringLiteral("10"));
        f.type(quantities.at(1), QStringLiteral("6"));
        save();
        QTRY_COMPARE(rowTexts(f.pane, QStringLiteral("orders")),
            QStringList({ "ЗХ-0001 Нийт: 2|2024.03.09 14:00:00|received", "ЗХ-0002 Нийт: 2|2024.03.08 14:00:00|sent" }));
        // Checks the final screen for faults and prints the report when any are found.
        const ScreenCheck shown(f.window.navigator.get());
        QVERIFY2(shown.faults().isEmpty(), qPrintable(shown.report()));
    }

    // On the demo backend a new order's lines carry the names and units of
    // the materials picked; a material the branch does not have is refused.
    void demoNamesNewLinesByTheirMaterials()
    {
        OrdersFixture f;
        f.api.drop("GET", QStringLiteral("requestOrders"));
        f.api.drop("POST", QStringLiteral("requestOrder"));
        f.api.drop("POST", QStringLiteral("invoice"));
        // All four endpoints are now answered by DemoBackOffice and DemoRequestOrders.
        f.api.drop("GET", QStringLiteral("branch/material/items"));
        DemoBackOffice backOffice(f.api);
        DemoRequestOrders demo(f.api, madeAt);
        f.loaded();
        f.window.tap(f.pane->findChild<SettingsRightSideListTile*>());
        f.window.tap(f.shown<QWidget>(QStringLiteral("pickMaterials")));
        QTRY_COMPARE(f.pane->page(), int(RequestOrderWidget::items));
        f.window.tap(f.shown<ToggleSwitch>(QStringLiteral("autoSelect")));
        f.window.tap(f.shown<QWidget>(QStringLiteral("back")));
        f.window.tap(f.shown<ToggleSwitch>(QStringLiteral("autoQuantity")));
        f.answer("yes");
        f.window.tap(f.shown<MyIconButton>(QStringLiteral("saveOrder")));
        // Auto-select and auto-quantity build the order from the demo's own materials.
        QTRY_COMPARE(f.note(), QStringLiteral("Захиалга амжилттай хийгдлээ"));
        f.closeDialogs();

        // The demo dates the order by the machine's day, past the page's fixed week.
        const QDate today = QDate::currentDate();
        const MyResult listed = QCoro::waitFor(
            RequestOrder::requestItems(today.toString(Qt::ISODate), today.addDays(1).toString(Qt::ISODate), QString()));
        const std::optional<QList<RequestOrder>> orders = listed.dataToRequestOrders();
        QVERIFY(orders);
        QCOMPARE(orders->size(), 1);
        QCOMPARE(orders->first().code, QStringLiteral("ЗХ-0003"));
        QStringList lines;
        for (const RequestOrderItem& line : orders->first().items)
            lines << QStringLiteral("%1|%2|%3").arg(line.name(), QString::fromLatin1(measureKey(line.measure))).arg(*line.requestQty);
        QCOMPARE(lines,
            QStringList({ "Гурил 1-р зэрэг|measure_gr|13", "Сүү|measure_ml|4", "Өндөг|measure_un|3", "Тахианы мах|measure_kg|5" }));

        BranchMaterialItem unknown;
        unknown.materialItemId = QStringLiteral("mi-99");
        unknown.qty = 2;
        // mi-99 is not among the demo's materials, so status is false and the message is set.
        const MyResult refused = QCoro::waitFor(RequestOrder::requestCreate({ unknown }, QString()));
        QVERIFY(!refused.status);
        QCOMPARE(refused.message, QStringLiteral("Материал олдсонгүй"));
    }

    void validation_data()
    {
        QTest::addColumn<double>("requested");
        QTest::addColumn<double>("typed");
        QTest::addColumn<QString>("warning");
        const QString much = QStringLiteral("Захиалсан тоо хэмжээнээс хэтэрхий их байна.");
        const QString little = QStringLiteral("Захиалсан тоо хэмжээнээс хэтэрхий бага байна.");
        // With 10 requested, 6 to 14 pass and values beyond either end warn, so the bounds are 0.6
        // and 1.4 times the request; 0 typed is not checked, and with nothing requested any figure
        // is too much.
        QTest::newRow("upper bound") << 10.0 << 14.0 << QString();
        QTest::newRow("above") << 10.0 << 14.01 << much;
        QTest::newRow("lower bound") << 10.0 << 6.0 << QString();
        QTest::newRow("below") << 10.0 << 5.99 << little;
        QTest::newRow("nothing typed") << 10.0 << 0.0 << QString();
        QTest::newRow("nothing ordered") << 0.0 << 1.0 << much;
    }

    void validation()
    {
        QFETCH(double, requested);
        QFETCH(double, typed);
        QFETCH(QString, warning);
        RequestOrderItem item;
        item.requestQty = requested;
        item.typedQty = typed;
        // A stale text is set first: when no warning applies, setValidate leaves it as it is.
        item.warningText = QStringLiteral("earlier");
        RequestOrderWidget::setValidate(item);
        QCOMPARE(item.warning, !warning.isEmpty());
        QCOMPARE(item.warningText, warning.isEmpty() ? QStringLiteral("earlier") : warning);
    }

    void detailTexts()
    {
        Json orders = DemoRequestOrders::orders(madeAt);
        orders[0]["items"][0]["price"] = 12.5;
        orders[0]["items"][0]["recievedQty"] = 2.0;
        orders[0]["items"][0]["totalPrice"] = 25.0;
        orders[0]["items"][1]["price"] = 100000.0;
        orders[0]["items"][1]["recievedQty"] = 1.0;
        orders[0]["items"][1]["totalPrice"] = 100000.0;
        // Order 1 loses its date, so its row has no date text.
        orders[1].erase("date");
        OrdersFixture f(orders);
        f.loaded();
        QCOMPARE(rowTexts(f.pane, QStringLiteral("orders")).at(1), QStringLiteral("ЗХ-0002 Нийт: 2|requested"));
        f.pane->openOrder(0);
        // Each hint reads price × received = total.
        QCOMPARE(f.pane->hintText(0), QStringLiteral("12.5 x 2.0 = 25.0"));
        QCOMPARE(f.pane->hintText(1), QStringLiteral("100000.0 x 1.0 = 100000.0"));
        // The footer total adds the line totals: 25 + 100000 = 100025.0.
        QCOMPARE(rowTexts(f.pane, QStringLiteral("detailFooter")), QStringList({ "ТӨЛӨВ: REQUESTED", "НИЙТ ДҮН: 100025.0" }));
        // With these received quantities, order 0 shows no receive icon.
        QVERIFY(!f.shown<QWidget>(QStringLiteral("receiveIcon")));
        f.pane->openOrder(1);
        // With nothing priced or received, the hint is 0 and the total 0.0.
        QCOMPARE(f.pane->hintText(0), QStringLiteral("0"));
        QCOMPARE(rowTexts(f.pane, QStringLiteral("detailFooter")), QStringList({ "ТӨЛӨВ: REQUESTED", "НИЙТ ДҮН: 0.0" }));
        QCOMPARE(rowTexts(f.pane, QStringLiteral("detailRows")).first(),
            QStringLiteral("Үхрийн мах|Захиалсан: 4, Олгосон: 0, Хүлээн авсан: 0|0"));
    }
};

KELVARO_TEST(TestRequestOrderWidget)
#include "tst_requestOrderWidget.moc"
