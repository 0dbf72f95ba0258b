/*
 * Exercises the semi-processed intake page through a fake API, with the clock fixed at 2024-03-10
 * 15:20. The tests cover its weekly list and detail view, the quantity field's rule, and the entry
 * form with its technology card, employee lines and save. The Page helper installs replies for the
 * list, the card list, the branch employees and the save, then shows the page. pickCard and
 * addEmployee open a picker, tap a name in it and wait for every overlay to close, while save
 * waits for one POST. The page reports modes 0, 1 and 2, which the tests reach as the list, the
 * form and an entry's detail.
 */
#include "backOffice/dateRangeFilter.h"
#include "backOffice/decimalField.h"
#include "backOffice/employeeDialog.h"
#include "crm/productionFixture.h"
#include "crm/semiProcessedInWidget.h"
#include "fakes/demoProduction.h"
#include "fakes/fixedClock.h"
#include "testRegistry.h"
#include "backOffice/technologyCardDialog.h"

static Json productionList()
{
    // The second entry has only a code and a null date, so the list must still show a tile for an
    // entry with nothing else.
    return Json::array({ Json { { "id", "mt-1" }, { "name", "Банш" }, { "date", "2024-03-05T11:20:00" }, { "code", "HB-0003" },
                             { "qty", 120.0 }, { "technologyCardId", "tc-1" },
                             { "items", Json::array({ Json { { "employeeId", "emp-1" }, { "qty", 70.0 } },
                                            Json { { "employeeId", "emp-2" }, { "qty", 2.5 } } }) } },
        Json { { "code", "HB-0004" }, { "date", nullptr } } });
}

static void typeInto(DecimalField* field, const QString& text)
{
    // QVERIFY here returns only from this helper when the field is null.
    QVERIFY(field);
    field->editor()->setFocus();
    // The editor is cleared first so the field holds exactly the given text; settle then lets the
    // page react to the keys.
    field->editor()->clear();
    QTest::keyClicks(field->editor(), text);
    KitWindow::settle();
}

class TestSemiProcessedIn : public QObject
{
    Q_OBJECT

    struct Page
    {
        FixedClock clock { QDateTime(QDate(2024, 3, 10), QTime(15, 20)) };
        ProductionFixture f;
        SemiProcessedInWidget* page = nullptr;

        Page()
        {
            // All replies are installed before the page is shown, because showing it loads the
            // list.
            f.api.replace("GET", QStringLiteral("makeTechnologies"), FakeResponse::envelope(productionList()));
            f.api.replace("GET", QStringLiteral("technologyCards"), FakeResponse::envelope(DemoProduction::technologyCards()));
            f.api.replace("GET", QStringLiteral("branch/employees"), FakeResponse::envelope(DemoProduction::masterEmployees()));
            f.api.replace("POST", QStringLiteral("makeTechnology"), FakeResponse::envelope());
            page = f.show(new SemiProcessedInWidget);
        }

        void pickCard(const QString& name)
        {
            // The card row opens the card picker, and the name tapped in it becomes the form's
            // card.
            f.window.tap(page->findChild<QWidget*>(QStringLiteral("cardRow")));
            QTRY_VERIFY(f.window.navigator->findChild<TechnologyCardDialog*>());
            f.tapNamed(name);
            QTRY_COMPARE(f.window.navigator->overlayCount(), 0);
        }

        void addEmployee(const QString& name)
        {
            f.window.tap(page->findChild<QWidget*>(QStringLiteral("addEmployee")));
            QTRY_VERIFY(f.window.navigator->findChild<EmployeeDialog*>());
            f.tapNamed(name);
            QTRY_COMPARE(f.window.navigator->overlayCount(), 0);
        }

