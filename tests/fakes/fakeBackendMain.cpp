#include "fakes/demoBackend.h"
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
    localService.deviceKey = DemoBackend::kioskKey;
    if (!api.listenTls(8443) || !localService.listenPlain(8888)) {
        QTextStream(stderr) << "kelvaro-fake-backend: ports 8443 and 8888 must be free" << Qt::endl;
        return 1;
    }
    DemoBackend demo(api);
    FakeHub hubs(api);
    QTextStream(stdout) << "kelvaro-fake-backend: API " << api.baseUrl() << ", local service " << localService.baseUrl()
                        << Qt::endl;
    return app.exec();
}
