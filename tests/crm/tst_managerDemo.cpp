/*
 * Drives the whole shell against a fake demo backend while signed in as the manager's device, once
 * for each gallery language. It visits each drawer entry in `tryFirst` at 1280 px wide, then again
 * at 800 px. Each test gets a fresh `DemoSession` and `DemoStack` from `init`, and `startShell`
 * checks the branch the key resolves to. `choose` then opens each entry through the drawer, waits
 * until the entry's own `loaded` predicate holds, saves a PNG to the render folder and runs
 * `ScreenCheck` on the window. A failed check inside a helper only marks the test as failed, so
 * the loop tests `currentTestFailed` after each step and stops there.
 */
#include "components/kitGallery.h"
#include "components/settingsRightSideListTile.h"
#include "crm/crmDrawer.h"
#include "crm/demoSession.h"
#include "crm/renderFolder.h"
#include "crm/semiProcessedInWidget.h"
#include "fakes/demoStack.h"
#include "invoice/invoicePane.h"
#include "requestOrder/requestOrderWidget.h"
#include "testRegistry.h"

#include <QTest>
#include <functional>

namespace {

// A drawer entry the README has the manager try first, and when its page
// has what it loads.
struct TryFirst
{
    // Object name of the drawer entry; `choose` uses it to find the entry's widget and to match
    // the page that opens.
    const char* entry;
    // Gets the current page and tells whether its data has arrived; `QTRY_VERIFY` polls it until
    // it holds or times out.
    std::function<bool(QWidget*)> loaded;
};

const QList<TryFirst>& tryFirst()
{
    // Built once on first use. Each predicate casts the page to the type its entry opens, so it
    // may run only after the page's object name matches the entry, which is the order `choose`
    // keeps.
    static const QList<TryFirst> entries {
        { "InvoiceInWidget", [](QWidget* page) { return !qobject_cast<InvoicePane*>(page)->invoices().isEmpty(); } },
        { "InvoiceBalanceWidget", [](QWidget* page) { return page->findChild<SettingsRightSideListTile*>() != nullptr; } },
        { "RequestOrderWidget", [](QWidget* page) { return !qobject_cast<RequestOrderWidget*>(page)->branches().isEmpty(); } },
        { "SemiProcessedInWidget", [](QWidget* page) { return !qobject_cast<SemiProcessedInWidget*>(page)->items().isEmpty(); } },
    };
    return entries;
}

}

// The README's manager demo: the shell on the demo backend with the
// manager's device key in the local service; each page tried first, opened
// from the drawer as docked at 1280 px and slid in at 800, passes the
// screen check.
class TestManagerDemo : public QObject
{
    Q_OBJECT

    RenderFolder folder { QStringLiteral("manager-demo-renders") };
    std::unique_ptr<DemoStack> stack;
    std::optional<DemoSession> session;

    Navigator* navigator() const { return session->window.get(); }
    CrmWidget* hub() const { return session->hub(); }

    // On failure `QVERIFY2` returns only from `tap`; callers carry on unless they test
    // `QTest::currentTestFailed` afterwards.
    void tap(QWidget* widget) const
    {
        QVERIFY2(widget, "nothing to tap");
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        KitWindow::settle();
    }

    // Waits for the navigator to stop moving so the saved image and the screen check both see the
    // final layout. The file is the name, a dash, `Utils::language` and ".png".
    void check(const QString& name)
    {
        KitWindow::awaitStill(navigator());
        QVERIFY(navigator()->grab().save(folder.out.filePath(name + u'-' + Utils::language + QStringLiteral(".png"))));
        const QString faults = ScreenCheck::run(navigator(), folder.out, name);
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
    }

    // The menu button of the page's bar slides the drawer in.
    void slideTheDrawerIn(const QString& name)
    {
        QWidget* menu = nullptr;
        // More than one widget can be named "menu". The last visible one found is tapped, and if
        // none is visible, `tap` fails on the null pointer.
        for (QWidget* button : hub()->page()->findChildren<QWidget*>(QStringLiteral("menu")))
            if (button->isVisible())
                menu = button;
        tap(menu);
        // The drawer shot is taken only once the slide animation reaches fully open.
        QTRY_COMPARE(hub()->drawerOpening(), 1.0);
        check(name + QStringLiteral("-drawer"));
    }

    void choose(const TryFirst& tried, int width)
    {
        // For example, entry "RequestOrderWidget" at width 800 gives the name
        // "RequestOrderWidget-800".
        const QString name = QStringLiteral("%1-%2").arg(QString::fromLatin1(tried.entry)).arg(width);
        // When the drawer slides in, it is hidden and must be opened first. When it is docked, the
        // entry is tapped directly.
        if (hub()->drawerSlidesIn())
            slideTheDrawerIn(name);
        tap(hub()->drawer()->findChild<QWidget*>(QString::fromLatin1(tried.entry)));
        // The page must be the entry's own before its `loaded` predicate runs, because the
        // predicate casts the page to that type.
        QTRY_COMPARE(hub()->page()->objectName(), QString::fromLatin1(tried.entry));
        QTRY_VERIFY(tried.loaded(hub()->page()));
        // Before the shot, waits for the drawer to slide fully out and for every overlay to close,
        // so only the page is checked.
        if (hub()->drawerSlidesIn())
            QTRY_COMPARE(hub()->drawerOpening(), 0.0);
        QTRY_COMPARE(navigator()->overlayCount(), 0);
        check(name);
    }

    // The shell as scripts/demo.sh starts it, in the row's language.
    void startShell()
    {
        QFETCH(QString, language);
        Lang::instance().setLanguage(language);
        // Starts at 1280×800. The two comparisons that follow prove the manager's key resolved to
        // its branch with salary type 1.
        session->startShell(QSize(1280, 800));
        QCOMPARE(Utils::branch.name, std::optional<QString>(QStringLiteral("Келваро Төв")));
        QCOMPARE(Utils::branch.salaryType, std::optional<qint64>(1));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(folder.make());
        Lang::instance().setTables(*QCoro::waitFor(initializeI18n()));
    }

    void init()
    {
        // The session is emplaced fresh for every data row, and `cleanup` resets it before the
        // stack, so the shell is gone before the backend it talks to stops.
        session.emplace();
        stack = std::make_unique<DemoStack>();
        QVERIFY(stack->start("manager"));
    }

    void cleanup()
    {
        session.reset();
        stack.reset();
    }

    // Language is process-wide, so it is put back to "mn" for the test classes that run after this
    // one.
    void cleanupTestCase() { Lang::instance().setLanguage(QStringLiteral("mn")); }

    void pagesTriedFirstReadWhole_data() { addGalleryLanguages(); }

    void pagesTriedFirstReadWhole()
    {
        startShell();
        if (QTest::currentTestFailed())
            return;
        // Both widths share one session. The window is resized in place and settled so the drawer
        // switches between docked and sliding.
        for (const int width : { 1280, 800 }) {
            navigator()->resize(width, 800);
            KitWindow::settle();
            for (const TryFirst& tried : tryFirst()) {
                choose(tried, width);
                if (QTest::currentTestFailed())
                    return;
            }
        }
    }
};

KELVARO_TEST(TestManagerDemo)
#include "tst_managerDemo.moc"