        void save()
        {
            f.window.tap(page->findChild<QWidget*>(QStringLiteral("save")));
            QTRY_COMPARE(f.api.count(QStringLiteral("makeTechnology")), 1);
        }
    };

private Q_SLOTS:
    void listsTheWeekAndOpensADetail()
    {
        Page p;
        QTRY_COMPARE(p.page->items().size(), 2);
        // With the clock on 2024-03-10, the list asks from seven days back, 2024-03-03, up to the
        // next day, 2024-03-11.
        QCOMPARE(p.f.api.requests(QStringLiteral("makeTechnologies")).first().query, QStringLiteral("start=2024-03-03&end=2024-03-11"));
        // The first tile is skipped. The first entry shows its code and a dotted date; the
        // dateless one shows only its code.
        QTRY_COMPARE(shownTiles(p.page).mid(1), QStringList({ "HB-0003|2024.03.05 11:20:00", "HB-0004" }));
        QCOMPARE(p.page->findChild<MyText*>(QStringLiteral("hint"))->text(),
            QStringLiteral("ОРЛОГЫН ТҮҮХ ХАРАХДАА ЭХЛЭХ, ДУУСАХ ОГНОО СОНГОЖ ХАРНА УУ"));

        // Tile 1 is the first entry. Tapping it opens its detail, mode 2, with a dashed date and
        // one tile per employee line.
        p.f.window.tap(p.page->findChildren<SettingsRightSideListTile*>().at(1));
        QCOMPARE(p.page->mode(), 2);
        QCOMPARE(p.page->findChild<MyText*>(QStringLiteral("date"))->text(), QStringLiteral("2024-03-05 11:20:00"));
        QCOMPARE(shownTiles(p.page), QStringList({ "emp-1|70", "emp-2|2.5" }));
        // A reload in the detail view sends a second request and keeps the same entry shown.
        QCoro::waitFor(p.page->_refresh());
        QCOMPARE(p.f.api.count(QStringLiteral("makeTechnologies")), 2);
        QCOMPARE(p.page->shown().code, QStringLiteral("HB-0003"));
        p.f.window.tap(p.page->findChild<QWidget*>(QStringLiteral("back")));
        QCOMPARE(p.page->mode(), 0);
        // The second entry has no items, so its detail lists nothing.
        p.f.window.tap(p.page->findChildren<SettingsRightSideListTile*>().at(2));
        QCOMPARE(shownTiles(p.page), QStringList());

        // Failed and unreadable loads keep the list.
        p.f.api.replace("GET", QStringLiteral("makeTechnologies"), FakeResponse::failure(QStringLiteral("x")));
        QCoro::waitFor(p.page->_refresh());
        // A code given as a number makes the entry unreadable.
        p.f.api.replace("GET", QStringLiteral("makeTechnologies"), FakeResponse::envelope(Json::array({ Json { { "code", 5 } } })));
        QCoro::waitFor(p.page->_refresh());
        // Neither the failed reload nor the unreadable one replaces the two entries, and no dialog
        // is left on the navigator.
        QCOMPARE(p.page->items().size(), 2);
        QCOMPARE(p.f.window.navigator->overlayCount(), 0);
    }

