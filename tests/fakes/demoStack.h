#pragma once

#include "core/buildSettings.h"
#include "fakes/demoWorld.h"
#include "fakes/fakeLocalService.h"
#include "fakes/fakeTaxLookup.h"
#include "fakes/hubServer.h"

#include <memory>

// The demo's world as a test starts it, on loopback ports of its own: the
// API with its hubs set as the program's hosts, the local service keeping
// a mode's device key, the tax lookup, the payment services' pages.
struct DemoStack
{
    HubServer server;
    FakeLocalService localService;
    FakeTaxLookup taxLookup;
    FakeBackend web;
    std::unique_ptr<DemoWorld> world;

    // As scripts/demo.sh starts mode; the kitchen's next new order waits an
    // hour, so a test sees the orders it started with.
    [[nodiscard]] bool start(QByteArrayView mode)
    {
        if (!server.listen())
            return false;
        localService.deviceKey = DemoWorld::deviceKey(mode);
        if (!localService.start() || !taxLookup.start() || !web.listenPlain())
            return false;
        BuildSettings::instance().webHost = web.host();
        BuildSettings::instance().cardSuccessHost = web.host();
        world = std::make_unique<DemoWorld>(server.api, server.hub, localService, web, QDateTime::currentDateTime(), std::chrono::hours(1));
        return true;
    }
};
