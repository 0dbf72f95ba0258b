/*
 * Renders each branch page of one CrmWidget against the demo fakes, once per gallery language,
 * into the render folder. The choose helper clicks a drawer entry found by object name, lets the
 * window settle, then returns the hub's current page cast to the expected type. renders sets the
 * global api host, branch and token before the hub is made, because the hub loads its branch on
 * show and the drawer entries follow its salaryType. The token switch at the end reloads the
 * branch as another manager, and cleanupTestCase restores the language and token that the rows
 * changed.
 */
#include "backOffice/durationField.h"
#include "components/imageBox.h"
#include "components/kitFixture.h"
#include "components/kitGallery.h"
#include "components/myTextField.h"
#include "core/buildSettings.h"
#include "crm/attendanceHistory.h"
#include "crm/attendanceWidget.h"
#include "crm/branchInfoWidget.h"
#include "crm/crmDrawer.h"
#include "crm/crmWidget.h"
#include "crm/materialSettings.h"
#include "crm/pictureCard.h"
#include "fakes/demoBackOffice.h"
#include "fakes/demoBranchPages.h"
#include "fakes/demoProduction.h"
#include "models/branch.h"
#include "renderFolder.h"
#include "testRegistry.h"

#include <QDir>
#include <QTest>

// Renders the branch pages against the demo data of both managers, in
// Mongolian and in English, to the build folder's back-office-renders/;
// each state shown must be readable by assistive technology.
class TestBranchPagesRenders : public QObject
{
    Q_OBJECT

    RenderFolder folder;

    void save(QWidget* widget, const QString& name) { folder.save(widget, name); }

    template <class Page>
    Page* choose(CrmWidget* hub, const char* name)
    {
        // The entry is looked up by object name, so an entry that the current salaryType leaves
        // out of the drawer yields nullptr and the caller's QVERIFY fails.
        auto* entry = hub->drawer()->findChild<QWidget*>(QString::fromLatin1(name));
        if (!entry)
            return nullptr;
        QTest::mouseClick(entry, Qt::LeftButton, {}, entry->rect().center());
        KitWindow::settle();
        // qobject_cast returns nullptr when the shown page is not a Page, so a wrong entry also
        // fails the caller's check.
        return qobject_cast<Page*>(hub->page());
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(folder.make()); }

    void cleanupTestCase()
    {
        // The data rows switch the language, so it is put back to "mn" for the tests that run
        // after this one.
        Lang::instance().setLanguage(QStringLiteral("mn"));
        Utils::token.clear();
    }

    void renders_data() { addGalleryLanguages(); }

    void renders()
    {
        QFETCH(QString, language);
        FakeBackend api;
        QVERIFY(api.listenTls());
        BuildSettings::instance().apiHost = api.host();
        DemoBackend demo(api);
        DemoBackOffice backOffice(api);
        DemoBranchPages branchPages(api, demo);
        DemoProduction production(api, demo.accounts());
        // The second demo product is made inactive so that the menu-visibility render includes a
        // hidden product.
        demo.menu()["products"][1]["isActive"] = false;
        // The branch is emptied so that the salaryType wait below sees only what the hub's own
        // load sets.
        Utils::branch = Branch {};
        Utils::token = QStringLiteral("demo-M0005");
        KitWindow window(1280, 860);
        Lang::instance().setLanguage(language);
        auto* hub = new CrmWidget;
        // The push task is not awaited; it runs on in the event loop while the QTRY macros spin
        // it.
        QCoro::Task<Navigator::Result> shown = window.navigator->push(hub);
        Q_UNUSED(shown);
        QTRY_COMPARE(Utils::branch.salaryType, std::optional<qint64>(0));
        KitWindow::settle();

        auto* info = choose<BranchInfoWidget>(hub, "BranchInfoWidget");
        QVERIFY(info);
        QTRY_VERIFY(info->card());
        QTRY_COMPARE(window.navigator->overlayCount(), 0);
        save(window.navigator.get(), QStringLiteral("branch-card-sales"));

        auto* attendance = choose<AttendanceWidget>(hub, "AttendanceWidget");
        QVERIFY(attendance);
        QTRY_VERIFY(!attendance->shifts().isEmpty());
        // The last shift without an endDate is taken; if there is none, a default Attendance is
        // reselected.
        Attendance open;
        for (const Attendance& shift : attendance->shifts())
            if (!shift.endDate)
                open = shift;
        QCoro::Task<void> reselect = attendance->reselect(open);
        finish(reselect);
        // Waits until the entry has left start mode, which is the end mode the render is named
        // after.
        QTRY_VERIFY(!attendance->entry().startMode);
        QTRY_COMPARE(window.navigator->overlayCount(), 0);
        attendance->endField()->field()->setText(QStringLiteral("18:00"));
        save(window.navigator.get(), QStringLiteral("attendance-end-mode"));

        auto* history = choose<AttendanceHistory>(hub, "AttendanceHistory");
        QVERIFY(history);
        QTRY_COMPARE(window.navigator->overlayCount(), 0);
        // flipMode toggles the mode, so it is only called when the history is not already in month
        // mode.
        if (!AttendanceHistory::isMonth())
            history->flipMode();
        QTRY_VERIFY(AttendanceHistory::items().size() > 4);
        QTRY_COMPARE(window.navigator->overlayCount(), 0);
        save(window.navigator.get(), QStringLiteral("attendance-history-month"));

        auto* materials = choose<MaterialSettings>(hub, "MaterialSettings");
        QVERIFY(materials);
        QTRY_VERIFY(!materials->items().isEmpty());
        save(window.navigator.get(), QStringLiteral("material-settings"));

        QWidget* menu = choose<QWidget>(hub, "ManageMenuItem");
        QVERIFY(menu);
        QTRY_VERIFY(!menu->findChildren<PictureCard*>().isEmpty());
        // Each card's image must have loaded before the render, so that no card is saved empty.
        for (const PictureCard* card : menu->findChildren<PictureCard*>())
            QTRY_VERIFY(card->findChild<ImageBox*>()->hasImage());
        save(window.navigator.get(), QStringLiteral("menu-visibility"));

        // With the new token, choosing another page and then the branch entry again makes a fresh
        // BranchInfoWidget, whose load returns salaryType 1.
        Utils::token = QStringLiteral("demo-M0004");
        choose<QWidget>(hub, "EmployeesWidget");
        info = choose<BranchInfoWidget>(hub, "BranchInfoWidget");
        QTRY_COMPARE(Utils::branch.salaryType, std::optional<qint64>(1));
        QTRY_VERIFY(info->card());
        QTRY_COMPARE(window.navigator->overlayCount(), 0);
        save(window.navigator.get(), QStringLiteral("branch-card-production"));
    }
};

KELVARO_TEST(TestBranchPagesRenders)
#include "tst_branchPagesRenders.moc"
