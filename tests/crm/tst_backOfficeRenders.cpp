/*
 * Renders the back-office hub and its stock panes once for each gallery language, saving each
 * state through RenderFolder, which also checks the accessible tree and the narrow width.
 */
#include "backOffice/dateRangeFilter.h"
#include "components/button.h"
#include "components/kitFixture.h"
#include "components/kitGallery.h"
#include "components/settingsRightSideListTile.h"
#include "core/buildSettings.h"
#include "crm/crmDrawer.h"
#include "crm/crmWidget.h"
#include "crm/renderFolder.h"
#include "fakes/demoBackOffice.h"
#include "fakes/fakeBackend.h"
#include "invoice/invoicePane.h"
#include "models/branch.h"
#include "testRegistry.h"

#include <QDir>
#include <QFile>
#include <QTest>

// Renders the back-office hub and its stock panes against the demo data,
// in Mongolian and in English, to PNG files under the build folder's
// back-office-renders/; each state shown must be readable by assistive
// technology.
class TestBackOfficeRenders : public QObject
{
    Q_OBJECT

    RenderFolder folder;

    // Forwards to the folder, which fails the current row if a state is not readable or cannot be
    // saved.
    void save(QWidget* widget, const QString& name) { folder.save(widget, name); }

private Q_SLOTS:
    // Every row writes into this folder, so it must exist before the first one.
    void initTestCase() { QVERIFY(folder.make()); }

    // Sets the language back to Mongolian so later tests do not run in the last rendered one.
    void cleanupTestCase() { Lang::instance().setLanguage(QStringLiteral("mn")); }

    void renders_data() { addGalleryLanguages(); }

    void renders()
    {
        QFETCH(QString, language);
        FakeBackend api;
        QVERIFY(serveDemoBranch(api));
        DemoBackOffice demo(api);
        // Cleared so the wait on the branch name below proves the hub loaded the demo branch.
        Utils::branch = Branch {};
        KitWindow window(1280, 800);
        Lang::instance().setLanguage(language);
        auto* hub = new CrmWidget;
        QCoro::Task<Navigator::Result> shown = window.navigator->push(hub);
        Q_UNUSED(shown);
        QTRY_VERIFY(Utils::branch.name);
        window.tap(hub->drawer()->findChild<QWidget*>(QStringLiteral("InvoiceBalanceWidget")));
        QTRY_VERIFY(hub->page()->findChild<SettingsRightSideListTile*>());
        save(window.navigator.get(), QStringLiteral("balances"));
        window.tap(hub->drawer()->findChild<QWidget*>(QStringLiteral("InvoiceInWidget")));
        auto* income = qobject_cast<InvoicePane*>(hub->page());
        QTRY_VERIFY(!income->invoices().isEmpty());
        save(window.navigator.get(), QStringLiteral("hub-wide"));
        window.tap(income->rangeFilter()->startButton());
        save(window.navigator.get(), QStringLiteral("income-wheel-picker"));
        income->showDetail(income->invoices().first());
        save(window.navigator.get(), QStringLiteral("invoice-detail"));
        // Shrinks the window to 420 px wide before the drawer is opened for the narrow state.
        window.navigator->resize(420, 800);
        KitWindow::settle();
        hub->openDrawer();
        // Waits until the drawer is fully open, at 1.0.
        QTRY_COMPARE(hub->drawerOpening(), 1.0);
        save(window.navigator.get(), QStringLiteral("hub-narrow-drawer"));
        // A file over 1000 bytes shows that a real image was written for this language.
        QVERIFY(QFileInfo(folder.out.filePath(QStringLiteral("hub-wide-%1.png").arg(language))).size() > 1000);
    }
};

KELVARO_TEST(TestBackOfficeRenders)
#include "tst_backOfficeRenders.moc"
