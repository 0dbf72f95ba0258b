#include "fakes/demoWorld.h"
#include "fakes/fakeBackend.h"
#include "fakes/fakeHub.h"
#include "fakes/fakeLocalService.h"
#include "fakes/fakeTaxLookup.h"

#include <QCoreApplication>
#include <QTextStream>

// The demo's outside world: the API and its two hubs on https://localhost:8443,
// the local service on http://localhost:8888 and the tax lookup on
// http://localhost:8889 and the payment services' pages on
// http://localhost:8890, all on loopback only.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    FakeBackend api;
    FakeLocalService localService;
    FakeTaxLookup taxLookup;
    FakeBackend web;
    // The local service keeps the device key of the mode given as the first
    // argument: "manager", "kitchen", or the kiosk's.
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    localService.deviceKey = DemoWorld::deviceKey(mode);
    if (!api.listenTls(8443) || !localService.listenPlain(8888) || !taxLookup.listenPlain(8889) || !web.listenPlain(8890)) {
        QTextStream(stderr) << "kelvaro-fake-backend: ports 8443, 8888, 8889 and 8890 must be free" << Qt::endl;
        return 1;
    }
    FakeHub hubs(api);
    DemoWorld world(api, hubs, localService, web);
    QTextStream(stdout) << "kelvaro-fake-backend: API " << api.baseUrl() << ", local service " << localService.baseUrl()
                        << Qt::endl;
    return app.exec();
}
