/*
 * Drives the checkout's key-pad dialogs inside a test window, against a fake tax-lookup server and
 * a fake backend. Each test checks what the keys show, when done can be tapped, what the dialog
 * resolves to and which shared checkout values it leaves behind. A test opens a dialog through the
 * window's navigator with open, taps keys with typeKeys and reads the label named "number" with
 * shown. Alerts raised over a dialog are read with alertNote and answered with answerAlert. init
 * sets known prior bill type, customer and table values, so a test can tell whether a dialog
 * overwrote, cleared or kept them; cleanup tears the window down before the fake servers.
 */
#include "components/button.h"
#include "components/dialogButton.h"
#include "components/kitFixture.h"
#include "components/myAlertDialog.h"
#include "components/myText.h"
#include "components/segmentedControl.h"
#include "core/appValues.h"
#include "core/buildSettings.h"
#include "fakes/fakeBackend.h"
#include "fakes/fakeTaxLookup.h"
#include "fakes/fixedClock.h"
#include "models/ebarimtRegiserCheck.h"
#include "models/fixtureJson.h"
#include "platform/platform.h"
#include "testRegistry.h"
#include "components/kitGallery.h"
#include "widgets/cart/conusNumberDialog.h"
#include "widgets/receipt/ebarimtDialog.h"
#include "widgets/receipt/memberSaleNoDialog.h"
#include "widgets/widgetRender.h"

#include "components/loading.h"

using namespace std::chrono_literals;

// Registers FakeResponse as a metatype so it can be a column type for QTest::addColumn and QFETCH
// in the lookup-failure and order-number-failure data tables.
Q_DECLARE_METATYPE(FakeResponse)

// The checkout's key-pad dialogs: e-receipt type with the register-number
// lookup, table cone number and order number.
class TestCheckoutDialogs : public QObject
{
    Q_OBJECT

    std::unique_ptr<KitWindow> window;
    // Fake tax-register server that the e-receipt lookup calls; its request list shows how many
    // lookups were sent and what each one carried.
    std::unique_ptr<FakeTaxLookup> tax;
    // Fake backend listening over TLS; init writes its host into BuildSettings so the order-number
    // dialog's request reaches it.
    std::unique_ptr<FakeBackend> api;
    // A fixed clock that lives from init to cleanup, so code reading the clock sees one time for
    // the whole test.
    std::unique_ptr<FixedClock> clock;

    // Builds Dialog from args and shows it through the navigator, passing false as showDialog's
    // second argument. It settles the window so the dialog is laid out before the test taps it. It
    // returns the dialog together with the task that resolves when the dialog closes; callers keep
    // that task so finish(result) can later read what the dialog gave.
    template <class Dialog, class... Args>
    std::pair<Dialog*, QCoro::Task<Navigator::Result>> open(Args... args)
    {
        auto* dialog = new Dialog(args...);
        QCoro::Task<Navigator::Result> result = window->navigator->showDialog(dialog, false);
        KitWindow::settle();
        return {dialog, std::move(result)};
    }

    // Taps the keys of a space-separated list, "backspace" included.
    static void typeKeys(KeypadDialog* dialog, const QString& keys)
    {
        // SkipEmptyParts drops doubled spaces. Every word except "backspace" goes to tapKey as it
        // stands, so "." and letters reach the dialog, which accepts or ignores them; "1 . 2" taps
        // 1, then ., then 2.
        for (const QString& key : keys.split(u' ', Qt::SkipEmptyParts))
            key == QLatin1String("backspace") ? dialog->backspace() : dialog->tapKey(key);
    }

    static QString shown(const QWidget* dialog)
    {
        // The label named "number" shows either the typed text or the mask. The lookup is
        // dereferenced without a check, so every dialog passed here must have that child.
        return dialog->findChild<MyText*>(QStringLiteral("number"))->text();
    }

    // Waits until an alert over the dialog shows and gives its note.
    QString alertNote()
    {
        // Polls for up to 5000 ms until the top route is an alert. On timeout the sentinel text
        // makes the caller's QCOMPARE fail with a readable value instead of dereferencing a route
        // that is not an alert.
        if (!QTest::qWaitFor([&] { return qobject_cast<MyAlertDialog*>(window->navigator->topRoute()); }, 5000))
            return QStringLiteral("<no alert>");
        MyText* note = window->navigator->topRoute()->findChild<MyText*>(QStringLiteral("note"));
        // An alert without a child named "note" gives an empty string.
        return note ? note->text() : QString();
    }

