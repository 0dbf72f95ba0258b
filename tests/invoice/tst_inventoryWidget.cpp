/*
 * Tests the stock count pane, InventoryWidget, against a StockFixture whose fake API serves booked
 * balances, count saves and count history. Balance rows are built as JSON by local helpers and
 * loaded through the pane's own refresh. The tests then drive the pane with taps, key clicks and
 * wheel events sent to the scroll view's viewport, and check the pane's fields, gap texts and
 * grouped state together with the requests the fake API recorded. Cases cover typing and refusing
 * quantities, search and category filters, row reuse in a long scrolled count, Tab order, saving
 * and re-saving, counting by piece, opening a saved count from the history dialog and closing the
 * pane mid-request.
 */
#include "backOffice/categoryBlock.h"
#include "backOffice/decimalField.h"
#include "backOffice/stockFrame.h"
#include "components/refreshFrame.h"
#include "invoice/countLineRow.h"
#include "components/mySliverAppBar.h"
#include "components/toggleSwitch.h"
#include "invoice/inventoryWidget.h"
#include "invoice/stockFixture.h"
#include "models/invoiceBalance.h"
#include "testRegistry.h"
#include "backOffice/inventoryDialog.h"

#include <QFloat16>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QTest>
#include <functional>

// One balance row; materialId is the item id with an "m-" prefix, which the expected save body
// relies on.
static Json countBalanceRow(const char* id, const char* name, const char* category, double balance)
{
    return Json { { "materialId", std::string("m-") + id }, { "materialItemId", id }, { "name", name }, { "measure", 0 },
        { "balance", balance }, { "filter", 0 }, { "typeName", "Хуурай" }, { "categoryName", category } };
}

// Three lines in two categories with a positive, a zero and a negative booked balance; with
// nothing typed the gaps are 0 - 10 = -10, 0 - 0 = 0 and 0 - (-2.5) = 2.5, one of each sign.
static Json threeBalances()
{
    return Json::array({ countBalanceRow("a", "Гурил", "Гурил будаа", 10.0), countBalanceRow("b", "Будаа", "Гурил будаа", 0.0),
        countBalanceRow("c", "Сүү", "Сүү", -2.5) });
}

// The exact body of the first save after 12 is typed on the first line. Each gap is qty minus
// balance, so 12 - 10 = 2, 0 - 0 = 0 and 0 - (-2.5) = 2.5. Empty ids mark a new count, and all
// three lines are sent in booked order.
static const char* const firstSaveBody =
    R"({"id":"","items":[{"id":"","materialId":"m-a","materialItemId":"a","balance":10.0,"qty":12.0,"gap":2.0},)"
    R"({"id":"","materialId":"m-b","materialItemId":"b","balance":0.0,"qty":0.0,"gap":0.0},)"
    R"({"id":"","materialId":"m-c","materialItemId":"c","balance":-2.5,"qty":0.0,"gap":2.5}]})";

// Counts the layout requests of every widget while it lives.
struct LayoutRequests : QObject
{
    int count = 0;
    // The filter is installed on the application object, so it sees the events of every object; it
    // is taken off again when this object is destroyed.
    LayoutRequests() { QCoreApplication::instance()->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Adds one for each LayoutRequest and returns false, so every event still reaches its
        // target unchanged.
        count += event->type() == QEvent::LayoutRequest;
        return false;
    }
};

// A long count of one group: "Материал 0" to "Материал n-1", booked 1 each.
static Json longBalances(int lines)
{
    // All lines share one category and form a single block; since the ids are the indexes,
    // searching for "299" matches only the last line's name.
    Json rows = Json::array();
    for (int i = 0; i < lines; ++i) {
        const std::string id = std::to_string(i);
        rows.push_back(countBalanceRow(id.c_str(), ("Материал " + id).c_str(), "Гурил будаа", 1.0));
    }
    return rows;
}

