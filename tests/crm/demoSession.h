#pragma once

#include "components/kitFixture.h"
#include "components/loading.h"
#include "core/appValues.h"
#include "core/preferences.h"
#include "crm/crmWidget.h"
#include "myStateful.h"
#include "platform/platform.h"
#include "providers/dataProvider.h"
#include "providers/splashProvider.h"

#include <QTemporaryDir>
#include <QTest>

// The manager mode as scripts/demo.sh starts it, for one test function on
// the demo backend: the desktop platform, a fresh preference store, nobody
// signed in, and the shell on a window of its own once started. All of it
// is put back as the session goes.
class DemoSession
{
public:
    ShownWindow<Navigator> window;

    DemoSession()
    {
        Platform::set(PlatformKind::windows);
        Preferences::setPath(m_dir.filePath(QStringLiteral("preferences.ini")));
        signOut();
        Loading::instance().clear();
    }

    ~DemoSession()
    {
        window.reset();
        KitWindow::settle();
        signOut();
        Platform::set(PlatformKind::linux);
    }

    DemoSession(const DemoSession&) = delete;
    DemoSession& operator=(const DemoSession&) = delete;

    CrmWidget* hub() const { return window ? window->findChild<CrmWidget*>() : nullptr; }

    // The shell at size, until the hub of the device key's manager, 95112233
    // of "UB01", shows.
    void startShell(QSize size)
    {
        window = std::make_unique<Navigator>();
        window->resize(size);
        SplashProvider::instance().init();
        window->pushAndRemoveAll(new MyStatefulWidget);
        window->show();
        QTRY_VERIFY_WITH_TIMEOUT(hub() && hub()->isVisible(), 8000);
        QTRY_COMPARE(Utils::branch.code, std::optional<QString>(QStringLiteral("UB01")));
    }

private:
    static void signOut()
    {
        Utils::token.clear();
        Utils::branch = Branch {};
        Utils::tableNo.clear();
        Utils::orderType = OrderType::none;
        DataProvider::instance().removeMember();
    }

    QTemporaryDir m_dir;
};