    void answerAlert(const QString& buttonName = QString())
    {
        QWidget* alert = window->navigator->topRoute();
        // With no name, the first Button under the alert is tapped, which suits alerts with a
        // single answer; a name picks "yes" or "no".
        Button* button = buttonName.isEmpty() ? alert->findChild<Button*>() : alert->findChild<Button*>(buttonName);
        window->tap(button);
    }

private Q_SLOTS:
    // Loads the translation tables once, blocking on the coroutine, so Lang::get in the checks
    // returns the same texts the dialogs show.
    void initTestCase() { Lang::instance().setTables(*QCoro::waitFor(initializeI18n())); }

    void init()
    {
        // Windows gives the e-receipt dialog its fourth segment, as ebarimtForeignOnDesktopsOnly
        // shows; a test that needs another platform sets it itself.
        Platform::set(PlatformKind::windows);
        clock = std::make_unique<FixedClock>();
        tax = std::make_unique<FakeTaxLookup>();
        // Both fake servers must be listening, or the test stops here.
        QVERIFY(tax->start());
        api = std::make_unique<FakeBackend>();
        QVERIFY(api->listenTls());
        // Points the app's API host at this test's fake backend.
        BuildSettings::instance().apiHost = api->host();
        window = std::make_unique<KitWindow>(1000, 900);
        // Prior values: bill type 3, customer number OLD with a saved name, and table 7. The
        // checks compare against these to see which values a dialog overwrote, cleared or left
        // alone.
        Utils::posApiBillType = 3;
        Utils::posApiCustomerNo = QStringLiteral("OLD");
        Utils::posApiCustomerName = QStringLiteral("Өмнөх");
        Utils::tableNo = QStringLiteral("7");
    }

    void cleanup()
    {
        // The window goes first and is settled, so its dialogs are gone before the fake servers
        // they could call.
        window.reset();
        KitWindow::settle();
        api.reset();
        tax.reset();
        clock.reset();
        // Puts back the 30 s lookup timeouts that ebarimtLookupFailureIsNotFound shortens to 300
        // ms.
        EbarimtRegiserCheck::timeouts = {30s, 30s};
    }

    void ebarimtOpensOnCitizen()
    {
        // Opening with a given optional string starts on the citizen segment. That sets bill type
        // 1, clears the customer number but keeps the saved name, enables done, shows no key pad
        // and titles the button "next". Moving to the company segment changes the title to "check"
        // and shows the seven-star mask.
        auto [dialog, result] = open<EbarimtDialog>(std::optional<QString>(QStringLiteral("x")));
        QCOMPARE(Utils::posApiBillType, 1);
        QCOMPARE(Utils::posApiCustomerNo, QString());
        QCOMPARE(Utils::posApiCustomerName, QStringLiteral("Өмнөх"));
        QCOMPARE(dialog->selectedType(), EbarimtType::person);
        QVERIFY(dialog->isDoneEnabled());
        QVERIFY(!dialog->keys());
        QCOMPARE(dialog->doneButton()->title(), Lang::get(QStringLiteral("next")).toUpper());
        dialog->selectSegment(1);
        QCOMPARE(dialog->doneButton()->title(), Lang::get(QStringLiteral("check")).toUpper());
        QCOMPARE(shown(dialog), QStringLiteral("*******"));
    }

    // Readers hear which receipt type is chosen, after a tap too, and not
    // the mask of a number not typed yet; they hear what is typed.
    void ebarimtTellsReadersTheTypeAndNumber()
    {
        auto opened = open<EbarimtDialog>();
        EbarimtDialog* dialog = opened.first;
        const auto checked = [dialog] {
            QList<bool> states;
            // Walks segment indices until segment(i) returns null, so the list length follows the
            // platform's segment count: four on Windows, which init sets.
            for (int i = 0; dialog->segments()->segment(i); ++i) {
                const QAccessible::State state = QAccessible::queryAccessibleInterface(dialog->segments()->segment(i))->state();
                // A segment counts as chosen only when it is both checkable and checked.
                states << (state.checkable && state.checked);
            }
            return states;
        };
        QCOMPARE(checked(), QList<bool>({true, false, false, false}));
        window->tap(dialog->segments()->segment(1));
        QCOMPARE(checked(), QList<bool>({false, true, false, false}));
        QAccessibleInterface* number = QAccessible::queryAccessibleInterface(dialog->findChild<MyText*>(QStringLiteral("number")));
        QCOMPARE(shown(dialog), QStringLiteral("*******"));
        // While the mask shows, the accessible name is empty, so readers do not hear the stars.
        QCOMPARE(number->text(QAccessible::Name), QString());
        // The navigator's accessibility tree reports no faults, both with the mask shown and after
        // typing.
        QCOMPARE(treeFaults(window->navigator.get()), QStringList());
        typeKeys(dialog, QStringLiteral("1 2"));
        QCOMPARE(number->text(QAccessible::Name), QStringLiteral("12"));
        QCOMPARE(treeFaults(window->navigator.get()), QStringList());
    }

