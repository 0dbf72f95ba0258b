#pragma once

#include "fakes/demoBackOffice.h"
#include "fakes/demoBackend.h"
#include "fakes/demoBranchPages.h"
#include "fakes/demoKitchen.h"
#include "fakes/demoLists.h"
#include "fakes/demoPayments.h"
#include "fakes/demoProduction.h"
#include "fakes/demoRequestOrders.h"
#include "fakes/demoSales.h"
#include "fakes/demoStaffSales.h"
#include "fakes/demoStock.h"

#include <QDateTime>
#include <chrono>

class FakeLocalService;

// Everything the demo serves, on the API with its hubs, the local service
// and the payment services' web pages: what the fake backend program runs
// and the demo tests start.
struct DemoWorld
{
    // The device key the local service keeps in a mode of the demo:
    // "manager", "kitchen", or the kiosk's for any other.
    static QString deviceKey(QByteArrayView mode);

    DemoWorld(FakeBackend& api, FakeHub& hubs, FakeLocalService& localService, FakeBackend& web,
        const QDateTime& now = QDateTime::currentDateTime(),
        std::chrono::milliseconds newOrderEvery = std::chrono::seconds(20));

    DemoBackend demo;
    DemoLists lists;
    DemoBackOffice backOffice;
    DemoRequestOrders requestOrders;
    DemoBranchPages branchPages;
    DemoStock stock;
    DemoKitchen kitchen;
    DemoProduction production;
    DemoSales sales;
    DemoStaffSales staffSales;
    DemoPayments payments;
};
