/*
 * Tests CrmWidget, the hub whose drawer lists pages by the branch's salaryType and shows the
 * chosen page beside the drawer in a wide window, or under a sliding drawer and scrim in a narrow
 * one. HubFixture starts a TLS fake backend, points apiHost at it, stubs the branch, invoice and
 * employee replies, and pushes a new hub into a KitWindow. Tests then call loaded(), which waits
 * for the single member/branch request. Utils::branch is global and filled by the hub, so it is
 * reset before each test and in the fixture. The remaining tests use the full demo fakes to open
 * every entry, or check swipes, reader access and sign-out.
 */
#include "components/accessibleTree.h"
#include "components/button.h"
#include "components/kitFixture.h"
#include "components/myText.h"
#include "components/mySliverAppBar.h"
#include "components/settingsRightSideListTile.h"
#include "components/settingsSideListTile.h"
#include "core/buildSettings.h"
#include "crm/crmDrawer.h"
#include "crm/crmPages.h"
#include "crm/crmWidget.h"
#include "fakes/demoBackOffice.h"
#include "fakes/demoBranchPages.h"
#include "fakes/demoProduction.h"
#include "fakes/demoRequestOrders.h"
#include "fakes/demoStock.h"
#include "fakes/fakeBackend.h"
#include "fakes/screenCheck.h"
#include "invoice/employeesWidget.h"
#include "models/branch.h"
#include "models/member.h"
#include "myStateful.h"
#include "providers/splashProvider.h"
#include "testRegistry.h"
#include "widgets/bottomBar.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QTest>

// Leaves salaryType out entirely when it is nullopt, so the "no type" row sends a branch without
// the field rather than a null value.
static Json hubBranch(std::optional<int> salaryType)
{
    Json branch { { "id", "b1" }, { "name", "Келваро Төв" }, { "openHour", "08:00:00" }, { "closedHour", "22:00:00" },
        { "pickupOpenHour", "09:00:00" }, { "pickupClosedHour", "21:00:00" } };
    if (salaryType)
        branch["salaryType"] = *salaryType;
    return branch;
}

// The hub in a shown window of the navigator, against the fake backend.
struct HubFixture
{
    FakeBackend api;
    std::unique_ptr<KitWindow> window;
    CrmWidget* hub = nullptr;

    // By default the branch reply carries salaryType 1, the production drawer. Every stub is set
    // before the hub is pushed, because the hub requests its branch as soon as it is shown.
    explicit HubFixture(int width, FakeResponse branchReply = FakeResponse::envelope(hubBranch(1)))
    {
        Utils::branch = Branch {};
        if (!api.listenTls())
            qFatal("no fake backend");
        BuildSettings::instance().apiHost = api.host();
        api.replace("GET", QStringLiteral("member/branch"), std::move(branchReply));
        api.replace("GET", QStringLiteral("invoices"), FakeResponse::envelope(Json::array()));
        api.replace("GET", QStringLiteral("invoice/balance"), FakeResponse::envelope(Json::array()));
        api.replace("GET", QStringLiteral("branch/employees"), FakeResponse::envelope(DemoBranchPages::employees()));
        api.replace("GET", QStringLiteral("branch/employee/salaries"), FakeResponse::envelope(Json::array()));
        window = std::make_unique<KitWindow>(width, 700);
        hub = new CrmWidget;
        QCoro::Task<Navigator::Result> shown = window->navigator->push(hub);
        Q_UNUSED(shown);
        KitWindow::settle();
    }

    // Waits until exactly one branch request has been counted, then settles so that the reply is
    // applied before the test reads the drawer.
    void loaded() const { QTRY_COMPARE(api.count(QStringLiteral("member/branch")), 1); KitWindow::settle(); }

    QStringList entries() const
    {
        QStringList titles;
        for (const SettingsSideListTile* tile : hub->drawer()->findChildren<SettingsSideListTile*>())
            titles << tile->findChild<MyText*>(QStringLiteral("title"))->text();
        return titles;
    }

