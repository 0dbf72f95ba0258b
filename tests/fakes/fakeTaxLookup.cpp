#include "fakes/fakeTaxLookup.h"

#include "core/buildSettings.h"

static const QString lookupPath = QStringLiteral("rest/merchant/info");

FakeTaxLookup::FakeTaxLookup(QObject* parent)
    : FakeBackend(parent)
    , registered { { demoCompanyNo, demoCompanyName }, { demoIndividualNo, demoIndividualName } }
{
    on("GET", lookupPath, [this](const FakeRequest& request) { return lookUp(request); });
}

bool FakeTaxLookup::start(quint16 port)
{
    if (!listenPlain(port))
        return false;
    BuildSettings::instance().merchantInfoHost = host();
    return true;
}

void FakeTaxLookup::answerAll(FakeResponse response)
{
    replace("GET", lookupPath, std::move(response));
}

FakeResponse FakeTaxLookup::lookUp(const FakeRequest& request) const
{
    const auto name = registered.constFind(request.queryValue(QStringLiteral("regno")));
    // An unknown or missing register number still answers 200-style JSON, with found false and an
    // empty name.
    if (name == registered.cend())
        return FakeResponse::json(Json { { "found", false }, { "name", "" } });
    return FakeResponse::json(Json { { "found", true }, { "name", JsonText::toStd(*name) } });
}
