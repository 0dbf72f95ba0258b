#include "fakes/demoBackend.h"

#include <QFile>

static Json demoFixture(const QString& name)
{
    QFile file(QStringLiteral(":/fixtures/demo/") + name);
    file.open(QIODevice::ReadOnly);
    return JsonText::parse(file.readAll()).value_or(Json());
}

static QString demoToken(const Json& member)
{
    return QStringLiteral("demo-") + JsonText::toQString(member.value("code", std::string()));
}

DemoBackend::DemoBackend(FakeBackend& api)
    : m_members(demoFixture(QStringLiteral("members.json")))
    , m_branch(demoFixture(QStringLiteral("branch.json")))
    , m_menu(demoFixture(QStringLiteral("restaurantMenu.json")))
{
    api.on("POST", QStringLiteral("token"), [this](const FakeRequest& r) { return token(r); });
    api.on("GET", QStringLiteral("member"), [this](const FakeRequest& r) {
        const std::optional<Json> member = memberOfToken(r);
        return signedIn(r, member ? publicMember(*member) : Json());
    });
    api.on("GET", QStringLiteral("member/desktop/key"), [this](const FakeRequest& r) {
        const std::string key = JsonText::toStd(r.queryValue(QStringLiteral("key")));
        for (const Json& member : m_members)
            if (!key.empty() && member.value("deviceKey", "") == key)
                return FakeResponse::envelope(publicMember(member));
        return FakeResponse::failure(QStringLiteral("Төхөөрөмжийн түлхүүр олдсонгүй"));
    });
    api.on("GET", QStringLiteral("member/branch"), [this](const FakeRequest& r) { return signedIn(r, m_branch); });
    api.on("GET", QStringLiteral("branch"), FakeResponse::envelope(m_branch));
    api.on("GET", QStringLiteral("visibledBranches"), FakeResponse::envelope(Json::array({ m_branch })));
    api.on("GET", QStringLiteral("branch/restaurantMenu"), FakeResponse::envelope(m_menu));
    api.on("GET", QStringLiteral("member/sales"), FakeResponse::envelope(Json::array()));
    api.on("GET", QStringLiteral("notifications"), FakeResponse::envelope(Json::array()));
    api.on("GET", QStringLiteral("version"), FakeResponse::envelope(Json::array()));
}

Json DemoBackend::publicMember(Json member)
{
    member.erase("password");
    member.erase("deviceKey");
    return member;
}

std::optional<Json> DemoBackend::memberOfToken(const FakeRequest& request) const
{
    const QByteArray authorization = request.header("Authorization");
    for (const Json& member : m_members)
        if (authorization == "Bearer " + demoToken(member).toUtf8())
            return member;
    return std::nullopt;
}

FakeResponse DemoBackend::signedIn(const FakeRequest& request, const Json& data) const
{
    if (!memberOfToken(request)) {
        FakeResponse unauthorized;
        unauthorized.status = 401;
        return unauthorized;
    }
    return FakeResponse::envelope(data);
}

FakeResponse DemoBackend::token(const FakeRequest& request) const
{
    const std::string username = JsonText::toStd(request.formValue(QStringLiteral("username")));
    const std::string password = JsonText::toStd(request.formValue(QStringLiteral("password")));
    for (const Json& member : m_members) {
        const bool named = member.value("phone", "") == username || member.value("code", "") == username
            || member.value("mail", "") == username;
        // A member found by its device key signs in with its code.
        const bool byDevice = member.contains("deviceKey") && member.value("code", "") == password;
        if (named && !username.empty() && (member.value("password", "") == password || byDevice))
            return FakeResponse::json(Json { { "access_token", JsonText::toStd(demoToken(member)) }, { "token_type", "bearer" } });
    }
    return FakeResponse::json(Json { { "error", "invalid_grant" }, { "error_description", "Нэвтрэх нэр эсвэл нууц үг буруу байна" } }, 400);
}
