#include "fakes/demoBackend.h"

#include "fakes/demoCart.h"
#include "fakes/demoMenuRoutes.h"

#include <QFile>

static Json demoFixture(const QString& name)
{
    QFile file(QStringLiteral(":/fixtures/demo/") + name);
    file.open(QIODevice::ReadOnly);
    return JsonText::parse(file.readAll()).value_or(Json());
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
    api.on("GET", QStringLiteral("member/branch"), [this](const FakeRequest& r) { return m_accounts.signedIn(r, m_branch); });
    api.on("GET", QStringLiteral("branch"), FakeResponse::envelope(m_branch));
    api.on("GET", QStringLiteral("visibledBranches"), FakeResponse::envelope(Json::array({ m_branch })));
    DemoMenuRoutes::install(api, QString::fromStdString(m_branch.value("id", std::string())),
        [this](const FakeRequest&) { return FakeResponse::envelope(m_menu); }, {.lead = m_menu});
    api.on("GET", QStringLiteral("member/sales"), FakeResponse::envelope(Json::array()));
    api.on("GET", QStringLiteral("notifications"), FakeResponse::envelope(Json::array()));
    api.on("GET", QStringLiteral("version"), FakeResponse::envelope(Json::array()));
    DemoCart::install(api, m_branch);
}