    void ebarimtKeys_data()
    {
        // Segment 1 takes seven digits. Segment 2 takes two letters, then eight digits, and its
        // pad shows letters until two have been typed. "number" is the label after the keys,
        // "enabled" is whether done is enabled, and "letters" is whether the letter pad shows.
        QTest::addColumn<int>("segment");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("letters");
        QTest::newRow("dot never goes in") << 1 << "1 . 2" << "12" << false << false;
        QTest::newRow("eighth digit ignored") << 1 << "1 2 3 4 5 6 7 8" << "1234567" << true << false;
        QTest::newRow("company back to the mask") << 1 << "1 2 backspace backspace" << "*******" << false << false;
        // Backspace with nothing typed leaves the mask and does not fail.
        QTest::newRow("backspace on nothing") << 1 << "backspace" << "*******" << false << false;
        QTest::newRow("letters then digits") << 2 << "а в 1" << "АВ1" << false << false;
        QTest::newRow("one letter keeps letters") << 2 << "ө" << "Ө" << false << true;
        // While letters are wanted, a digit changes nothing and the label keeps the ten-star mask.
        QTest::newRow("digit before letters ignored") << 2 << "1" << "**********" << false << true;
        QTest::newRow("eleventh key ignored") << 2 << "а в 1 2 3 4 5 6 7 8 9" << "АВ12345678" << true << false;
        QTest::newRow("back to one letter") << 2 << "а в backspace" << "А" << false << true;
        // Backspace from a complete ten-character entry disables done again and brings the digit
        // pad back, since two letters remain.
        QTest::newRow("complete then backspace") << 2 << "а в 1 2 3 4 5 6 7 8 backspace" << "АВ1234567" << false << false;
    }

    void ebarimtKeys()
    {
        QFETCH(int, segment);
        QFETCH(QString, keys);
        auto [dialog, result] = open<EbarimtDialog>();
        dialog->selectSegment(segment);
        typeKeys(dialog, keys);
        // Settles so that any switch between the letter and digit pads has finished before the
        // checks.
        KitWindow::settle();
        QTEST(shown(dialog), "number");
        QTEST(dialog->isDoneEnabled(), "enabled");
        QFETCH(bool, letters);
        // The pad's key list, width and columns change together: letters use 440 px in 6 columns,
        // digits 300 px in 3.
        QCOMPARE(dialog->keyList(), letters ? EbarimtDialog::letterKeys : KeypadDialog::digitKeys);
        QCOMPARE(dialog->keypadWidth(), letters ? 440 : 300);
        QCOMPARE(dialog->keys()->columns(), letters ? 6 : 3);
    }

    void ebarimtSegmentsKeepTheirNumbers()
    {
        // Each segment keeps its own typed text. The individual segment's two letters survive a
        // round trip through the company segment, which gets its seven digits in between. Bill
        // type follows the selected segment as its index plus one: segment 1 gives 2, segment 2
        // gives 3.
        auto [dialog, result] = open<EbarimtDialog>();
        dialog->selectSegment(2);
        typeKeys(dialog, QStringLiteral("а в"));
        dialog->selectSegment(1);
        QCOMPARE(Utils::posApiBillType, 2);
        typeKeys(dialog, QStringLiteral("1 2 3 4 5 6 7"));
        dialog->selectSegment(2);
        QCOMPARE(Utils::posApiBillType, 3);
        QCOMPARE(shown(dialog), QStringLiteral("АВ"));
        // With two letters already typed, the individual segment shows the digit pad when it is
        // selected again.
        QCOMPARE(dialog->keyList(), KeypadDialog::digitKeys);
        QVERIFY(!dialog->isDoneEnabled());
        dialog->selectSegment(1);
        // Returning to the company segment brings back its complete seven digits, so done is
        // enabled again.
        QVERIFY(dialog->isDoneEnabled());
        QCOMPARE(dialog->segments()->selected(), 1);
    }

