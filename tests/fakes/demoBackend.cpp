#include "fakes/demoBackend.h"

#include "fakes/demoCart.h"
#include "fakes/demoMenuRoutes.h"

#include <QFile>
#include <QSet>
#include <algorithm>

static Json demoFixture(const QString& name)
{
    QFile file(QStringLiteral(":/fixtures/demo/") + name);
    file.open(QIODevice::ReadOnly);
    return JsonText::parse(file.readAll()).value_or(Json());
}

// The backend's calls carry a bearer token (the token grant, the pictures
// and the hubs carry none); those that need a member, all but the sign-up,
// the forgotten password, the device keys and what a guest reads, are
// refused with 401 unless a member's token signs them.
static bool needsMember(const FakeRequest& request)
{
    static const QSet<QString> guestCalls { QStringLiteral("member/signup"), QStringLiteral("member/phone/approve"),
        QStringLiteral("member/forgot"), QStringLiteral("member/password"), QStringLiteral("member/desktop/key"),
        QStringLiteral("member/branch/member/key"), QStringLiteral("version"), QStringLiteral("branch"),
        QStringLiteral("visibledBranches"), QStringLiteral("branch/restaurantMenu") };
    return request.hasHeader("Authorization") && !guestCalls.contains(request.path);
}

// A branch's menu, as the customers' menu asks for it, leaves out what the
// branch hid; the staff's menu, asked for without a branch, shows it all.
Json DemoBackend::menuFor(const FakeRequest& request) const
{
    if (request.queryValue(QStringLiteral("branchId")).isEmpty())
        return m_menu;
    Json offered = m_menu;
    Json& products = offered["products"];
    products.erase(std::remove_if(products.begin(), products.end(), [](const Json& p) {
        const auto active = p.find("isActive");
        return active != p.end() && active->is_boolean() && !active->get<bool>();
    }), products.end());
    return offered;
}

DemoBackend::DemoBackend(FakeBackend& api)
    : m_accounts(api, demoFixture(QStringLiteral("members.json")))
    , m_branch(demoFixture(QStringLiteral("branch.json")))
    , m_menu(demoFixture(QStringLiteral("restaurantMenu.json")))
    , m_wallet(api)
{
    // The other branches' menu has the pictures of the terminal branch's lead products.
    int lead = 0;
    for (Json& product : m_menu["products"]) {
        if (product.value("imageUrl", std::string()).empty())
            product["imageUrl"] = DemoMenu::pictureUrl(api.baseUrl(), DemoMenu::Shape {}.products + lead).toStdString();
        ++lead;
    }
    api.setGate([this](const FakeRequest& r) {
        return needsMember(r) && !m_accounts.memberOf(r) ? std::optional(DemoAccounts::unauthorized()) : std::nullopt;
    });
    api.on("GET", QStringLiteral("member/branch"), [this](const FakeRequest&) { return FakeResponse::envelope(m_branch); });
    DemoMenuRoutes::install(api, QString::fromStdString(m_branch.value("id", std::string())),
        [this](const FakeRequest& r) { return FakeResponse::envelope(menuFor(r)); }, {.lead = m_menu});
    api.on("GET", QStringLiteral("member/sales"), FakeResponse::envelope(Json::array()));
    api.on("GET", QStringLiteral("notifications"), FakeResponse::envelope(Json::array()));
    api.on("GET", QStringLiteral("version"), FakeResponse::envelope(Json::array()));
    DemoCart::install(api, m_branch);
}
