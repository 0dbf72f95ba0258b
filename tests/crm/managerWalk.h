#pragma once

#include "components/kitFixture.h"
#include "components/loading.h"
#include "components/loadingDialog.h"
#include "components/myIconButton.h"
#include "core/preferences.h"
#include "crm/crmDrawer.h"
#include "crm/crmWidget.h"
#include "components/settingsSideListTile.h"
#include "fakes/demoWalk.h"
#include "myStateful.h"
#include "platform/platform.h"
#include "providers/dataProvider.h"
#include "providers/splashProvider.h"

#include <QTemporaryDir>

// `scripts/demo.sh manager` walked whole for one of the demo managers (the
// second signed in from the settings tab after signing out of the hub):
// every page of the drawer, docked at 1280 px and slid in at 800 and 600,
// in each language. One class per manager keeps each run short.
class ManagerWalk : public QObject
{
    Q_OBJECT

public:
    explicit ManagerWalk(const QString& phone)
        : m_phone(phone)
    {
    }

private:
    QString m_phone;
    DemoWalk walk;
    std::unique_ptr<QTemporaryDir> dir;
    ShownWindow<Navigator> navigator;

    CrmWidget* hub() const { return navigator->findChild<CrmWidget*>(); }

    QString name(const QString& step) const { return QStringLiteral("manager-%1-%2").arg(Utils::branch.code.value_or(QString()), step); }

    // The hub of the device key's manager, 95112233.
    void startShell(QSize size)
    {
        navigator = std::make_unique<Navigator>();
        navigator->resize(size);
        SplashProvider::instance().init();
        navigator->pushAndRemoveAll(new MyStatefulWidget);
        navigator->show();
        walk.begin(navigator.get(), navigator.get());
        QTRY_VERIFY_WITH_TIMEOUT(hub() && hub()->isVisible(), 8000);
        QTRY_COMPARE(Utils::branch.code, std::optional<QString>(QStringLiteral("UB01")));
    }

    // Out of the hub, and in again as phone from the settings tab.
    void signInAgain(const QString& phone)
    {
        openDrawer();
        QVERIFY(walk.tap(hub()->drawer()->findChild<QWidget*>(QStringLiteral("signOut")), QStringLiteral("signOut")));
        QVERIFY(walk.shown(QStringLiteral("yes")));
        walk.step(name(QStringLiteral("signOut")));
        QVERIFY(walk.tap(QStringLiteral("yes")));
        walk.signIn(phone);
        QTRY_VERIFY_WITH_TIMEOUT(hub() && hub()->isVisible(), 8000);
        QTRY_COMPARE(Utils::branch.code, std::optional<QString>(QStringLiteral("UB02")));
    }

    // At 800 px or less the menu button of the page's bar slides the drawer in.
    void openDrawer()
    {
        if (!hub()->drawerSlidesIn() || hub()->drawerOpening() == 1.0)
            return;
        // The bar's button; the menu settings' blocks share its name.
        QWidget* menu = nullptr;
        for (MyIconButton* button : hub()->page()->findChildren<MyIconButton*>(QStringLiteral("menu")))
            if (button->isVisible())
                menu = button;
        QVERIFY(walk.tap(menu, QStringLiteral("menu")));
        QTRY_COMPARE(hub()->drawerOpening(), 1.0);
    }

    void openPage(const QString& entry)
    {
        openDrawer();
        QVERIFY(walk.tap(hub()->drawer()->findChild<QWidget*>(entry), entry));
        QTRY_COMPARE(hub()->page()->objectName(), entry);
        if (hub()->drawerSlidesIn())
            QTRY_COMPARE(hub()->drawerOpening(), 0.0);
        QTRY_COMPARE(navigator->overlayCount(), 0);
        walk.step(name(entry));
    }

    // A dialog that a tap on the page's control of that name opens,
    // checked and closed by its own button or a tap beside it.
    void openDialog(const QString& control)
    {
        const QWidget* page = navigator->topRoute();
        QVERIFY(walk.tap(control));
        const auto opened = [&] { return navigator->topRoute() != page && LoadingDialog::openDialogs().isEmpty(); };
        QVERIFY2(QTest::qWaitFor(opened, 8000), qPrintable(control));
        walk.step(name(hub()->page()->objectName() + u'-' + control));
        if (QWidget* close = walk.shown(QStringLiteral("close"), 500))
            walk.tap(close, QStringLiteral("close"));
        else
            walk.tapBarrier();
        QVERIFY2(QTest::qWaitFor([&] { return navigator->topRoute() == page; }, 8000), qPrintable(control));
    }

    // What the README has the manager try on a page, beyond opening it.
    void tryOn(const QString& entry)
    {
        if (entry == QStringLiteral("EmployeesWidget"))
            openDialog(QStringLiteral("add_employee"));
        if (entry == QStringLiteral("InventoryWidget"))
            openDialog(QStringLiteral("history"));
        if (entry == QStringLiteral("SemiProcessedInWidget")) {
            QVERIFY(walk.tap(QStringLiteral("newProduction")));
            QVERIFY(walk.shown(QStringLiteral("form")));
            walk.step(name(QStringLiteral("production-form")));
            openDialog(QStringLiteral("cardRow"));
            openDialog(QStringLiteral("addEmployee"));
            QVERIFY(walk.tap(QStringLiteral("back")));
            QVERIFY(walk.shown(QStringLiteral("productions")));
        }
    }

    QStringList entries() const
    {
        QStringList names;
        for (const SettingsSideListTile* tile : hub()->drawer()->findChildren<SettingsSideListTile*>())
            if (tile->objectName() != QStringLiteral("signOut"))
                names << tile->objectName();
        return names;
    }

private Q_SLOTS:
    void initTestCase()
    {
        Lang::instance().setTables(*QCoro::waitFor(initializeI18n()));
        QVERIFY(walk.start("manager"));
    }

    void init()
    {
        Platform::set(PlatformKind::windows);
        dir = std::make_unique<QTemporaryDir>();
        Preferences::setPath(dir->filePath(QStringLiteral("preferences.ini")));
        Utils::token.clear();
        Utils::branch = Branch {};
        DataProvider::instance().removeMember();
        Loading::instance().clear();
    }

    void cleanup()
    {
        navigator.reset();
        KitWindow::settle();
        Utils::token.clear();
        Utils::branch = Branch {};
        DataProvider::instance().removeMember();
        Platform::set(PlatformKind::linux);
        Lang::instance().setLanguage(QStringLiteral("mn"));
    }

    void walksEveryPage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QSize>("size");
        for (const char* language : { "mn", "en" })
            for (const QSize size : { QSize(1280, 800), QSize(800, 600), QSize(600, 800) })
                QTest::addRow("%s %s %dx%d", qPrintable(m_phone), language, size.width(), size.height()) << QString::fromLatin1(language) << size;
    }

    void walksEveryPage()
    {
        const QString phone = m_phone;
        QFETCH(QString, language);
        QFETCH(QSize, size);
        QElapsedTimer timer;
        timer.start();
        Lang::instance().setLanguage(language);
        startShell(size);
        walk.step(name(QStringLiteral("hub")));
        if (phone != QStringLiteral("95112233")) {
            signInAgain(phone);
            walk.step(name(QStringLiteral("hub")));
        }
        if (QTest::currentTestFailed())
            return;
        openDrawer();
        walk.step(name(QStringLiteral("drawer")));
        for (const QString& entry : entries()) {
            openPage(entry);
            tryOn(entry);
            if (QTest::currentTestFailed())
                return;
        }
        qInfo("walked in %lld ms", timer.elapsed());
        walk.expectNoFaults();
    }
};

