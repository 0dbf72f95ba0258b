#pragma once

#include "fakes/fakeBackend.h"

#include <QHash>

// The demo's accounts over an in-memory member list: the token grant,
// GET "member", sign-up with phone confirmation, the forgotten password,
// name, e-mail, password and avatar changes, deletion, and the desktop and
// branch-member keys. Every phone's confirmation code is "2580".
class DemoAccounts
{
public:
    static inline const QString approveCode = QStringLiteral("2580");
    static inline const QString cookBranchMemberKey = QStringLiteral("COOK-DEMO-KEY");

    DemoAccounts(FakeBackend& api, Json members);

    // The backend's answer to a call that needs a member and carries no
    // member's token.
    static FakeResponse unauthorized();
    const Json& members() const { return m_members; }
    // The phone of the member whose token the request carries; "" for none.
    QString phoneOfToken(const FakeRequest& request) const;
    // The member whose token the request carries, or none.
    const Json* memberOf(const FakeRequest& request) const;
    // Gives that member the citizen code of its automatic e-receipts.
    void setEbarimtCode(const FakeRequest& request, const QString& code);

private:
    std::optional<size_t> indexOfToken(const FakeRequest& request) const;
    Json* memberOfToken(const FakeRequest& request);
    Json* memberOfPhone(const QString& phone);
    FakeResponse token(const FakeRequest& request) const;
    FakeResponse signUp(const FakeRequest& request);
    FakeResponse approve(const FakeRequest& request);
    FakeResponse newPassword(const FakeRequest& request);
    FakeResponse updatePassword(const FakeRequest& request);
    FakeResponse update(const FakeRequest& request, const char* key);
    FakeResponse uploadImage(const FakeRequest& request);
    FakeResponse remove(const FakeRequest& request);
    QString serveImage(const QString& name, const QByteArray& bytes, const QByteArray& contentType);
    static Json publicMember(Json member);

    FakeBackend& m_api;
    Json m_members;
    int m_uploads = 0;
};
