/*
 * Exercises HomeWidget, its QR table reader and the pick-up branch sheet. RecordingWindowControl,
 * RecordingCodeScanner and RecordingHaptics record the calls made to the window, scanner and
 * haptics. init resets the process-wide state that the home reads and writes, so each test starts
 * on linux with no branch, table or order type. Tiles are tapped by the name homeMenu_ plus an id:
 * 1 starts the restaurant flow and 3 the pick-up flow. A 35-character table code yields a branch
 * id and a table number. The branch is fetched from the branch endpoint before the restaurant menu
 * opens.
 */
#include "fakes/screenCheck.h"
#include "components/accessibleTree.h"
#include "components/button.h"
#include "components/iconView.h"
#include "components/defaultTile.h"
#include "components/kitGallery.h"
#include "components/myText.h"
#include "core/appValues.h"
#include "core/homeMenu.h"
#include "fakes/qrPicture.h"
#include "fakes/recordingCodeScanner.h"
#include "fakes/recordingHaptics.h"
#include "fakes/recordingWindowControl.h"
#include "platform/platform.h"
#include "platform/windowControl.h"
#include "tab1/branchesModal.h"
#include "tab1/homeWidget.h"
#include "tab1/qrReadWidget.h"
#include "testRegistry.h"
#include "widgets/accountFixture.h"

#include <QAccessible>
#include <QDir>
#include <QSignalSpy>

namespace {

// The code and the id the backend must receive for it. The first 32 characters, lower-cased and
// split 8-4-4-4-12 by dashes, form the id. The last three, A7x, form the table number.
const QString tableCode = QStringLiteral("5B2F0C1E9A8D4F3B8C7E6D5A4B3C2D1EA7x");
const QString tableBranchId = QStringLiteral("5b2f0c1e-9a8d-4f3b-8c7e-6d5a4b3c2d1e");

// Builds one branch entry with fixed opening and pick-up hours; pickup sets isPickup, which the
// pick-up sheet filters on.
Json branchJson(const std::string& id, const std::string& name, bool pickup)
{
    return Json { { "id", id }, { "name", name }, { "openHour", "08:00:00" }, { "closedHour", "23:00:00" },
        { "pickupOpenHour", "09:00:00" }, { "pickupClosedHour", "22:00:00" }, { "isPickup", pickup } };
}

}

// The home tab, its QR reader and pick-up sheet against the demo backend.
class TestHome : public QObject
{
    Q_OBJECT

    std::unique_ptr<AccountFixture> f;
    // Made fresh in init; the home's window requests are read back from its calls list.
    std::unique_ptr<RecordingWindowControl> window;

    HomeWidget* showHome()
    {
        auto* home = new HomeWidget;
        QCoro::Task<Navigator::Result> shown = f->navigator()->push(home);
        Q_UNUSED(shown);
        KitWindow::awaitStill(home);
        return home;
    }

    // Lets a test tell a sheet such as LanguageSheet from the home by the top route's objectName.
    QString topName() const { return f->navigator()->topRoute()->objectName(); }

    void tapTile(const char* id)
    {
        f->tap(QStringLiteral("homeMenu_") + QString::fromLatin1(id));
        KitWindow::awaitStill(f->navigator());
    }

    QrReadWidget* openReader()
    {
        tapTile("1");
        // Null when the tile did not lead to a QrReadWidget, as on the desktop.
        return qobject_cast<QrReadWidget*>(f->navigator()->currentPage());
    }

    // The sheet may be a named child of the top route or the route itself. Both are checked, and
    // anything else gives null.
    QWidget* branchesSheet() const
    {
        QWidget* top = f->navigator()->topRoute();
        if (QWidget* sheet = top->findChild<QWidget*>(QStringLiteral("branchesModal")))
            return sheet;
        return top->objectName() == QStringLiteral("branchesModal") ? top : nullptr;
    }

private Q_SLOTS:
    void initTestCase() { Lang::instance().setTables(*QCoro::waitFor(initializeI18n())); }
    void init()
    {
        f = std::make_unique<AccountFixture>();
        window = std::make_unique<RecordingWindowControl>();
        // The platform is global, so each test starts on linux and cleanup puts it back after
        // tests that switch to android.
        Platform::set(PlatformKind::linux);
        HomeMenu::setDatas();
        // Branch, table number and order type are static Utils fields, so clearing them keeps one
        // test's choice from reaching the next.
        Utils::branch = Branch {};
        Utils::tableNo.clear();
        Utils::orderType = OrderType::none;
    }
    void cleanup()
    {
        f.reset();
        window.reset();
        Platform::set(PlatformKind::linux);
    }

