#pragma once

#include "fakes/fakeBackend.h"

// Demo data on a fake backend: a branch with its menu, a kiosk whose device
// key the local service keeps, a customer, a cook and a manager.
class DemoBackend
{
public:
    static inline const QString kioskKey = QStringLiteral("KIOSK-DEMO-KEY");

    explicit DemoBackend(FakeBackend& api);

private:
    std::optional<Json> memberOfToken(const FakeRequest& request) const;
    FakeResponse token(const FakeRequest& request) const;
    FakeResponse signedIn(const FakeRequest& request, const Json& data) const;
    static Json publicMember(Json member);

    Json m_members;
    Json m_branch;
    Json m_menu;
};
