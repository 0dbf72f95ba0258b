#include "fakes/demoBackend.h"
#include "fakes/demoKitchen.h"
#include "fakes/fakeBackend.h"
#include "fakes/fakeHub.h"
#include "fakes/fakeLocalService.h"

#include <QCoreApplication>
#include <QTextStream>

// The demo's outside world: the API and its two hubs on https://localhost:8443
// and the local service on http://localhost:8888, all on loopback only.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    FakeBackend api;
    FakeLocalService localService;
    // --kitchen: the device is the cook's kitchen display.
    const bool kitchen = app.arguments().contains(QStringLiteral("--kitchen"));
    localService.deviceKey = kitchen ? DemoKitchen::kitchenKey : DemoBackend::kioskKey;
    if (!api.listenTls(8443) || !localService.listenPlain(8888)) {
        QTextStream(stderr) << "kelvaro-fake-backend: ports 8443 and 8888 must be free" << Qt::endl;
        return 1;
    }
    DemoBackend demo(api);
    FakeHub hubs(api);
    DemoKitchen kitchenDemo(api, hubs);
    if (kitchen)
        kitchenDemo.serveDeviceKey();
    QTextStream(stdout) << "kelvaro-fake-backend: API " << api.baseUrl() << ", local service " << localService.baseUrl()
                        << Qt::endl;
    return app.exec();
}