// Turns the wheel over the pane's scroll view, a notch at a time, until
// done holds; false when the view stops first.
static bool wheelUntil(InventoryWidget* pane, int notch, const std::function<bool()>& done)
{
    // The scroll area sits inside the refresh frame of the pane's StockFrame; its vertical bar
    // value shows whether a notch moved anything.
    QScrollArea* scroll = pane->findChild<StockFrame*>()->refreshFrame()->scrollArea();
    QWidget* viewport = scroll->viewport();
    // The wheel is aimed at the viewport's centre, in viewport coordinates.
    const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
    // At most 400 notches are sent, so a done that never holds cannot loop forever.
    for (int step = 0; step < 400 && !done(); ++step) {
        const int before = scroll->verticalScrollBar()->value();
        QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, notch), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(viewport, &wheel);
        KitWindow::settle();
        // An unchanged bar value means the view has reached its end; the result is then whatever
        // done says, so reaching the end and done at the same notch still returns true.
        if (scroll->verticalScrollBar()->value() == before)
            return done();
    }
    return done();
}

class TestInventoryWidget : public QObject
{
    Q_OBJECT

    static InventoryWidget* showPane(StockFixture& f)
    {
        auto* pane = f.show(new InventoryWidget);
        // Waits until the first load has produced at least one line; qFatal stops the run, because
        // every later step reads those lines.
        if (!QTest::qWaitFor([pane] { return pane->current().items && !pane->current().items->isEmpty(); }))
            qFatal("the count did not load");
        return pane;
    }

private Q_SLOTS:
    void linesFromBalances()
    {
        // Parses the three JSON rows through the result type and converts them to count lines; a
        // fresh line carries the booked balance and category with no id and a zero quantity.
        const QList<InvoiceBalance> rows = *MyResult::success(threeBalances()).dataToInvoiceBalances();
        const QList<InventoryItem> lines = InvoiceBalance::toInventoryItems(rows);
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.first().id, QString());
        QCOMPARE(lines.first().materialId, QStringLiteral("m-a"));
        QCOMPARE(lines.first().categoryName, QStringLiteral("Гурил будаа"));
        QCOMPARE(lines.first().balance, 10.0);
        QCOMPARE(lines.first().qty, 0.0);
    }

    void newCountShowsGapsOfEachSign()
    {
        StockFixture f;
        f.api.replace("GET", QStringLiteral("invoice/balance"), FakeResponse::envelope(threeBalances()));
        auto* pane = showPane(f);
        // A new count first asks for balances with filter=0, the not-by-piece setting.
        QCOMPARE(f.api.requests(QStringLiteral("invoice/balance")).first().query, QStringLiteral("filter=0"));
        QTRY_COMPARE(f.api.count(QStringLiteral("member/branch")), 1);
        // Two category blocks, since two of the three rows share one category.
        QCOMPARE(pane->findChildren<CategoryBlock*>().size(), 2);
        QCOMPARE(pane->countField(0)->text(), QString());
        const QStringList gaps { "-10", "0", "2.5" };
        // gapColor is keyed by the gap's value, so -1, 0 and 1 stand for the negative, zero and
        // positive colours checked on each line.
        const QList<QColor> colours { InventoryWidget::gapColor(-1), InventoryWidget::gapColor(0), InventoryWidget::gapColor(1) };
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(pane->gapText(i)->text(), gaps.at(i));
            QCOMPARE(pane->gapText(i)->style().color, colours.at(i));
        }
        QCOMPARE(InventoryWidget::gapColor(0), QColor::fromRgba(0xFF667B7E));
        QCOMPARE(InventoryWidget::gapColor(2), QColor::fromRgba(0xFF23995F));
        // On a new count the by-piece switch is shown and the new-count button is hidden; after a
        // save the two swap.
        QVERIFY(pane->findChild<QWidget*>(QStringLiteral("byPiece"))->isVisibleTo(pane));
        QVERIFY(!pane->findChild<QWidget*>(QStringLiteral("newCount"))->isVisibleTo(pane));
    }

    // Typed key by key; "shown" is the field's text after the last key, the
    // stored quantity again after a refused one; "left" is the text once
    // another field takes the focus.
    void typingSetsTheQuantity_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("qty");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("gap");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("left");
        // The first line is booked at 10, so the gap is quantity minus 10: 12 gives 2, 8 gives -2
        // and 10 gives 0.
        QTest::newRow("more found") << "12" << 12.0 << "12" << "2" << false << "12";
        QTest::newRow("less found") << "8" << 8.0 << "8" << "-2" << false << "8";
        QTest::newRow("as booked") << "10" << 10.0 << "10" << "0" << false << "10";
        QTest::newRow("a point after a number") << "1." << 1.0 << "1." << "-9" << false << "1";
        QTest::newRow("a decimal") << "1.5" << 1.5 << "1.5" << "-8.5" << false << "1.5";
        // A lone point or minus is kept as text but stores 0 and is emptied when the focus leaves;
        // a leading point stores 0.5 and is shown as 0.5 once left.
        QTest::newRow("a lone point") << "." << 0.0 << "." << "-10" << false << "";
        QTest::newRow("a point first") << ".5" << 0.5 << ".5" << "-9.5" << false << "0.5";
        QTest::newRow("a lone minus") << "-" << 0.0 << "-" << "-10" << false << "";
        // A refused key brings back the stored quantity: "-5" keeps the 0 set by the minus, "1,5"
        // keeps the 1 before the comma, and letters, nan and inf keep the 3 stored before
        // clearing, a gap of 3 - 10 = -7.
        QTest::newRow("a negative number") << "-5" << 0.0 << "" << "-10" << true << "";
        QTest::newRow("a comma") << "1,5" << 1.0 << "1" << "-9" << true << "1";
        QTest::newRow("letters") << "abc" << 3.0 << "3" << "-7" << true << "3";
        QTest::newRow("nan") << "nan" << 3.0 << "3" << "-7" << true << "3";
        QTest::newRow("inf") << "inf" << 3.0 << "3" << "-7" << true << "3";
    }

    void typingSetsTheQuantity()
    {
        QFETCH(QString, typed);
        StockFixture f;
        f.api.replace("GET", QStringLiteral("invoice/balance"), FakeResponse::envelope(threeBalances()));
        auto* pane = showPane(f);
        // Stores 3 first so that a refused key has a known quantity to restore; clear empties only
        // the text, since the refused rows still find 3 stored.
        StockFixture::type(pane->countField(0)->editor(), QStringLiteral("3"));
        QCOMPARE(pane->current().items->first().qty, 3.0);
        pane->countField(0)->editor()->clear();
        // Each key goes where the focus is, as a keyboard's does.
        for (const QChar key : typed) {
            QTest::keyClick(QApplication::focusWidget(), key.toLatin1());
            // Settling after each key lets the pane handle one key before the next arrives.
            KitWindow::settle();
        }
        QTEST(pane->current().items->first().qty, "qty");
        QTEST(pane->countField(0)->text(), "shown");
        QTEST(pane->gapText(0)->text(), "gap");
        QFETCH(bool, refused);
        // The refusal message appears only in the refused rows; otherwise no message is shown at
        // all.
        QCOMPARE(f.shownMessage(), refused ? QStringLiteral("Зөвхөн тоон утга оруулна уу!") : QString());
        f.closeDialogs();
        // Tapping the second line's field takes the focus away, which is when a lone point or
        // minus is emptied and ".5" becomes "0.5"; the stored quantity does not change.
        f.window.tap(pane->countField(1)->editor());
        KitWindow::settle();
        QVERIFY(pane->countField(1)->editor()->hasFocus());
        QTEST(pane->countField(0)->text(), "left");
        QTEST(pane->current().items->first().qty, "qty");
    }

    void searchAndCategoryNarrowTheRows()
    {
        StockFixture f;
        f.api.replace("GET", QStringLiteral("invoice/balance"), FakeResponse::envelope(threeBalances()));
        auto* pane = showPane(f);
        auto* search = pane->findChild<MyTextField*>(QStringLiteral("search"));
        // The typed text matches one line's name, leaving one group with one line; one more letter
        // matches nothing and removes every block.
        StockFixture::typeText(search->editor(), QStringLiteral("бу"));
        KitWindow::settle();
        QCOMPARE(pane->grouped().size(), 1);
        QCOMPARE(pane->grouped().first().items.size(), 1);
        QTest::keyClicks(search->editor(), QStringLiteral("x"));
        KitWindow::settle();
        QCOMPARE(pane->findChildren<CategoryBlock*>().size(), 0);
        // types() still lists every category after its leading entry, so the category choices do
        // not shrink with the search.
        QCOMPARE(pane->types(), QStringList({ "Бүгд", "Гурил будаа", "Сүү" }));
        // Clearing empties the search and leaves the focus in its editor, ready for new text.
        f.window.tap(pane->findChild<QWidget*>(QStringLiteral("clearSearch")));
        QCOMPARE(pane->searchText(), QString());
        QVERIFY(search->editor()->hasFocus());
        // Choosing a category shows only its block, whose footer counts its one line.
        pane->chooseCategory(QStringLiteral("Сүү"));
        KitWindow::settle();
        QCOMPARE(pane->findChildren<CategoryBlock*>().size(), 1);
        QCOMPARE(pane->findChild<CategoryBlock*>()->findChild<MyText*>(QStringLiteral("footer"))->text(), QStringLiteral("НИЙТ: 1"));
    }

    // The search's clear icon is named in the language shown, after a switch too.
    void clearIsNamedInTheLanguageShown()
    {
        StockFixture f;
        auto* pane = showPane(f);
        verifyNameFollowsLanguage(f.window, pane->findChild<QWidget*>(QStringLiteral("clearSearch")), QStringLiteral("Цэвэрлэх"),
            QStringLiteral("Clear"));
    }

    // A row that a search shows again takes its place in its box; a digit
    // typed lays out nothing, however long the count.
    void rowsTakeTheirPlacesAndKeystrokesMoveNothing()
    {
        StockFixture f;
        f.api.replace("GET", QStringLiteral("invoice/balance"), FakeResponse::envelope(threeBalances()));
        auto* pane = showPane(f);
        // The second line's row is its field's parent; its top within the block is recorded before
        // the search moves it.
        QWidget* second = pane->countField(1)->parentWidget();
        const int secondTop = second->y();
        QVERIFY(secondTop > 0);
        auto* search = pane->findChild<MyTextField*>(QStringLiteral("search"));
        StockFixture::typeText(search->editor(), QStringLiteral("бу"));
        KitWindow::settle();
        // With the search showing only this line, the row moves to the top of its block and the
        // block shrinks to the row's height; clearing the search puts the row back at its old top.
        QCOMPARE(second->y(), 0);
        QCOMPARE(second->parentWidget()->height(), second->height());
        f.window.tap(pane->findChild<QWidget*>(QStringLiteral("clearSearch")));
        KitWindow::settle();
        QCOMPARE(second->y(), secondTop);

        // Counting starts after the pane has settled, so only requests caused by the key are seen:
        // the gap becomes 5 - (-2.5) = 7.5 while no layout request is posted.
        LayoutRequests requests;
        QTest::keyClick(pane->countField(2)->editor(), Qt::Key_5);
        KitWindow::settle();
        QCOMPARE(pane->gapText(2)->text(), QStringLiteral("7.5"));
        QCOMPARE(requests.count, 0);
    }

    // Only the rows in view exist; a row scrolled away and back shows what
    // was typed, and the field with the focus stays while it is out of view.
    void aLongCountMakesTheRowsInViewOnly()
    {
        StockFixture f;
        // 300 lines are far more than fit in the window, so only a part of the rows is ever built.
        f.api.replace("GET", QStringLiteral("invoice/balance"), FakeResponse::envelope(longBalances(300)));
        auto* pane = showPane(f);
        KitWindow::settle();
        // The window is 800 high, a row about 56.
        constexpr int fewRows = 30;
        QVERIFY(pane->findChildren<CountLineRow*>().size() < fewRows);
        // The last line has no field until it is scrolled into view.
        QVERIFY(!pane->countField(299));

        // "1." stays in the first field while that field keeps the focus, so the text is still
        // unformatted when checked after scrolling.
        StockFixture::type(pane->countField(0)->editor(), QStringLiteral("1."));
        // Wheels down with negative notches until the last line's field exists; the focused first
        // field keeps its text and focus while out of view, and the row count stays under the
        // limit.
        QVERIFY(wheelUntil(pane, -120, [pane] { return pane->countField(299) != nullptr; }));
        QVERIFY(pane->countField(0)->editor()->hasFocus());
        QCOMPARE(pane->countField(0)->text(), QStringLiteral("1."));
        QVERIFY(pane->findChildren<CountLineRow*>().size() < fewRows);

        // Typing 4 on the last line, booked 1, gives a gap of 3; the tap moves the focus away from
        // the first field, which then shows "1" with a gap of 1 - 1 = 0 when scrolled back.
        f.window.tap(pane->countField(299)->editor());
        QTest::keyClicks(pane->countField(299)->editor(), QStringLiteral("4"));
        KitWindow::settle();
        QCOMPARE(pane->gapText(299)->text(), QStringLiteral("3"));
        QVERIFY(wheelUntil(pane, 120, [pane] { return pane->countField(0) != nullptr; }));
        QCOMPARE(pane->countField(0)->text(), QStringLiteral("1"));
        QCOMPARE(pane->gapText(0)->text(), QStringLiteral("0"));
        QCOMPARE(pane->countField(299)->text(), QStringLiteral("4"));
        QCOMPARE(pane->current().items->at(299).qty, 4.0);

        // The search for "299" leaves only the last line, still holding 4, at the top of its
        // single block.
        StockFixture::typeText(pane->findChild<MyTextField*>(QStringLiteral("search"))->editor(), QStringLiteral("299"));
        KitWindow::settle();
        QCOMPARE(pane->countField(299)->text(), QStringLiteral("4"));
        QCOMPARE(pane->countField(299)->parentWidget()->y(), 0);
        QCOMPARE(pane->findChild<CategoryBlock*>()->findChild<MyText*>(QStringLiteral("footer"))->text(), QStringLiteral("НИЙТ: 1"));
    }

    // From the first field, Tab goes down the rows as shown, also once a
    // scroll has made and reused them out of order: each count typed key by
    // key after one more Tab is saved on the next line.
    void tabbedCountsAreSavedOnTheirLines_data()
    {
        QTest::addColumn<int>("lines");
        // 0 uses the demo balances; 40 lines are more than one view holds, so the scroll down and
        // back reuses rows out of order before the Tab walk starts.
        QTest::newRow("the demo count") << 0;
        QTest::newRow("rows reused by a scroll") << 40;
    }

    void tabbedCountsAreSavedOnTheirLines()
    {
        QFETCH(int, lines);
        StockFixture f;
        const Json booked = lines > 0 ? longBalances(lines) : DemoBackOffice::balances(false);
        f.api.replace("GET", QStringLiteral("invoice/balance"), FakeResponse::envelope(booked));
        auto* pane = showPane(f);
        KitWindow::settle();
        const int count = int(booked.size());
        const QScrollBar* bar = pane->findChild<StockFrame*>()->refreshFrame()->scrollArea()->verticalScrollBar();
        // Scrolling to the end and then back to the top, before any field is tapped, is what makes
        // the rows get reused.
        QVERIFY(wheelUntil(pane, -120, [pane, count] { return pane->countField(count - 1) != nullptr; }));
        QVERIFY(wheelUntil(pane, 120, [bar] { return bar->value() == 0; }));
        f.window.tap(pane->countField(0)->editor());
        // Line n gets the number n + 1, typed key by key; before each line after the first, Tab
        // moves the focus to the next field.
        for (int line = 0; line < count; ++line) {
            if (line > 0)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            for (const QChar key : QString::number(line + 1))
                QTest::keyClick(QApplication::focusWidget(), key.toLatin1());
            KitWindow::settle();
        }
        f.window.tap(pane->findChild<QWidget*>(QStringLiteral("saveCount")));
        QTRY_COMPARE(f.shownMessage(), QStringLiteral("Тооллого амжилттай хадгаллаа"));
        // Each saved item is compared with the booked line of the same index by materialItemId and
        // quantity, and all mismatches are gathered into one failure message.
        const Json saved = *JsonText::parse(f.api.requests(QStringLiteral("inventory")).first().body);
        QStringList wrong;
        for (int line = 0; line < count; ++line) {
            const Json& item = saved["items"][line];
            if (item["materialItemId"] != booked[line]["materialItemId"] || item["qty"] != Json(double(line + 1)))
                wrong << QStringLiteral("%1 got %2, typed %3").arg(JsonText::toQString(booked[line]["name"].get<std::string>()))
                             .arg(item["qty"].get<double>()).arg(line + 1);
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
        f.closeDialogs();
    }

    void saveSendsEveryLineThenResavesWithIds()
    {
        StockFixture f;
        f.api.replace("GET", QStringLiteral("invoice/balance"), FakeResponse::envelope(threeBalances()));
        auto* pane = showPane(f);
        StockFixture::type(pane->countField(0)->editor(), QStringLiteral("12"));
        // A category filter is chosen before saving to show that the save still sends every line,
        // the hidden ones included, in booked order.
        pane->chooseCategory(QStringLiteral("Сүү"));
        f.window.tap(pane->findChild<QWidget*>(QStringLiteral("saveCount")));
        QTRY_COMPARE(f.shownMessage(), QStringLiteral("Тооллого амжилттай хадгаллаа"));
        QCOMPARE(f.api.requests(QStringLiteral("inventory")).first().body, QByteArray(firstSaveBody));
        f.closeDialogs();
        // After the save the count has an id, the title shows the saved code, and the new-count
        // button replaces the by-piece switch.
        QVERIFY(!pane->current().isNew());
        QCOMPARE(pane->findChild<MySliverAppBar*>()->titleView()->text(), QStringLiteral("Тооллого - ТО-0003"));
        QVERIFY(pane->findChild<QWidget*>(QStringLiteral("newCount"))->isVisibleTo(pane));
        QVERIFY(!pane->findChild<QWidget*>(QStringLiteral("byPiece"))->isVisibleTo(pane));

        // A second save resends the same count, now carrying the ids the first save returned for
        // the count and for each line.
        f.window.tap(pane->findChild<QWidget*>(QStringLiteral("saveCount")));
        QTRY_COMPARE(f.api.count(QStringLiteral("inventory")), 2);
        const Json again = *JsonText::parse(f.api.requests(QStringLiteral("inventory")).last().body);
        QCOMPARE(again["id"], Json("inv-3"));
        QCOMPARE(again["items"][2]["id"], Json("inv-3-3"));
        f.closeDialogs();

        // The balances reply is swapped for the demo set, so starting a new count visibly reloads:
        // seven lines, a new count again and the plain title.
        f.api.replace("GET", QStringLiteral("invoice/balance"), FakeResponse::envelope(DemoBackOffice::balances(false)));
        QTRY_COMPARE(f.window.navigator->overlayCount(), 0);
        f.window.tap(pane->findChild<QWidget*>(QStringLiteral("newCount")));
        QTRY_COMPARE_WITH_TIMEOUT(pane->current().items->size(), 7, 10000);
        QVERIFY(pane->current().isNew());
        QCOMPARE(pane->findChild<MySliverAppBar*>()->titleView()->text(), QStringLiteral("Тооллого"));
    }

    void failedSavesKeepTheCount_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("message");
        QTest::newRow("refused") << "refused" << "Тооллого хадгалагдсангүй";
        QTest::newRow("unreadable") << "unreadable" << "The reply holds data that cannot be read";
    }

    void failedSavesKeepTheCount()
    {
        QFETCH(QString, reply);
        StockFixture f;
        f.api.replace("GET", QStringLiteral("invoice/balance"), FakeResponse::envelope(threeBalances()));
        auto* pane = showPane(f);
        StockFixture::type(pane->countField(1)->editor(), QStringLiteral("4"));
        // The unreadable reply is a demo count with one line's date removed; with either reply the
        // count stays new and keeps the typed 4.
        Json broken = DemoStock::count("x", "X", QDateTime::currentDateTime(), false);
        broken["items"][0].erase("date");
        f.api.replace("POST", QStringLiteral("inventory"), reply == QLatin1String("refused")
                ? FakeResponse::failure(QStringLiteral("Тооллого хадгалагдсангүй")) : FakeResponse::envelope(broken));
        f.window.tap(pane->findChild<QWidget*>(QStringLiteral("saveCount")));
        QFETCH(QString, message);
        QTRY_COMPARE(f.shownMessage(), message);
        QVERIFY(pane->current().isNew());
        QCOMPARE(pane->current().items->at(1).qty, 4.0);
        QCOMPARE(pane->countField(1)->text(), QStringLiteral("4"));
        f.closeDialogs();
    }

    void byPieceReloadsAndDropsTypedQuantities()
    {
        StockFixture f;
        auto* pane = showPane(f);
        // Switching to counting by piece with a quantity typed asks first; after yes, balances are
        // requested with filter=1, the typed quantity is reset to 0 and the label changes.
        StockFixture::type(pane->countField(0)->editor(), QStringLiteral("5"));
        f.window.tap(pane->findChild<ToggleSwitch*>(QStringLiteral("byPiece")));
        f.answer("yes");
        QTRY_COMPARE(f.api.count(QStringLiteral("invoice/balance")), 2);
        QCOMPARE(f.api.requests(QStringLiteral("invoice/balance")).last().query, QStringLiteral("filter=1"));
        QTRY_COMPARE(pane->current().items->first().balance, 25.0);
        QCOMPARE(pane->current().items->first().qty, 0.0);
        QCOMPARE(pane->findChild<MyText*>(QStringLiteral("byPieceText"))->text(), QStringLiteral("Ширхэгээр"));

        // A reply with an unreadable row and then a closed connection both leave the seven loaded
        // lines and no overlay open.
        f.api.replace("GET", QStringLiteral("invoice/balance"), FakeResponse::envelope(Json::array({ Json { { "name", 3 } } })));
        QCoro::waitFor(pane->_refresh());
        QCOMPARE(pane->current().items->size(), 7);
        f.api.replace("GET", QStringLiteral("invoice/balance"), FakeResponse::closed());
        QCoro::waitFor(pane->_refresh());
        QCOMPARE(pane->current().items->size(), 7);
        QCOMPARE(f.window.navigator->overlayCount(), 0);
    }

    // Neither a tap outside nor the back key closes the history; a row opens
    // its count.
    void historyOpensTheChosenCountWhole()
    {
        StockFixture f;
        auto* pane = showPane(f);
        f.window.tap(pane->findChild<QWidget*>(QStringLiteral("history")));
        QTRY_VERIFY(f.window.find<InventoryDialog>(QStringLiteral("InventoryDialog")));
        // The history dialog is looked up by its object name once it has opened.
        auto* dialog = f.window.find<InventoryDialog>(QStringLiteral("InventoryDialog"));
        QTRY_VERIFY(dialog->isVisible());
        QStringList texts;
        for (const MyText* text : dialog->findChildren<MyText*>())
            texts << text->text();
        QVERIFY(texts.contains(QStringLiteral("Тооллогын түүх")));
        // The adjusted-balance text appears exactly once among the dialog's texts.
        QCOMPARE(texts.count(QStringLiteral("Үлдэгдэл тохируулагдсан")), 1);
        // A tap near the window's corner and an Escape key press both leave the dialog on top.
        f.window.tapAt(QPoint(5, 5));
        QTest::keyClick(f.window.navigator->window()->windowHandle(), Qt::Key_Escape);
        KitWindow::settle();
        QCOMPARE(f.window.navigator->topRoute(), dialog);
        // Choosing a row loads that count by its id; a saved count shows its stored quantities and
        // hides the save button.
        f.tapNamed(QStringLiteral("ТО-0001"));
        QTRY_COMPARE(pane->current().id, QStringLiteral("inv-1"));
        QCOMPARE(f.api.requests(QStringLiteral("inventory")).last().query, QStringLiteral("id=inv-1"));
        QCOMPARE(pane->current().items->size(), 7);
        QCOMPARE(pane->countField(0)->text(), QStringLiteral("25500"));
        QCOMPARE(pane->countField(1)->text(), QStringLiteral("13.5"));
        QCOMPARE(pane->gapText(1)->text(), QStringLiteral("1"));
        QVERIFY(!pane->findChild<QWidget*>(QStringLiteral("saveCount"))->isVisibleTo(pane));
        QTRY_COMPARE(f.window.navigator->overlayCount(), 0);

        // When the chosen count fails to load, the message shows and the pane keeps the count it
        // had open before.
        f.api.replace("GET", QStringLiteral("inventory"), FakeResponse::failure(QStringLiteral("Тооллого олдсонгүй")));
        f.window.tap(pane->findChild<QWidget*>(QStringLiteral("history")));
        QTRY_VERIFY(f.window.find<InventoryDialog>(QStringLiteral("InventoryDialog")));
        f.tapNamed(QStringLiteral("ТО-0002"));
        QTRY_COMPARE(f.shownMessage(), QStringLiteral("Тооллого олдсонгүй"));
        QCOMPARE(pane->current().id, QStringLiteral("inv-1"));
        f.closeDialogs();
    }

    void dialogRows()
    {
        KitWindow window;
        // An undated count and a purchased copy with a date: the trailing texts are empty for the
        // first and the formatted date and time for the second.
        Inventory undated;
        undated.code = QStringLiteral("ТО-9");
        Inventory purchased = undated;
        purchased.isPurchased = true;
        purchased.date = QDateTime(QDate(2024, 3, 5), QTime(18, 0));
        QCoro::Task<std::optional<Inventory>> picked = InventoryDialog::pick({ undated, purchased });
        KitWindow::settle();
        auto* dialog = window.find<InventoryDialog>(QStringLiteral("InventoryDialog"));
        QVERIFY(dialog);
        QStringList trailing;
        for (const MyText* text : dialog->findChildren<MyText*>(QStringLiteral("trailing")))
            trailing << text->text();
        QCOMPARE(trailing, QStringList({ QString(), QStringLiteral("2024-03-05 18:00:00") }));
        // Closing without choosing finishes the pick task with an empty optional.
        window.tap(window.find<QWidget>(QStringLiteral("close")));
        QVERIFY(!finish(picked));

        // An empty list opens a dialog whose list holds no text rows.
        QCoro::Task<std::optional<Inventory>> empty = InventoryDialog::pick({});
        KitWindow::settle();
        QCOMPARE(window.find<InventoryDialog>(QStringLiteral("InventoryDialog"))->list()->widget()->findChildren<MyText*>().size(), 0);
        window.tap(window.find<QWidget>(QStringLiteral("close")));
        QVERIFY(!finish(empty));
    }

    void discardedMidRequest()
    {
        StockFixture f;
        // The balances reply is delayed so that the pane can be popped while _refresh is still
        // waiting; finish then runs that task to its end after the pane has left the window.
        FakeResponse late = FakeResponse::envelope(threeBalances());
        late.delayMs = 300;
        f.api.replace("GET", QStringLiteral("invoice/balance"), late);
        auto* pane = f.show(new InventoryWidget);
        QCoro::Task<void> load = pane->_refresh();
        f.window.navigator->pop();
        KitWindow::settle();
        QVERIFY(!f.window.find<InventoryWidget>(QStringLiteral("InventoryWidget")));
        finish(load);
    }
};

KELVARO_TEST(TestInventoryWidget)
#include "tst_inventoryWidget.moc"
