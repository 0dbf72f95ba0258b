#include "fakes/demoBackOffice.h"
#include "fakes/demoBackend.h"
#include "fakes/demoBranchPages.h"
#include "fakes/demoKitchen.h"
#include "fakes/demoLists.h"
#include "fakes/demoProduction.h"
#include "fakes/demoSales.h"
#include "fakes/demoRequestOrders.h"
#include "fakes/demoStock.h"
#include "fakes/fakeBackend.h"
#include "fakes/fakeHub.h"
#include "fakes/fakeLocalService.h"
#include "fakes/fakeTaxLookup.h"

#include <QCoreApplication>
#include <QTextStream>

// The demo's outside world: the API and its two hubs on https://localhost:8443,
// the local service on http://localhost:8888 and the tax lookup on
// http://localhost:8889, all on loopback only.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    FakeBackend api;
    FakeLocalService localService;
    FakeTaxLookup taxLookup;
    // The local service keeps the device key of the mode given as the first
    // argument: "manager", "kitchen", or the kiosk's.
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    localService.deviceKey = mode == "manager" ? DemoBackOffice::managerKey
        : mode == "kitchen"                    ? DemoKitchen::kitchenKey
                                               : DemoBackend::kioskKey;
    if (!api.listenTls(8443) || !localService.listenPlain(8888) || !taxLookup.listenPlain(8889)) {
        QTextStream(stderr) << "kelvaro-fake-backend: ports 8443, 8888 and 8889 must be free" << Qt::endl;
        return 1;
    }
    DemoBackend demo(api);
    DemoLists lists(api);
    DemoBackOffice backOffice(api);
    DemoRequestOrders requestOrders(api);
    DemoBranchPages branchPages(api, demo);
    DemoStock stock(api);
    FakeHub hubs(api);
    DemoKitchen kitchenDemo(api, hubs);
    DemoProduction production(api, demo.accounts());
    DemoSales sales(api, &hubs, &localService);
    sales.otherOrders = [&lists](const FakeRequest& r) { return lists.order(r); };
    QTextStream(stdout) << "kelvaro-fake-backend: API " << api.baseUrl() << ", local service " << localService.baseUrl()
                        << Qt::endl;
    return app.exec();
}