    void ebarimtCitizenAfterCompanyIsSuccess()
    {
        // The citizen segment needs no number. Done resolves with "success", sets bill type 1 and
        // no customer number, and sends no tax lookup, even though a company number was typed
        // earlier.
        auto [dialog, result] = open<EbarimtDialog>();
        dialog->selectSegment(1);
        typeKeys(dialog, QStringLiteral("1 2 3 4 5 6 7"));
        dialog->selectSegment(0);
        window->tap(dialog->doneButton());
        QCOMPARE(finish(result), std::optional<QString>(QStringLiteral("success")));
        QCOMPARE(Utils::posApiBillType, 1);
        QCOMPARE(Utils::posApiCustomerNo, QString());
        QCOMPARE(tax->requests().size(), 0);
    }

    void ebarimtCancelKeepsTheLastSegment()
    {
        // Cancel resolves with "cancel" but keeps the bill type of the last chosen segment (2
        // here) and the customer number cleared at opening.
        auto [dialog, result] = open<EbarimtDialog>();
        dialog->selectSegment(1);
        window->tap(dialog->findChild<Button*>(QStringLiteral("cancel")));
        QCOMPARE(finish(result), std::optional<QString>(QStringLiteral("cancel")));
        QCOMPARE(Utils::posApiBillType, 2);
        QCOMPARE(Utils::posApiCustomerNo, QString());
    }

