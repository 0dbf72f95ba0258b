#include "fakes/demoBackOffice.h"
#include "fakes/demoBackend.h"
#include "fakes/fakeBackend.h"
#include "fakes/fakeLocalService.h"

#include <QCoreApplication>
#include <QTextStream>

// The demo's outside world: the API on https://localhost:8443 and the local
// service on http://localhost:8888, both on loopback only. The local
// service keeps the kiosk's device key, or the manager's when the first
// argument is "manager".
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    FakeBackend api;
    FakeLocalService localService;
    const bool manager = argc > 1 && QByteArray(argv[1]) == "manager";
    localService.deviceKey = manager ? DemoBackOffice::managerKey : DemoBackend::kioskKey;
    if (!api.listenTls(8443) || !localService.listenPlain(8888)) {
        QTextStream(stderr) << "kelvaro-fake-backend: ports 8443 and 8888 must be free" << Qt::endl;
        return 1;
    }
    DemoBackend demo(api);
    DemoBackOffice backOffice(api);
    QTextStream(stdout) << "kelvaro-fake-backend: API " << api.baseUrl() << ", local service " << localService.baseUrl()
                        << Qt::endl;
    return app.exec();
}