    QString header() const { return hub->drawer()->findChild<MyText*>(QStringLiteral("header"))->text(); }
    QWidget* entry(const QString& name) const { return hub->drawer()->findChild<QWidget*>(name); }
    void waitForDrawer(double opening) const { QTRY_COMPARE(hub->drawerOpening(), opening); }
};

class TestCrmWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { Utils::branch = Branch {}; }

    void drawerFollowsTheSalaryType_data()
    {
        QTest::addColumn<int>("salaryType");
        QTest::addColumn<QStringList>("entries");
        const QStringList stock { "Захиалга", "Орлого", "Зарлага", "Хорогдол", "Үлдэгдэл", "Тооллого" };
        // Type 0 adds the attendance and sales entries, type 1 adds the two production entries,
        // while type 2 and a missing type share the plain list.
        QTest::newRow("sales and attendance") << 0
            << QStringList { "Ажилчид", "Цаг бүртгэл", "Цаг бүртгэл түүх", "Материалын тохиргоо" } + stock
                + QStringList { "Цэсний тохиргоо", "Борлуулалт", "Борлуулсан бүтээгдэхүүн", "Борлуултын орлого", "VIP захиалга",
                    "Салбарын тохиргоо", "Системээс гарах" };
        QTest::newRow("production") << 1
            << QStringList { "Ажилчид", "Материалын тохиргоо" } + stock
                + QStringList { "Салбарын тохиргоо", "ХББ орлого", "ХББ орлого түүх", "Системээс гарах" };
        const QStringList plain = QStringList { "Ажилчид", "Материалын тохиргоо" } + stock
            + QStringList { "Салбарын тохиргоо", "Системээс гарах" };
        QTest::newRow("another type") << 2 << plain;
        QTest::newRow("no type") << -1 << plain;
    }

    void drawerFollowsTheSalaryType()
    {
        QFETCH(int, salaryType);
        // A salaryType of -1 in the data stands for a reply without the field.
        HubFixture f(1000, FakeResponse::envelope(hubBranch(salaryType < 0 ? std::nullopt : std::optional<int>(salaryType))));
        // Before the reply arrives, the header shows the default title; after it, the header shows
        // the branch name.
        QCOMPARE(f.header(), QStringLiteral("Менежмент"));
        f.loaded();
        QTRY_COMPARE(f.header(), QStringLiteral("Келваро Төв"));
        QTEST(f.entries(), "entries");
    }

    void failedBranchLoadKeepsDrawerAndHeader()
    {
        Utils::branch = Branch {};
        HubFixture f(1000, FakeResponse::failure(QStringLiteral("Салбар олдсонгүй")));
        // The entries are taken before the failed load so the comparison below proves that the
        // failure leaves the drawer as it was. The zero overlay count shows that no dialog was
        // opened.
        const QStringList before = f.entries();
        f.loaded();
        QCOMPARE(f.header(), QStringLiteral("Менежмент"));
        QCOMPARE(f.entries(), before);
        QCOMPARE(f.window->navigator->overlayCount(), 0);
        QCOMPARE(f.api.count(QStringLiteral("member/branch")), 1);
    }

    void branchReplyAfterTheHubIsGoneIsDropped()
    {
        HubFixture f(1000);
        QPointer<CrmWidget> hub = f.hub;
        // The hub is the context object, so the connection ends when the hub is deleted. The
        // lambda deletes the hub as soon as the branch request is seen, before its reply can
        // arrive.
        QObject::connect(&f.api, &FakeBackend::requestSeen, hub, [&](const FakeRequest& r) {
            if (r.path == QLatin1String("member/branch"))
                delete hub.data();
        });
        f.loaded();
        QTRY_VERIFY(!hub);
        // Proves that the late reply sets nothing.
        QTest::qWait(100);
        QVERIFY(!Utils::branch.name);
    }

    void layoutsBesideAndOver_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("wide");
        QTest::addColumn<QRect>("page");
        // 800 is still narrow. At 801 the page starts at x 268 and is 533 wide, so 268 + 533 = 801
        // fills the window beside the 267-wide drawer.
        QTest::newRow("800 is narrow") << 800 << false << QRect(0, 0, 800, 700);
        QTest::newRow("801 is wide") << 801 << true << QRect(268, 0, 533, 700);
    }

    void layoutsBesideAndOver()
    {
        QFETCH(int, width);
        QFETCH(bool, wide);
        HubFixture f(width);
        f.loaded();
        QCOMPARE(f.hub->isTablet(), wide);
        QTEST(f.hub->page()->geometry(), "page");
        auto* bar = f.hub->page()->findChild<MySliverAppBar*>();
        QCOMPARE(bar->menuButton()->isVisible(), !wide);
        QCOMPARE(f.hub->drawer()->isVisible(), wide);
        if (wide) {
            QCOMPARE(f.hub->drawer()->geometry(), QRect(0, 0, 267, 700));
            return;
        }
        // In the narrow layout the menu button opens a 300-wide drawer over the full-width page,
        // with the scrim shown behind it.
        f.window->tap(bar->menuButton());
        f.waitForDrawer(1);
        QCOMPARE(f.hub->drawer()->geometry(), QRect(0, 0, 300, 700));
        QVERIFY(f.hub->findChild<QWidget*>(QStringLiteral("scrim"))->isVisible());
    }

    // Against the demo data, each entry's page fits the narrow window: no
    // layout is wider than the page, no list wider than its view.
    void everyPageTakesTheWindowWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("token");
        // Two widths times two demo managers give four rows, which cover salaryType 0 and 1 as the
        // demo accounts set them.
        for (int width : { 800, 600 })
            for (const char* token : { "demo-M0004", "demo-M0005" })
                QTest::addRow("%d %s", width, token) << width << QString::fromLatin1(token);
    }

    void everyPageTakesTheWindowWidth()
    {
        QFETCH(int, width);
        FakeBackend api;
        QVERIFY(api.listenTls());
        BuildSettings::instance().apiHost = api.host();
        DemoBackend demo(api);
        DemoBackOffice backOffice(api);
        DemoRequestOrders requestOrders(api);
        DemoBranchPages branchPages(api, demo);
        DemoStock stock(api);
        DemoProduction production(api, demo.accounts());
        Utils::branch = Branch {};
        QFETCH(QString, token);
        Utils::token = token;
        KitWindow window(width, 700);
        auto* hub = new CrmWidget;
        QCoro::Task<Navigator::Result> shown = window.navigator->push(hub);
        Q_UNUSED(shown);
        // The loop needs the loaded salaryType, since groups() lists the entries for that type
        // only.
        QTRY_VERIFY(Utils::branch.salaryType.has_value());
        for (const CrmPages::Group& group : CrmPages::groups(Utils::branch.salaryType))
            for (int index : group.entries) {
                // Sign-out is skipped because it asks a question instead of showing a page.
                if (index == CrmPages::signOut)
                    continue;
                const QString name = QString::fromLatin1(CrmPages::table().at(index).className);
                hub->openDrawer();
                QTRY_COMPARE(hub->drawerOpening(), 1.0);
                window.tap(hub->drawer()->findChild<QWidget*>(name));
                QTRY_COMPARE(hub->drawerOpening(), 0.0);
                KitWindow::awaitStill(window.navigator.get());
                // Any overlays that a page opens on load are popped so that the page itself is
                // measured.
                while (window.navigator->overlayCount() > 0) {
                    window.navigator->pop();
                    KitWindow::settle();
                }
                KitWindow::settle();
                QWidget* page = hub->page();
                QCOMPARE(page->objectName(), name);
                QCOMPARE(page->width(), width);
                // The page's minimum width must fit the window; the failure message gives the page
                // name and that width.
                QVERIFY2(page->minimumSizeHint().width() <= width, qPrintable(name + QString::number(page->minimumSizeHint().width())));
                // Only visible areas that scroll vertically and have content are checked; their
                // content must not be wider than the viewport, so nothing scrolls sideways.
                for (const QScrollArea* area : page->findChildren<QScrollArea*>())
                    if (area->isVisible() && area->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff && area->widget())
                        QVERIFY2(area->widget()->width() <= area->viewport()->width(),
                            qPrintable(name + QStringLiteral(": ") + QString::number(area->widget()->width())));
            }
        // This test sets the token itself, so the token and branch are cleared for the tests that
        // follow.
        Utils::token.clear();
        Utils::branch = Branch {};
    }

    // The page is moved, not remade, and keeps what was typed into it.
    void pageLivesAcrossResizesAndRedraws()
    {
        HubFixture f(700);
        f.loaded();
        QPointer<QWidget> page = f.hub->page();
        // The line edit is a child of the page, so its text survives only if the same page object
        // is kept across both resizes.
        auto* typed = new QLineEdit(page);
        typed->setText(QStringLiteral("12"));
        auto* bar = page->findChild<MySliverAppBar*>();
        // Widening to 1200 switches the hub to the tablet layout, where the page's menu button is
        // hidden; narrowing to 600 shows it again.
        f.window->navigator->resize(1200, 700);
        KitWindow::settle();
        QVERIFY(f.hub->isTablet());
        QCOMPARE(f.hub->page(), page.data());
        QVERIFY(bar->menuButton()->isHidden());
        f.window->navigator->resize(600, 700);
        KitWindow::settle();
        QCOMPARE(f.hub->page(), page.data());
        QCOMPARE(typed->text(), QStringLiteral("12"));
        QVERIFY(bar->menuButton()->isVisible());
    }

    void entriesMakeNewPagesButTheShownOneStays()
    {
        HubFixture f(1000);
        f.loaded();
        // The hub opens on the employees page.
        QCOMPARE(f.hub->page()->objectName(), QStringLiteral("EmployeesWidget"));
        QCOMPARE(f.hub->page()->findChild<MySliverAppBar*>()->titleView()->text(), QStringLiteral("Ажилчид"));
        f.window->tap(f.entry(QStringLiteral("BranchInfoWidget")));
        QPointer<QWidget> settings = f.hub->page();
        QCOMPARE(settings->objectName(), QStringLiteral("BranchInfoWidget"));
        QCOMPARE(settings->findChild<MySliverAppBar*>()->titleView()->text(), QStringLiteral("Салбарын мэдээлэл"));
        // Tapping the entry that is already shown keeps the same page object.
        f.window->tap(f.entry(QStringLiteral("BranchInfoWidget")));
        QCOMPARE(f.hub->page(), settings.data());
        // Leaving for another entry destroys the settings page, so the QPointer is null once the
        // invoices page has loaded.
        f.window->tap(f.entry(QStringLiteral("InvoiceInWidget")));
        QTRY_COMPARE(f.api.count(QStringLiteral("invoices")), 1);
        QVERIFY(!settings);
        f.window->tap(f.entry(QStringLiteral("BranchInfoWidget")));
        QVERIFY(f.hub->page() != settings.data());
        // 8 matches the zero-based place of the branch settings title in the salaryType 1 entries:
        // two entries, six stock entries, then that title.
        QCOMPARE(f.hub->selectedIndex(), 8);
        // The hub's own load, then one load of each branch page made.
        QTRY_COMPARE(f.api.count(QStringLiteral("member/branch")), 3);
    }

    void narrowDrawerSlidesByEdgeSwipeAndClosesAfterAnEntry()
    {
        HubFixture f(600);
        f.loaded();
        QVERIFY(!f.hub->drawer()->isVisible());
        QWidget* edge = f.hub->findChild<QWidget*>(QStringLiteral("edgeSwipe"));
        // A press at x 5 and a move to x 60 leave the drawer partly open; the release at x 200
        // lets it finish opening.
        QTest::mousePress(edge, Qt::LeftButton, {}, QPoint(5, 300));
        QTest::mouseMove(edge, QPoint(60, 300));
        QVERIFY(f.hub->drawerOpening() > 0 && f.hub->drawerOpening() < 1);
        QTest::mouseRelease(edge, Qt::LeftButton, {}, QPoint(200, 300));
        f.waitForDrawer(1);
        f.window->tap(f.entry(QStringLiteral("InvoiceOutWidget")));
        f.waitForDrawer(0);
        QCOMPARE(f.hub->page()->objectName(), QStringLiteral("InvoiceOutWidget"));
        QVERIFY(!f.hub->drawer()->isVisible());

        // A short drag to x 40 is released below what opens the drawer, so it falls back closed.
        QTest::mousePress(edge, Qt::LeftButton, {}, QPoint(5, 300));
        QTest::mouseRelease(edge, Qt::LeftButton, {}, QPoint(40, 300));
        f.waitForDrawer(0);
        f.hub->openDrawer();
        f.waitForDrawer(1);
        // A tap on the scrim closes the drawer.
        f.window->tap(f.hub->findChild<QWidget*>(QStringLiteral("scrim")));
        f.waitForDrawer(0);
    }

    // The widths at which the drawer slides in.
    static void addSlideInWidths()
    {
        // Both widths are narrow, as layoutsBesideAndOver shows 800 is.
        QTest::addColumn<int>("width");
        QTest::newRow("600") << 600;
        QTest::newRow("800") << 800;
    }

    void swipeThroughTheWindowOpensTheDrawer_data() { addSlideInWidths(); }

    // A swipe from the left edge as a pointer makes it: press, a move every
    // few pixels and the release, each routed by the window to the widget
    // that took the press. It opens the drawer as the menu button does.
    void swipeThroughTheWindowOpensTheDrawer()
    {
        QFETCH(int, width);
        HubFixture f(width);
        f.loaded();
        QWindow* window = f.window->navigator->windowHandle();
        QVERIFY(window);
        // Window events take window coordinates, so the point 4 px inside the hub's left edge is
        // mapped to the navigator.
        const QPoint start = f.hub->mapTo(f.window->navigator.get(), QPoint(4, 300));
        QTest::mousePress(window, Qt::LeftButton, {}, start);
        // Thirty moves of 6 px reach x 180. Events are processed after each move so that every
        // move is delivered before the next.
        for (int x = 6; x <= 180; x += 6) {
            QTest::mouseMove(window, start + QPoint(x, 0));
            QCoreApplication::processEvents();
        }
        // The drawer must already be more than half open before the release, so the drag itself
        // moves it.
        QVERIFY2(f.hub->drawerOpening() > 0.5, qPrintable(QString::number(f.hub->drawerOpening())));
        QTest::mouseRelease(window, Qt::LeftButton, {}, start + QPoint(180, 0));
        f.waitForDrawer(1);
        KitWindow::awaitStill(f.window->navigator.get());
        QVERIFY(f.hub->findChild<QWidget*>(QStringLiteral("scrim"))->isVisible());
        // ScreenCheck inspects the shown window, and its report lists any faults in the failure
        // message.
        const ScreenCheck shown(f.window->navigator.get());
        QVERIFY2(shown.faults().isEmpty(), qPrintable(shown.report()));
    }

    void slidInDrawerCoversThePageForReaders_data() { addSlideInWidths(); }

    // While the drawer lies slid in over the employees, a reader reaches
    // neither the page nor its rows: a press on a row opens nothing. Once
    // the drawer is closed, the same press opens the employee's salaries.
    void slidInDrawerCoversThePageForReaders()
    {
        QFETCH(int, width);
        HubFixture f(width);
        f.loaded();
        auto* employees = qobject_cast<EmployeesWidget*>(f.hub->page());
        QVERIFY(employees);
        QTRY_VERIFY(!employees->employees().isEmpty());
        KitWindow::settle();
        auto* row = employees->findChild<SettingsRightSideListTile*>();
        QVERIFY(row && row->isVisible());
        f.window->tap(employees->findChild<MySliverAppBar*>()->menuButton());
        f.waitForDrawer(1);
        // With the drawer open, the reader tree holds the drawer's entries but neither the
        // employees page nor its row.
        const AccessibleTree covered(f.window->navigator.get());
        QVERIFY(covered.nodes.contains(f.entry(QStringLiteral("BranchInfoWidget"))));
        QVERIFY(!covered.nodes.contains(employees));
        QVERIFY(!covered.nodes.contains(row));
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(row);
        // The covered row offers no press action, and doing the press anyway sends no salaries
        // request, keeps page 0 and opens nothing.
        QVERIFY(!node->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        KitWindow::settle();
        QCOMPARE(f.api.count(QStringLiteral("branch/employee/salaries")), 0);
        QCOMPARE(employees->page(), 0);
        QCOMPARE(f.window->navigator->overlayCount(), 0);

        f.window->tap(f.hub->findChild<QWidget*>(QStringLiteral("scrim")));
        f.waitForDrawer(0);
        QVERIFY(AccessibleTree(f.window->navigator.get()).nodes.contains(row));
        QVERIFY(accessibleAction(row, QAccessibleActionInterface::pressAction()));
        // Once uncovered, a press on the row moves the employees widget to page 1 and loads that
        // employee's salaries.
        QTRY_COMPARE(employees->page(), 1);
        QCOMPARE(f.api.count(QStringLiteral("branch/employee/salaries")), 1);
        KitWindow::awaitStill(f.window->navigator.get());
    }

    void signOutAsksAndShowsTheCustomerTabs_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("signedOut");
        QTest::newRow("no") << "no" << false;
        QTest::newRow("yes") << "yes" << true;
    }

    void signOutAsksAndShowsTheCustomerTabs()
    {
        QFETCH(QString, answer);
        HubFixture f(600);
        // A manager member is stored and a token set so that the MyStatefulWidget shell, which
        // replaces the fixture's hub, builds its own CrmWidget.
        Json manager { { "id", "m4" }, { "code", "M0004" }, { "name", "Болд" }, { "mail", "" }, { "phone", "95112233" },
            { "phoneConfirmed", true }, { "role", 2 }, { "isEmployee", 1 } };
        QCoro::waitFor(Member::set(*Member::fromJson(manager)));
        Member::setToken(QStringLiteral("t"));
        SplashProvider::instance().isLoading = false;
        auto* shell = new MyStatefulWidget;
        QCoro::Task<Navigator::Result> shown = f.window->navigator->pushReplacement(shell);
        Q_UNUSED(shown);
        KitWindow::settle();
        auto* hub = shell->findChild<CrmWidget*>();
        QVERIFY(hub);
        hub->openDrawer();
        QTRY_COMPARE(hub->drawerOpening(), 1.0);
        f.window->tap(hub->drawer()->findChild<QWidget*>(QStringLiteral("signOut")));
        // Sign-out first opens an alert dialog whose yes button reads the upper-cased logout text,
        // while the drawer stays open.
        QCOMPARE(f.window->navigator->topRoute()->objectName(), QStringLiteral("MyAlertDialog"));
        QCOMPARE(f.window->find<Button>(QStringLiteral("yes"))->title(), Lang::get(QStringLiteral("logout")).toUpper());
        QCOMPARE(hub->drawerOpening(), 1.0);
        f.window->tap(f.window->find<Button>(answer));
        QFETCH(bool, signedOut);
        // A yes answer removes the hub, shows the bottom bar and drops the manager role; a no
        // answer keeps all three.
        QTRY_COMPARE(shell->findChild<CrmWidget*>() == nullptr, signedOut);
        QCOMPARE(shell->findChild<BottomBar*>() != nullptr, signedOut);
        QCOMPARE(Member::getRole() == MemberRole::manager, !signedOut);
        // The stored member is removed so that later tests do not start signed in.
        QCoro::waitFor(Member::remove());
    }
};

KELVARO_TEST(TestCrmWidget)
#include "tst_crmWidget.moc"
