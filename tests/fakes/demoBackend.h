#pragma once

#include "fakes/demoAccounts.h"
#include "fakes/demoWallet.h"
#include "fakes/fakeBackend.h"

// Demo data on a fake backend: a branch with its menu, a kiosk whose device
// key the local service keeps, a customer, a cook and a manager, and the
// account routes over them. A call that needs a member is answered 401
// without a member's token.
class DemoBackend
{
public:
    static inline const QString kioskKey = QStringLiteral("KIOSK-DEMO-KEY");

    explicit DemoBackend(FakeBackend& api);

    const DemoAccounts& accounts() const { return m_accounts; }
    DemoAccounts& accounts() { return m_accounts; }
    // The demo branch and its menu, which later routes may change.
    Json& branch() { return m_branch; }
    Json& menu() { return m_menu; }
    DemoWallet& wallet() { return m_wallet; }

private:
    Json menuFor(const FakeRequest& request) const;

    DemoAccounts m_accounts;
    Json m_branch;
    Json m_menu;
    DemoWallet m_wallet;
};
