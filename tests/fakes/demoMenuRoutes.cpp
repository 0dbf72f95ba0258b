/*
 * Serves a generated demo menu and its product pictures from a fake backend. One branch's menu
 * reply is built on its first request and replayed after that; menu requests for any other branch
 * go to the caller's handler.
 */
#include "fakes/demoMenuRoutes.h"

#include "fakes/fakeBackend.h"

#include <memory>
#include <optional>

void DemoMenuRoutes::install(FakeBackend& api, const QString& branchId, FakeBackend::Handler otherBranches, DemoMenu::Shape shape)
{
    // Pointing the picture base at this backend's own picture route means every product's picture
    // URL ends in "?n=" plus its number, so the second route answers it.
    shape.pictureBase = api.baseUrl() + DemoMenu::picturePath + QStringLiteral("?n=");
    // Made at the first request: most fakes never serve it.
    const auto menu = std::make_shared<std::optional<FakeResponse>>();
    // The shared pointer is captured by value, so each copy of this handler fills and reads the
    // same cached reply after install() returns.
    api.on("GET", QStringLiteral("branch/restaurantMenu"), [=](const FakeRequest& request) {
        if (request.queryValue(QStringLiteral("branchId")) != branchId)
            return otherBranches(request);
        if (!*menu)
            *menu = FakeResponse::envelope(DemoMenu::data(shape));
        return **menu;
    });
    api.on("GET", DemoMenu::picturePath, [](const FakeRequest& request) {
        bool ok = false;
        const int n = request.queryValue(QStringLiteral("n")).toInt(&ok);
        // toInt fails on a missing or non-numeric n; both that case and negative numbers get an
        // empty JSON object with status 404.
        if (!ok || n < 0)
            return FakeResponse::json(Json::object(), 404);
        FakeResponse response;
        response.body = DemoMenu::picture(n);
        response.contentType = "image/png";
        return response;
    });
}