    void rendersReadable_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("phone");
        // Two rows per language, one for the desktop and one for the phone.
        for (const QString& language : languages) {
            QTest::addRow("%s-desktop", qPrintable(language)) << language << false;
            QTest::addRow("%s-phone", qPrintable(language)) << language << true;
        }
    }

    // Every text and control is named; the desktop alone has the
    // full-screen button and the version texts. The phone's restaurant tile
    // opens the table reader, camera-less here.
    void rendersReadable()
    {
        QFETCH(QString, language);
        QFETCH(bool, phone);
        Platform::set(phone ? PlatformKind::android : PlatformKind::linux);
        Utils::language = language;
        Lang::instance().setLanguage(language);
        HomeWidget* home = showHome();
        QCOMPARE(home->findChildren<QWidget*>(QStringLiteral("full_screen")).size(), phone ? 0 : 1);
        QVERIFY(home->findChild<QWidget*>(QStringLiteral("vipButton")));
        QVERIFY(home->findChild<QWidget*>(QStringLiteral("homeMenu_1")));
        QVERIFY(home->findChild<QWidget*>(QStringLiteral("homeMenu_3")));
        AccountFixture::render(f->navigator(), QStringLiteral("home-%1").arg(phone ? QStringLiteral("phone") : QStringLiteral("desktop")));
        // On the desktop the restaurant tile opens the menu, not the reader, so only the phone row
        // renders the reader.
        if (!phone)
            return;
        QVERIFY(openReader());
        AccountFixture::render(f->navigator(), QStringLiteral("table-reader"));
    }

    void followsTheLanguage_data()
    {
        QTest::addColumn<bool>("phone");
        QTest::newRow("desktop") << false;
        QTest::newRow("phone") << true;
    }

    // A language chosen in the sheet switches the home at once, its texts
    // and what readers hear, and back again.
    void followsTheLanguage()
    {
        QFETCH(bool, phone);
        Platform::set(phone ? PlatformKind::android : PlatformKind::linux);
        HomeWidget* home = showHome();
        struct Shown
        {
            const char* code;
            QStringList texts;
            const char* fullScreen;
        };
        // Switches to en, then back to mn. After each switch the texts and accessible names must
        // follow without a rebuild of the home.
        const Shown languages[] = {
            { "en", { "Welcome to Kelvaro", "Good food, good mood", "Restaurant menu", "Pick-up" }, "Exit full screen" },
            { "mn", { "Kelvaro-д тавтай морил", "Сайхан хоол, сайхан сэтгэл", "Ресторан меню", "Очиж авах" }, "Бүтэн дэлгэцээс гарах" },
        };
        const auto name = [](QWidget* widget) { return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name); };
        const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/../renders"));
        for (const Shown& language : languages) {
            f->tap(QStringLiteral("LanguageButton"));
            QTRY_COMPARE(topName(), QStringLiteral("LanguageSheet"));
            f->tap(QString::fromLatin1(language.code));
            // Taps near the top-left corner to dismiss the sheet, after which the home must again
            // be the top route.
            f->window->tapAt(QPoint(5, 5));
            KitWindow::awaitStill(home);
            QCOMPARE(f->navigator()->topRoute(), home);
            QCOMPARE(Utils::language, QString::fromLatin1(language.code));
            QCOMPARE(home->findChild<MyText*>(QStringLiteral("welcome_to_kelvaro"))->text(), language.texts[0]);
            QCOMPARE(home->findChild<MyText*>(QStringLiteral("slogan"))->text(), language.texts[1]);
            // The home's accessible name is its welcome text.
            QCOMPARE(name(home), language.texts[0]);
            QCOMPARE(name(home->findChild<QWidget*>(QStringLiteral("homeMenu_1"))), language.texts[2]);
            QCOMPARE(name(home->findChild<QWidget*>(QStringLiteral("homeMenu_3"))), language.texts[3]);
            if (!phone)
                QCOMPARE(name(home->findChild<QWidget*>(QStringLiteral("full_screen"))), QString::fromUtf8(language.fullScreen));
            // Compares a screenshot of the switched home with the render folder, one image per
            // platform.
            ScreenCheck::verify(f->navigator()->window(), folder, QStringLiteral("home-switched-%1").arg(phone ? "phone" : "desktop"));
        }
    }

    // Each press keeps the state it read: leaving full screen sizes and
    // centres the window under a title bar; entering hides the bar.
    void fullScreenToggles()
    {
        HomeWidget* home = showHome();
        // The first press leaves full screen. The calls come in order: off, a 1280x744 size,
        // centring, then the title bar shown.
        home->toggleFullScreen();
        QVERIFY(home->keptFullScreen());
        QCOMPARE(window->calls, QStringList({ "fullScreen off", "size 1280x744", "center", "titleBar shown" }));
        window->calls.clear();
        home->toggleFullScreen();
        QVERIFY(!home->keptFullScreen());
        // Entering hides the title bar before going full screen, the reverse of leaving.
        QCOMPARE(window->calls, QStringList({ "titleBar hidden", "fullScreen on" }));
    }

    // The full-screen button offers what the window can do next, by its icon
    // and its name, after a tap and after the window changes by itself.
    void fullScreenButtonFollowsTheWindow()
    {
        HomeWidget* home = showHome();
        const auto button = [&] { return home->findChild<Button*>(QStringLiteral("full_screen")); };
        const auto spoken = [&] { return QAccessible::queryAccessibleInterface(button())->text(QAccessible::Name); };
        // The button shows leave while the window is full screen and enter otherwise; these are
        // the two icon values it can carry.
        constexpr Icon enter = 0xe5d0;
        constexpr Icon leave = 0xe5d1;
        QCOMPARE(spoken(), QStringLiteral("Бүтэн дэлгэцээс гарах"));
        QCOMPARE(button()->leadingView()->icon(), leave);
        // A tap through the recorder flips both the accessible name and the icon at once.
        f->window->tap(button());
        QCOMPARE(window->calls.first(), QStringLiteral("fullScreen off"));
        QCOMPARE(spoken(), QStringLiteral("Бүтэн дэлгэц"));
        QCOMPARE(button()->leadingView()->icon(), enter);
        // The real window, put in full screen from outside the button.
        window.reset();
        // Attaching the real control to the navigator lets the button follow showFullScreen and
        // showNormal made outside it; attach(nullptr) detaches it at the end.
        WindowControl::instance().attach(f->navigator());
        f->navigator()->showFullScreen();
        // Polled, because the button learns of the window change only after the window processes
        // it.
        QTRY_COMPARE(spoken(), QStringLiteral("Бүтэн дэлгэцээс гарах"));
        QCOMPARE(button()->leadingView()->icon(), leave);
        f->navigator()->showNormal();
        QTRY_COMPARE(spoken(), QStringLiteral("Бүтэн дэлгэц"));
        WindowControl::instance().attach(nullptr);
    }

    // Desktop tiles start a fresh order for the terminal's branch; a
    // pick-up without a branch shows the notice instead of the menu.
    void desktopTilesOpenTheMenu_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("hasBranch");
        QTest::addColumn<int>("orderType");
        QTest::addColumn<QString>("top");
        // Pick-up without a branch still sets the order type but opens no menu; the empty top
        // marks that case.
        QTest::newRow("restaurant") << "1" << true << int(OrderType::restaurant) << "RestaurantMenuWidget";
        QTest::newRow("pickup") << "3" << true << int(OrderType::pickup) << "RestaurantMenuWidget";
        QTest::newRow("pickup without branch") << "3" << false << int(OrderType::pickup) << "";
    }

    void desktopTilesOpenTheMenu()
    {
        QFETCH(QString, id);
        QFETCH(bool, hasBranch);
        QFETCH(int, orderType);
        QFETCH(QString, top);
        if (hasBranch)
            Utils::branch = Branch { .id = QStringLiteral("b1"), .name = QStringLiteral("Төв") };
        // A leftover sale id, which any tile must clear to start a fresh order.
        DataProvider::instance().memberSale.id = QStringLiteral("earlier");
        // The kiosk's screen.
        f->navigator()->resize(1280, 800);
        showHome();
        tapTile(id.toLatin1().constData());
        QCOMPARE(int(Utils::orderType), orderType);
        QVERIFY(DataProvider::instance().memberSale.id.isEmpty());
        if (top.isEmpty()) {
            // One overlay with the branch-not-found notice, while the home stays the current page.
            QCOMPARE(f->navigator()->overlayCount(), 1);
            const QList<MyText*> texts = f->navigator()->topRoute()->findChildren<MyText*>();
            QVERIFY(std::any_of(texts.begin(), texts.end(), [](MyText* t) { return t->text() == QStringLiteral("Салбарын мэдээлэл олдсонгүй!"); }));
            QCOMPARE(f->navigator()->currentPage()->objectName(), QStringLiteral("HomeWidget"));
        } else {
            QCOMPARE(f->navigator()->currentPage()->objectName(), top);
        }
    }

    // The QR road through the real decoder: the id goes to the backend in
    // lower case with dashes, the table code keeps its case.
    void tableQrOpensTheMenu()
    {
        // Android, so the restaurant tile opens the reader.
        Platform::set(PlatformKind::android);
        f->api.replace("GET", QStringLiteral("branch"), FakeResponse::envelope(branchJson("b-table", "Зайсан", true)));
        showHome();
        QrReadWidget* reader = openReader();
        QVERIFY(reader);
        QCOMPARE(Utils::orderType, OrderType::restaurant);
        // The code drawn as a QR picture, saved to the render folder, then fed to the scanner as
        // one camera frame.
        const QImage picture = qrPicture(tableCode, 400, QPoint(40, 40));
        // The phone demo's table: its branch answers every id.
        const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/../renders"));
        folder.mkpath(QStringLiteral("."));
        QVERIFY(picture.save(folder.filePath(QStringLiteral("demo-table-qr.png"))));
        reader->scanner()->frame(picture);
        // One frame is enough: the menu opens once the code is decoded and its branch fetched.
        QTRY_COMPARE(f->navigator()->currentPage()->objectName(), QStringLiteral("RestaurantMenuWidget"));
        const QList<FakeRequest> asked = f->api.requests(QStringLiteral("branch"));
        QCOMPARE(asked.size(), 1);
        // Exactly one branch request, carrying the dashed, lower-case id.
        QCOMPARE(asked.first().queryValue(QStringLiteral("id")), tableBranchId);
        QCOMPARE(Utils::branch.name, QStringLiteral("Зайсан"));
        QCOMPARE(Utils::tableNo, QStringLiteral("A7x"));
    }

    // A branch without a name is an invalid code: branch and table stay.
    void namelessBranchIsInvalid()
    {
        Platform::set(PlatformKind::android);
        Utils::branch = Branch { .id = QStringLiteral("b1"), .name = QStringLiteral("Төв") };
        Utils::tableNo = QStringLiteral("T01");
        f->api.replace("GET", QStringLiteral("branch"), FakeResponse::envelope(branchJson("b-table", "", true)));
        showHome();
        // Calls openTableMenu directly, skipping the scanner.
        QCoro::waitFor(HomeWidget::openTableMenu(tableCode));
        // A nameless branch shows the invalid-code message and leaves the branch and table set
        // above.
        QTRY_COMPARE(AccountFixture::loadingMessage(), Lang::get(QStringLiteral("invalid_QR_code")));
        QCOMPARE(Utils::branch.id, QStringLiteral("b1"));
        QCOMPARE(Utils::tableNo, QStringLiteral("T01"));
        QCOMPARE(f->navigator()->currentPage()->objectName(), QStringLiteral("HomeWidget"));
    }

    // Texts of another length leave the reader open with the status; one of
    // 35 characters closes it with that text.
    void readerChecksTheLength_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("status");
        // 35 characters close the reader; 34 and 36 show the invalid status; empty text keeps it
        // open with no status.
        QTest::newRow("35") << tableCode << true << "";
        QTest::newRow("34") << tableCode.left(34) << false << "invalid_QR_code";
        QTest::newRow("36") << tableCode + u'0' << false << "invalid_QR_code";
        QTest::newRow("empty") << "" << false << "";
    }

    void readerChecksTheLength()
    {
        QFETCH(QString, text);
        QFETCH(bool, closes);
        QFETCH(QString, status);
        auto* scanner = new RecordingCodeScanner;
        auto* reader = new QrReadWidget(scanner);
        QCoro::Task<Navigator::Result> shown = f->navigator()->push(reader);
        KitWindow::settle();
        scanner->feedText(text);
        // The scanner is paused only when the text is accepted.
        QCOMPARE(scanner->calls.contains(QStringLiteral("pause")), closes);
        KitWindow::settle();
        // The push task completes with the text when the reader closes itself. Otherwise it
        // completes with nullopt, and only after the manual pop.
        QCOMPARE(shown.isReady(), closes);
        if (closes) {
            QCOMPARE(QCoro::waitFor(shown), std::optional(text));
        } else {
            QCOMPARE(reader->status(), status.isEmpty() ? QString() : Lang::get(status));
            f->navigator()->pop();
            QCOMPARE(QCoro::waitFor(shown), std::nullopt);
        }
    }

    // Once the page is gone its scanner is closed and reports nothing; the
    // back key leaves the order type at restaurant and nothing else moves.
    void closedReaderDecodesNothing()
    {
        Platform::set(PlatformKind::android);
        showHome();
        QrReadWidget* reader = openReader();
        QVERIFY(reader);
        // A QPointer, so the check below also fails if the scanner was deleted with the page.
        const QPointer<CodeScanner> scanner = reader->scanner();
        QSignalSpy scanned(scanner.data(), &CodeScanner::scanned);
        f->navigator()->pop();
        QVERIFY(scanner && scanner->isClosed());
        // A frame after closing must emit no scanned signal and start no branch request.
        scanner->frame(qrPicture(tableCode));
        KitWindow::settle();
        QCOMPARE(scanned.size(), 0);
        QCOMPARE(f->api.count(QStringLiteral("branch")), 0);
        // The tile's restaurant order type survives going back.
        QCOMPARE(Utils::orderType, OrderType::restaurant);
        QVERIFY(!Utils::branch.id);
        QCOMPARE(f->navigator()->currentPage()->objectName(), QStringLiteral("HomeWidget"));
    }

    // Torch and flip give a selection click and do nothing more without a
    // ready camera.
    void controlsClickWithoutACamera()
    {
        RecordingHaptics haptics;
        auto* reader = new QrReadWidget(new RecordingCodeScanner);
        QCoro::Task<Navigator::Result> shown = f->navigator()->push(reader);
        KitWindow::settle();
        reader->toggleTorch();
        reader->flipCamera();
        // Both controls play a selection click even without a ready camera, and the torch stays
        // off.
        QCOMPARE(haptics.played, QList<Haptics::Kind>({ Haptics::Kind::selectionClick, Haptics::Kind::selectionClick }));
        QVERIFY(!reader->isTorchOn());
        // treeFaults returns the problems found in the navigator's accessible tree; an empty list
        // passes and any entries are printed.
        const QStringList faults = treeFaults(f->navigator());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        f->navigator()->pop();
        QCoro::waitFor(shown);
    }

    // The sheet lists the pick-up branches only; a row opens that branch's
    // menu, a failed fetch opens no sheet.
    void pickupSheet_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::addColumn<int>("pickupRows");
        // p2 is never pick-up, so setting p1 and p3 gives one or two rows. The failed fetch
        // replies with status false and a message.
        QTest::newRow("two of three") << false << 2;
        QTest::newRow("none") << false << 0;
        QTest::newRow("failed fetch") << true << 0;
    }

    void escapeClosesThePickupSheet_data()
    {
        QTest::addColumn<bool>("windowActive");
        QTest::newRow("active window") << true;
        // Another window holds the focus, or none does (a display without
        // a window manager): the key still reaches the sheet's control.
        QTest::newRow("window not active") << false;
    }

    // The pick-up sheet is dismissible: Escape, the desktop's back, closes it.
    void escapeClosesThePickupSheet()
    {
        QFETCH(bool, windowActive);
        Platform::set(PlatformKind::android);
        showHome();
        tapTile("3");
        QTRY_VERIFY(branchesSheet());
        const QPointer<QWidget> sheet(branchesSheet());
        // Focus must already be on the sheet or inside it, so that Escape is delivered to the
        // sheet.
        QWidget* focused = f->navigator()->focusWidget();
        QVERIFY(focused && (focused == sheet || sheet->isAncestorOf(focused)));
        QWidget elsewhere;
        const ShownScreens::Guard checked(&elsewhere);
        // Activating another top-level window first means Escape is sent while the navigator's
        // window is not active.
        if (!windowActive) {
            elsewhere.show();
            elsewhere.activateWindow();
            QTRY_VERIFY(elsewhere.isActiveWindow());
        }
        QTest::keyClick(focused, Qt::Key_Escape);
        KitWindow::settle();
        // The QPointer lets the check pass whether the sheet was deleted or only closed.
        QVERIFY(!sheet || !f->navigator()->isOpen(sheet));
        QCOMPARE(f->navigator()->currentPage()->objectName(), QStringLiteral("HomeWidget"));
    }

    void pickupSheet()
    {
        QFETCH(bool, fails);
        QFETCH(int, pickupRows);
        Platform::set(PlatformKind::android);
        Json branches = Json::array({ branchJson("p1", "Нэг", pickupRows > 0), branchJson("p2", "Хоёр", false),
            branchJson("p3", "Гурав", pickupRows > 1) });
        f->api.replace("GET", QStringLiteral("visibledBranches"),
            fails ? FakeResponse::envelope(nullptr, false, QStringLiteral("Салбар олдсонгүй")) : FakeResponse::envelope(branches));
        showHome();
        tapTile("3");
        QCOMPARE(Utils::orderType, OrderType::pickup);
        if (fails) {
            // The failed reply's message becomes the loading message, and no sheet opens.
            QTRY_COMPARE(AccountFixture::loadingMessage(), QStringLiteral("Салбар олдсонгүй"));
            QVERIFY(!branchesSheet());
            return;
        }
        QTRY_VERIFY(branchesSheet());
        QWidget* sheet = branchesSheet();
        const QList<DefaultTile*> rows = sheet->findChildren<DefaultTile*>();
        QCOMPARE(rows.size(), pickupRows);
        // Even with no rows, the sheet holds at least one text.
        QVERIFY(sheet->findChild<MyText*>());
        if (!pickupRows)
            return;
        const QPointer<QWidget> shown(sheet);
        f->window->tap(rows.first());
        KitWindow::settle();
        // Choosing a row closes the sheet and opens the menu.
        QVERIFY(!shown || !f->navigator()->isOpen(shown));
        QCOMPARE(f->navigator()->currentPage()->objectName(), QStringLiteral("RestaurantMenuWidget"));
        QVERIFY(!Utils::branch.id);
    }

    void sheetShare_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("height");
        QTest::addColumn<double>("share");
        // The share is 56 pixels per row plus 88, over the height. Two rows give (112 + 88) / 800
        // = 0.25, while 30 rows give 1768 / 800, above the 0.95 cap.
        QTest::newRow("two rows") << 2 << 800 << (56.0 * 2 + 88) / 800;
        QTest::newRow("header only") << 0 << 800 << 88.0 / 800;
        QTest::newRow("capped") << 30 << 800 << 0.95;
    }

    void sheetShare()
    {
        QFETCH(int, rows);
        QFETCH(int, height);
        QFETCH(double, share);
        // Compared as doubles, so the function must reach exactly the values computed above.
        QCOMPARE(branchesSheetShare(rows, height), share);
    }
};

KELVARO_TEST(TestHome)
#include "tst_home.moc"