    // The back key closes the dialog, which a tap outside does not, with
    // nothing: neither a choice nor "cancel".
    void ebarimtBackKeyGivesNothing()
    {
        // Uses the dialog's own static open, which resolves to an optional string instead of a
        // navigator result, so the dialog is found as the top route.
        QCoro::Task<std::optional<QString>> result = EbarimtDialog::open();
        KitWindow::settle();
        const QPointer<EbarimtDialog> dialog = qobject_cast<EbarimtDialog*>(window->navigator->topRoute());
        QVERIFY(dialog);
        window->tap(dialog->segments()->segment(1));
        // Escape is sent to the focused window and stands for the back key.
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Escape);
        // The QPointer may already be null if the dialog has been deleted, which also counts as
        // closed.
        QVERIFY(!dialog || !window->navigator->isOpen(dialog));
        QCOMPARE(finish(result), std::optional<QString>());
        QCOMPARE(Utils::posApiBillType, 2);
        QCOMPARE(Utils::posApiCustomerNo, QString());
    }

    void ebarimtForeignOnDesktopsOnly_data()
    {
        // Android shows three segments and Windows four.
        QTest::addColumn<int>("platform");
        QTest::addColumn<int>("segments");
        QTest::newRow("android") << int(PlatformKind::android) << 3;
        QTest::newRow("windows") << int(PlatformKind::windows) << 4;
    }

    void ebarimtForeignOnDesktopsOnly()
    {
        QFETCH(int, platform);
        Platform::set(PlatformKind(platform));
        auto [dialog, result] = open<EbarimtDialog>();
        QFETCH(int, segments);
        // The last index must exist and the next one must not, which pins the exact count.
        QCOMPARE(dialog->segments()->segment(segments - 1) != nullptr, true);
        QVERIFY(!dialog->segments()->segment(segments));
        // On Android there is no segment 3, so bill type stays at the 1 set on opening; on Windows
        // the fourth segment sets 4.
        dialog->selectSegment(3);
        QCOMPARE(Utils::posApiBillType, segments == 4 ? 4 : 1);
    }

    void ebarimtFoundNameIsConfirmed_data()
    {
        // One known register number for each kind, typed as keys, with the number and name the
        // fake lookup answers for it.
        QTest::addColumn<int>("segment");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("regno");
        QTest::addColumn<QString>("name");
        QTest::newRow("company") << 1 << "5 3 1 7 8 7 8" << FakeTaxLookup::demoCompanyNo << FakeTaxLookup::demoCompanyName;
        QTest::newRow("individual") << 2 << "у б 9 9 8 8 7 7 6 6" << FakeTaxLookup::demoIndividualNo << FakeTaxLookup::demoIndividualName;
    }

    void ebarimtFoundNameIsConfirmed()
    {
        QFETCH(int, segment);
        QFETCH(QString, keys);
        QFETCH(QString, regno);
        QFETCH(QString, name);
        // Switches to English so the expected name label built with Lang::get matches the alert's
        // note.
        Lang::instance().setLanguage(QStringLiteral("en"));
        auto [dialog, result] = open<EbarimtDialog>();
        dialog->selectSegment(segment);
        typeKeys(dialog, keys);
        // tapNext starts the lookup. Its task is kept while the alert is answered.
        QCoro::Task<void> next = dialog->tapNext();
        // Expected note: the translated "name" label, a colon and a space, then the found name.
        QCOMPARE(alertNote(), Lang::get(QStringLiteral("name")) + QStringLiteral(": ") + name);
        // Answering "no" keeps the dialog open and writes no customer number.
        answerAlert(QStringLiteral("no"));
        QVERIFY(window->navigator->isOpen(dialog));
        QCOMPARE(Utils::posApiCustomerNo, QString());
        // A second tap on next looks the number up again, so the fake server sees two requests in
        // all.
        QCoro::Task<void> again = dialog->tapNext();
        alertNote();
        answerAlert(QStringLiteral("yes"));
        QCOMPARE(finish(result), std::optional<QString>(QStringLiteral("success")));
        QCOMPARE(Utils::posApiBillType, segment + 1);
        QCOMPARE(Utils::posApiCustomerNo, regno);
        QCOMPARE(Utils::posApiCustomerName, name);
        const QList<FakeRequest> seen = tax->requests();
        QCOMPARE(seen.size(), 2);
        QCOMPARE(seen[0].path, QStringLiteral("rest/merchant/info"));
        QCOMPARE(seen[0].queryValue(QStringLiteral("regno")), regno);
        // The lookup sends the register number as a query value to rest/merchant/info, with
        // neither an Authorization nor a lang header.
        QVERIFY(!seen[0].hasHeader("Authorization"));
        QVERIFY(!seen[0].hasHeader("lang"));
    }

    void ebarimtLookupFailureIsNotFound_data()
    {
        // Each answer here must count as not found: a negative reply, an error status, a body that
        // is not JSON, "found" as text, a missing name, a top-level array, a reply that never
        // comes and a closed connection.
        QTest::addColumn<FakeResponse>("answer");
        QTest::newRow("not registered") << FakeResponse::json(Json {{"found", false}, {"name", ""}});
        QTest::newRow("server error") << FakeResponse::json(Json {{"found", true}, {"name", "Х"}}, 500);
        // A JSON response whose body is then replaced by an HTML fragment.
        FakeResponse page = FakeResponse::json(Json::object());
        page.body = "<html>";
        QTest::newRow("not json") << page;
        QTest::newRow("found as text") << FakeResponse::json(Json {{"found", "true"}, {"name", "Х"}});
        QTest::newRow("no name") << FakeResponse::json(Json {{"found", true}});
        QTest::newRow("a list") << FakeResponse::json(Json::array({true}));
        QTest::newRow("hang") << FakeResponse::hung();
        QTest::newRow("cut") << FakeResponse::closed();
    }

    void ebarimtLookupFailureIsNotFound()
    {
        QFETCH(FakeResponse, answer);
        // Every request to the fake tax server gets this answer.
        tax->answerAll(answer);
        // Short timeouts let the hung case reach the alert well within alertNote's 5 s wait.
        EbarimtRegiserCheck::timeouts = {300ms, 300ms};
        auto [dialog, result] = open<EbarimtDialog>();
        dialog->selectSegment(1);
        typeKeys(dialog, QStringLiteral("1 2 3 4 5 6 7"));
        QCoro::Task<void> next = dialog->tapNext();
        QCOMPARE(alertNote(), Lang::get(QStringLiteral("not_found_vat_payer")));
        answerAlert();
        // The next task ends only after the alert is answered. The dialog then stays on top with
        // its typed number, and the prior customer values are untouched.
        QCoro::waitFor(next);
        QVERIFY(window->navigator->isOpen(dialog));
        QCOMPARE(window->navigator->topRoute(), dialog);
        QCOMPARE(shown(dialog), QStringLiteral("1234567"));
        QCOMPARE(Utils::posApiCustomerNo, QString());
        QCOMPARE(Utils::posApiCustomerName, QStringLiteral("Өмнөх"));
    }

    void conusNumber_data()
    {
        // start and end bound the accepted number inclusively. At most two digits are taken, and
        // the text is kept as typed, so "0 5" is stored as 05. With a reversed range, 10 to 5,
        // even 7 is refused.
        QTest::addColumn<qint64>("start");
        QTest::addColumn<qint64>("end");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("5") << 1ll << 30ll << "5" << "5" << true;
        QTest::newRow("05 as typed") << 1ll << 30ll << "0 5" << "05" << true;
        QTest::newRow("30 is the end") << 1ll << 30ll << "3 0" << "30" << true;
        QTest::newRow("0 below") << 1ll << 30ll << "0" << "0" << false;
        QTest::newRow("31 above") << 1ll << 30ll << "3 1" << "31" << false;
        QTest::newRow("third digit ignored") << 1ll << 30ll << "1 2 3" << "12" << true;
        QTest::newRow("dot ignored") << 1ll << 30ll << ". 4" << "4" << true;
        QTest::newRow("reversed range") << 10ll << 5ll << "7" << "7" << false;
    }

    void conusNumber()
    {
        QFETCH(qint64, start);
        QFETCH(qint64, end);
        QFETCH(QString, keys);
        auto [dialog, result] = open<ConusNumberDialog>(Branch {.conusStartNo = start, .conusEndNo = end});
        typeKeys(dialog, keys);
        QTEST(dialog->numberText(), "number");
        QTEST(shown(dialog), "number");
        QCoro::Task<void> done = dialog->tapDone();
        QFETCH(bool, accepted);
        // An accepted number closes the dialog with "success" and becomes the table number exactly
        // as typed.
        if (accepted) {
            QCOMPARE(finish(result), std::optional<QString>(QStringLiteral("success")));
            QTEST(Utils::tableNo, "number");
            return;
        }
        // A refused number raises an alert, keeps the dialog open with its text, and leaves table
        // 7 from init.
        QCOMPARE(alertNote(), Lang::get(QStringLiteral("number_you_entered_is_incorrect")));
        answerAlert();
        QCoro::waitFor(done);
        QVERIFY(window->navigator->isOpen(dialog));
        QTEST(dialog->numberText(), "number");
        QCOMPARE(Utils::tableNo, QStringLiteral("7"));
    }

    void conusDoneWaitsForADigit()
    {
        auto [dialog, result] = open<ConusNumberDialog>(Branch {.conusStartNo = 1, .conusEndNo = 30});
        // Before any digit the label shows two dots. Readers do not hear them, and done is neither
        // enabled nor tappable.
        QCOMPARE(dialog->numberText(), QStringLiteral("··"));
        QVERIFY(!dialog->isDoneEnabled());
        // The mask is not read.
        QCOMPARE(treeFaults(window->navigator.get()), QStringList());
        QCOMPARE(QAccessible::queryAccessibleInterface(dialog->findChild<MyText*>(QStringLiteral("number")))->text(QAccessible::Name), QString());
        QVERIFY(!dialog->doneButton()->isTappable());
        dialog->tapKey(QStringLiteral("4"));
        QVERIFY(dialog->doneButton()->isTappable());
        // Backspacing the only digit brings the dots back and disables done again.
        dialog->backspace();
        QCOMPARE(shown(dialog), QStringLiteral("··"));
        QVERIFY(!dialog->isDoneEnabled());
        window->tap(dialog->findChild<Button*>(QStringLiteral("cancel")));
        QCOMPARE(finish(result), std::optional<QString>(QStringLiteral("cancel")));
        // Cancel leaves the table number at init's value.
        QCOMPARE(Utils::tableNo, QStringLiteral("7"));
    }

    void orderNumberKeys_data()
    {
        // Done needs exactly seven digits. An eighth is ignored, a dot never enters, and
        // backspacing past empty stays on the seven-star mask.
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("six digits") << "1 2 3 4 5 6" << "123456" << false;
        QTest::newRow("seven digits") << "1 2 3 4 5 6 7" << "1234567" << true;
        QTest::newRow("eighth ignored") << "1 2 3 4 5 6 7 8" << "1234567" << true;
        QTest::newRow("dot ignored") << "1 . 2" << "12" << false;
        QTest::newRow("all backspaced") << "1 2 backspace backspace backspace" << "*******" << false;
    }

    void orderNumberKeys()
    {
        auto [dialog, result] = open<MemberSaleNoDialog>();
        QFETCH(QString, keys);
        typeKeys(dialog, keys);
        QTEST(shown(dialog), "number");
        QTEST(dialog->isDoneEnabled(), "enabled");
    }

    void orderNumberFetchesTheOrder()
    {
        // The GET route answers with the fixture wrapped in the backend's envelope.
        api->replace("GET", "member/sale/get", FakeResponse::envelope(fixtureJson(QStringLiteral("memberSale.json"))));
        QCoro::Task<std::optional<MemberSale>> found = MemberSaleNoDialog::open();
        KitWindow::settle();
        auto* dialog = qobject_cast<MemberSaleNoDialog*>(window->navigator->topRoute());
        QVERIFY(dialog);
        typeKeys(dialog, QStringLiteral("7 0 0 0 1 2 3"));
        window->tap(dialog->doneButton());
        // The dialog resolves with the fixture's sale, and the seven typed digits were sent as the
        // "no" query value.
        const std::optional<MemberSale> sale = finish(found);
        QVERIFY(sale);
        QCOMPARE(sale->id, QStringLiteral("s1"));
        QCOMPARE(api->requests().last().queryValue(QStringLiteral("no")), QStringLiteral("7000123"));
    }

    void orderNumberFailureStaysOpen_data()
    {
        // A failure reply's own message is shown as it stands. An envelope holding only a numeric
        // id cannot be read as a sale and gives the generic message.
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("message");
        QTest::newRow("no such order") << FakeResponse::failure(QStringLiteral("Захиалга олдсонгүй")) << "Захиалга олдсонгүй";
        QTest::newRow("unreadable order") << FakeResponse::envelope(Json {{"id", 5}}) << "The reply holds data that cannot be read";
    }

    void orderNumberFailureStaysOpen()
    {
        QFETCH(FakeResponse, answer);
        api->replace("GET", "member/sale/get", answer);
        auto [dialog, result] = open<MemberSaleNoDialog>();
        typeKeys(dialog, QStringLiteral("7 0 0 0 1 2 3"));
        QCoro::Task<void> done = dialog->tapDone();
        // The done task ends with the dialog still open and its number intact.
        QCoro::waitFor(done);
        QVERIFY(window->navigator->isOpen(dialog));
        QCOMPARE(shown(dialog), QStringLiteral("7000123"));
        // The failure text lands in Loading's message; value_or gives an empty string when no
        // message is set.
        QTEST(Loading::instance().data().message.value_or(QString()), "message");
    }

    void orderNumberCancelGivesNothing()
    {
        // Cancel resolves to an empty optional without sending any backend request.
        QCoro::Task<std::optional<MemberSale>> found = MemberSaleNoDialog::open();
        KitWindow::settle();
        window->tap(window->navigator->topRoute()->findChild<Button*>(QStringLiteral("cancel")));
        QVERIFY(!finish(found));
        QCOMPARE(api->requests().size(), 0);
    }

    // One row per language that the kit gallery renders.
    void renders_data() { addGalleryLanguages(); }

    void renders()
    {
        QFETCH(QString, language);
        Lang::instance().setLanguage(language);
        auto [cone, coneResult] = open<ConusNumberDialog>(Branch {.conusStartNo = 1, .conusEndNo = 50});
        typeKeys(cone, QStringLiteral("1 2"));
        // saveRender draws the dialog at each kiosk width, with two digits typed, so the renders
        // show a partial entry rather than the mask.
        saveRender(cone, QStringLiteral("cone-number-dialog"), kioskWidths);
        auto [order, orderResult] = open<MemberSaleNoDialog>();
        typeKeys(order, QStringLiteral("7 0 0 0"));
        saveRender(order, QStringLiteral("order-number-dialog"), kioskWidths);
        // Restores Mongolian, the language the other tests expect.
        Lang::instance().setLanguage(QStringLiteral("mn"));
    }
};

// Hands the class to the test registry; the moc include after it supplies the Q_OBJECT code for a
// class defined in a .cpp file.
KELVARO_TEST(TestCheckoutDialogs)
#include "tst_checkoutDialogs.moc"
