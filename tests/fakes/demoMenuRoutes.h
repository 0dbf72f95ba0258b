#pragma once

#include "fakes/demoMenu.h"
#include "fakes/fakeBackend.h"

namespace DemoMenuRoutes {
// Serves the generated menu of shape (its pictures from api) for branchId,
// otherBranches' answer for any other branch, and the pictures.
void install(FakeBackend& api, const QString& branchId, FakeBackend::Handler otherBranches, DemoMenu::Shape shape = {});
}
