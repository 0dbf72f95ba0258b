/*
 * Builds every demo layer on the shared fakes, then wires the sales layer to its neighbours
 * through callbacks: other orders come from the lists, wallet payments and refunds go to the demo
 * wallet, products are looked up in the demo menu, and registration codes go to the demo accounts.
 * The payment methods are filled in before staff sales is offered them.
 */
#include "fakes/demoWorld.h"

#include "core/enums.h"
#include "fakes/fakeLocalService.h"

// The mode is compared exactly, so an empty or unknown mode gets the kiosk key.
QString DemoWorld::deviceKey(QByteArrayView mode)
{
    if (mode == "manager")
        return DemoBackOffice::managerKey;
    if (mode == "kitchen")
        return DemoKitchen::kitchenKey;
    return DemoBackend::kioskKey;
}

// Members are built in their declaration order, so demo exists before branchPages and production
// take it, and sales before staffSales and payments.
DemoWorld::DemoWorld(FakeBackend& api, FakeHub& hubs, FakeLocalService& localService, FakeBackend& web,
    const QDateTime& now, std::chrono::milliseconds newOrderEvery)
    : demo(api)
    , lists(api)
    , backOffice(api)
    , requestOrders(api)
    , branchPages(api, demo)
    , stock(api)
    , kitchen(api, hubs, newOrderEvery)
    , production(api, demo.accounts())
    , sales(api, &hubs, &localService)
    , staffSales(api, sales, now,
          [this](const FakeRequest& r) {
              // A request with no known member is never treated as a manager.
              const Json* member = demo.accounts().memberOf(r);
              return member && member->value("role", 0) == wireIndex(MemberRole::manager);
          },
          [this](const FakeRequest& r) { return lists.page(r); })
    , payments(api, web, sales)
{
    sales.otherOrders = [this](const FakeRequest& r) { return lists.order(r); };
    sales.debitWallet = [this](double amount) { return demo.wallet().debit(amount); };
    sales.creditWallet = [this](double amount) { demo.wallet().credit(amount); };
    sales.productOf = [this](const std::string& id) {
        for (const Json& product : demo.menu()["products"])
            if (product.value("id", std::string()) == id)
                return product;
        return Json();
    };
    // Four methods are appended to whatever sales already holds, and offer runs only afterwards,
    // so staff sales sees all of them.
    for (const auto& [type, name] : { std::pair { 13, "SocialPay" }, { 18, "QPay карт" }, { 19, "PassPay" }, { 20, "Toki" } })
        sales.paymentMethods.push_back(sales.paymentMethod(type, name));
    staffSales.offer(sales.paymentMethods);
    payments.registered = [this](const FakeRequest& r, const QString& code) { demo.accounts().setEbarimtCode(r, code); };
}