    void quantityRule_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("qty");
        QTest::addColumn<int>("messages");
        // Each row gives the text typed key by key, the quantity the form keeps and the number of
        // notes shown. A keystroke that leaves the text unreadable as a number shows a note and
        // keeps the last good value. For example, "1,5" accepts 1, then rejects "1," and "1,5",
        // giving two notes and 1.0.
        QTest::newRow("decimal") << "2.5" << 2.5 << 0;
        // The lone minus is rejected once, then "-5" reads as -5.
        QTest::newRow("minus, then 5") << "-5" << -5.0 << 1;
        // The text is rejected at "1e" and then read as 100 once the 2 is typed.
        QTest::newRow("exponent") << "1e2" << 100.0 << 1;
        QTest::newRow("comma") << "1,5" << 1.0 << 2;
        QTest::newRow("letters") << "abc" << 0.0 << 3;
        // Each of the three keys of "nan" is refused, so the quantity stays 0.
        QTest::newRow("nan") << "nan" << 0.0 << 3;
        QTest::newRow("lone minus") << "-" << 0.0 << 1;
    }

    void quantityRule()
    {
        QFETCH(QString, typed);
        QFETCH(double, qty);
        QFETCH(int, messages);
        Page p;
        p.page->openForm();
        KitWindow::settle();
        typeInto(p.page->totalField(), typed);
        // Notes stack up, so the overlay count equals the number of rejected keystrokes.
        QTRY_COMPARE(p.f.window.navigator->overlayCount(), messages);
        if (messages > 0)
            QCOMPARE(p.f.window.find<MyText>(QStringLiteral("note"))->text(), QStringLiteral("Зөвхөн тоон утга оруулна уу!"));
        QCOMPARE(p.page->body().qty, qty);
        // The field keeps exactly what was typed, even when the value was refused.
        QCOMPARE(p.page->totalField()->text(), typed);
    }

    void formSavesWhatWasTyped()
    {
        Page p;
        QTRY_COMPARE(p.page->items().size(), 2);
        p.page->openForm();
        KitWindow::settle();
        // Before a card is chosen, the form offers no save button.
        QVERIFY(!p.page->findChild<QWidget*>(QStringLiteral("save")));
        typeInto(p.page->totalField(), QStringLiteral("7"));
        // Leaving the form and opening it again keeps the typed total.
        p.f.window.tap(p.page->findChild<QWidget*>(QStringLiteral("back")));
        QCOMPARE(p.page->mode(), 0);
        p.page->openForm();
        KitWindow::settle();
        QCOMPARE(p.page->totalField()->text(), QStringLiteral("7"));

        p.pickCard(QStringLiteral("Бууз"));
        QCOMPARE(shownTiles(p.page).first(), QStringLiteral("Бууз|Технологи сонгох"));
        p.addEmployee(QStringLiteral("Болор"));
        p.addEmployee(QStringLiteral("Ганбат"));
        // Picking an employee who is already on the form adds no line, so three picks give two
        // lines; the employee list is fetched only once across all the picks.
        p.addEmployee(QStringLiteral("Болор"));
        QCOMPARE(p.f.api.count(QStringLiteral("branch/employees")), 1);
        QCOMPARE(p.page->lineFields().size(), 2);
        // A value typed into the second line must survive the next employee being added.
        typeInto(p.page->lineFields().at(1), QStringLiteral("4.5"));
        // Called directly, addEmployee returns a task that ends once a name is picked in the
        // dialog.
        QCoro::Task<void> adding = p.page->addEmployee();
        QTRY_VERIFY(p.f.window.navigator->findChild<EmployeeDialog*>());
        p.f.tapNamed(QStringLiteral("Номин"));
        finish(adding);
        QCOMPARE(p.page->lineFields().size(), 3);
        QCOMPARE(p.page->lineFields().at(1)->text(), QStringLiteral("4.5"));
        p.save();
        // The body lists lines in the order they were added, with untyped lines sent as 0.0,
        // beside the card id and the typed total 7.
        QCOMPARE(p.f.body(QStringLiteral("makeTechnology")),
            QStringLiteral(R"({"technologyCardId":"tc-2","qty":7.0,"items":[{"employeeId":"e-2","qty":0.0},{"employeeId":"e-3","qty":4.5},{"employeeId":"e-4","qty":0.0}]})"));
        QTRY_COMPARE(p.f.shownNote(), QStringLiteral("Амжилттай хадгаллаа"));
        QCOMPARE(p.page->mode(), 0);
        // A successful save shows the note, returns to the list and reloads it.
        QTRY_COMPARE(p.f.api.count(QStringLiteral("makeTechnologies")), 2);

        // The card stays; the lines and the total are gone.
        p.page->openForm();
        KitWindow::settle();
        // After saving, the card stays for the next entry, while the total and the lines are
        // cleared.
        QCOMPARE(p.page->card()->id, QStringLiteral("tc-2"));
        QCOMPARE(p.page->totalField()->text(), QString());
        QVERIFY(p.page->lineFields().isEmpty());
    }

    void aNewCardDropsTheLines()
    {
        Page p;
        p.page->openForm();
        KitWindow::settle();
        p.pickCard(QStringLiteral("Банш"));
        p.addEmployee(QStringLiteral("Болор"));
        // Choosing another card clears the lines added for the old one.
        p.pickCard(QStringLiteral("Бууз"));
        QVERIFY(p.page->lineFields().isEmpty());
        QCOMPARE(p.page->body().technologyCardId, QStringLiteral("tc-2"));
        p.save();
        // Saving with no total and no lines still sends a request, with qty 0.0 and empty items.
        QCOMPARE(p.f.body(QStringLiteral("makeTechnology")), QStringLiteral(R"({"technologyCardId":"tc-2","qty":0.0,"items":[]})"));
    }

    void backKeyLeavesThePickers_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("picker");
        QTest::newRow("technology card") << "cardRow" << "TechnologyCardDialog";
        QTest::newRow("employee") << "addEmployee" << "EmployeeDialog";
    }

    // The back key closes the card and employee pickers with nothing, as
    // their close button does: the form keeps its card and its lines, and
    // nothing is sent.
    void backKeyLeavesThePickers()
    {
        QFETCH(QString, opener);
        QFETCH(QString, picker);
        Page p;
        p.page->openForm();
        KitWindow::settle();
        p.pickCard(QStringLiteral("Банш"));
        p.addEmployee(QStringLiteral("Болор"));
        p.f.window.tap(p.page->findChild<QWidget*>(opener));
        p.f.leaveByTheBackKey(picker);
        // The card chosen before and the one line added are unchanged.
        QCOMPARE(p.page->card()->name, QStringLiteral("Банш"));
        QCOMPARE(p.page->lineFields().size(), 1);
    }

    void failuresKeepTheForm()
    {
        Page p;
        p.page->openForm();
        KitWindow::settle();
        // A card list whose id is a number cannot be read, so the picker never opens and the error
        // is shown instead.
        p.f.api.replace("GET", QStringLiteral("technologyCards"), FakeResponse::envelope(Json::array({ Json { { "id", 3 } } })));
        p.f.window.tap(p.page->findChild<QWidget*>(QStringLiteral("cardRow")));
        QTRY_COMPARE(p.f.window.find<MyText>(QStringLiteral("message"))->text(), QStringLiteral("The reply holds data that cannot be read"));
        QVERIFY(!p.f.window.navigator->findChild<TechnologyCardDialog*>());
        p.f.window.tap(p.f.window.find<QWidget>(QStringLiteral("close")));
        QTRY_COMPARE(p.f.window.navigator->overlayCount(), 0);

        p.f.api.replace("GET", QStringLiteral("technologyCards"), FakeResponse::envelope(DemoProduction::technologyCards()));
        p.pickCard(QStringLiteral("Банш"));
        typeInto(p.page->totalField(), QStringLiteral("3"));
        // A failing save shows the server's text as its message.
        p.f.api.replace("POST", QStringLiteral("makeTechnology"), FakeResponse::failure(QStringLiteral("Хадгалж чадсангүй")));
        p.save();
        QTRY_COMPARE(p.f.window.find<MyText>(QStringLiteral("message"))->text(), QStringLiteral("Хадгалж чадсангүй"));
        // After the failed save the form stays open, in mode 1, with its total both shown and held
        // in the body.
        QCOMPARE(p.page->mode(), 1);
        QCOMPARE(p.page->totalField()->text(), QStringLiteral("3"));
        QCOMPARE(p.page->body().qty, 3.0);
    }
};

KELVARO_TEST(TestSemiProcessedIn)
#include "tst_semiProcessedIn.moc"
