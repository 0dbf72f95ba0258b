#pragma once

#include "fakes/demoMenu.h"

class FakeBackend;

namespace DemoMenuRoutes {
// Serves the generated menu of shape (its pictures from api) for branchId,
// the fallback menu for any other branch, and the pictures.
void install(FakeBackend& api, const QString& branchId, Json fallback, DemoMenu::Shape shape = {});
}
