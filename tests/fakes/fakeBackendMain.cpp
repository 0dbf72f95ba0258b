#include "core/enums.h"
#include "fakes/demoBackOffice.h"
#include "fakes/demoBackend.h"
#include "fakes/demoBranchPages.h"
#include "fakes/demoKitchen.h"
#include "fakes/demoLists.h"
#include "fakes/demoPayments.h"
#include "fakes/demoProduction.h"
#include "fakes/demoSales.h"
#include "fakes/demoStaffSales.h"
#include "fakes/demoRequestOrders.h"
#include "fakes/demoStock.h"
#include "fakes/fakeBackend.h"
#include "fakes/fakeHub.h"
#include "fakes/fakeLocalService.h"
#include "fakes/fakeTaxLookup.h"

#include <QCoreApplication>
#include <QDateTime>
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
    localService.deviceKey = mode == "manager" ? DemoBackOffice::managerKey
        : mode == "kitchen"                    ? DemoKitchen::kitchenKey
                                               : DemoBackend::kioskKey;
    if (!api.listenTls(8443) || !localService.listenPlain(8888) || !taxLookup.listenPlain(8889) || !web.listenPlain(8890)) {
        QTextStream(stderr) << "kelvaro-fake-backend: ports 8443, 8888, 8889 and 8890 must be free" << Qt::endl;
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
    DemoStaffSales staffSales(api, sales, QDateTime::currentDateTime(),
        [&demo](const FakeRequest& r) {
            const Json* member = demo.accounts().memberOf(r);
            return member && member->value("role", 0) == wireIndex(MemberRole::manager);
        },
        [&lists](const FakeRequest& r) { return lists.page(r); });
    DemoPayments payments(api, web, sales);
    for (const auto& [type, name] : { std::pair { 13, "SocialPay" }, { 18, "QPay карт" }, { 19, "PassPay" }, { 20, "Toki" } })
        sales.paymentMethods.push_back(sales.paymentMethod(type, name));
    QTextStream(stdout) << "kelvaro-fake-backend: API " << api.baseUrl() << ", local service " << localService.baseUrl()
                        << Qt::endl;
    return app.exec();
}
