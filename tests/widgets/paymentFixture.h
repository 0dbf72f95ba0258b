/*
 * Sets up the payment page against a fake API and hub (HubServer), a fake local payment service,
 * and demo orders and wallet built on them, in a KitWindow. The constructor starts both fakes,
 * replaces PaymentHub's loading and overlay hooks and Utils::restartShell with test versions, and
 * resets member, token, sale and bonus lines before loading the menu from fixture JSON. open()
 * pushes a PaymentWidget; openCreated() also waits until the order exists, is joined on the hub
 * and has been read back. The remaining helpers read the top route, answer alert dialogs, wait for
 * loading errors and list the requests the fake API recorded. The destructor clears the hooks
 * after the window is gone, since two of them capture this.
 */
#pragma once

#include "components/accessibleTree.h"
#include "components/button.h"
#include "components/dialogButton.h"
#include "components/dialogs.h"
#include "components/kitFixture.h"
#include "components/loading.h"
#include "components/myAlertDialog.h"
#include "components/myIconButton.h"
#include "components/myText.h"
#include "components/refreshFrame.h"
#include "core/appValues.h"
#include "core/connection.h"
#include "fakes/demoSales.h"
#include "fakes/demoWallet.h"
#include "fakes/fakeLocalService.h"
#include "fakes/hubServer.h"
#include "models/fixtureJson.h"
#include "platform/platform.h"
#include "providers/dataProvider.h"
#include "providers/paymentHub.h"
#include "widgets/payment/paymentActions.h"
#include "widgets/payment/paymentMethodListTile.h"
#include "widgets/payment/paymentWidget.h"
#include "widgets/widgetRender.h"

#include <QNetworkReply>
#include <QTest>

// These declarations let the types travel in QVariant, which QTest data columns and QFETCH need.
Q_DECLARE_METATYPE(MemberSale)
Q_DECLARE_METATYPE(PlatformKind)
Q_DECLARE_METATYPE(MemberRole)
Q_DECLARE_METATYPE(OrderStatus)

// The payment page against the demo orders on the fake backend, its hub
// and local service, in a shown window.
struct PaymentFixture
{
    // Holds both the fake HTTP API (server.api) and the hub (server.hub) that the demo sales and
    // the checks below use.
    HubServer server;
    FakeLocalService localService;
    std::unique_ptr<DemoSales> sales;
    std::unique_ptr<DemoWallet> wallet;
    std::unique_ptr<KitWindow> window;
    // Counts calls of Utils::restartShell instead of restarting anything.
    int routeHomes = 0;

    PaymentFixture(int width = 1000, int height = 900)
    {
        // qFatal ends the whole test run, since no test here can work without either fake.
        if (!server.listen() || !localService.start())
            qFatal("the fakes do not listen");
        // The hub's ping and PaymentHub's timing below are scaled by the same factor, 20.
        server.pingScaled(20);
        sales = std::make_unique<DemoSales>(server.api, &server.hub, &localService);
        wallet = std::make_unique<DemoWallet>(server.api);
        // Drops any hub connection left from a previous test before the timing and hooks are
        // replaced.
        PaymentHub::instance().disconnect();
        PaymentHub::instance().timing = scaledTiming(20);
        PaymentHub::requestWithLoading = [](PaymentHub::Request request, bool showLoading) {
            return showLoadingWithRequest(std::move(request), showLoading);
        };
        // Closes the route holding the overlay on this fixture's navigator; it captures this, so
        // the destructor must null it.
        PaymentHub::closeOverlay = [this](QWidget* overlay) { window->navigator->closeRouteOf(overlay); };
        Utils::restartShell = [this] { ++routeHomes; };
        Utils::token.clear();
        DataProvider& data = DataProvider::instance();
        // The member is reset after the token, so each test starts signed out with an empty sale
        // and no bonus lines.
        data.member = Member {};
        data.bonusItems.clear();
        data.initSale();
        // The parsed menu is dereferenced, so the fixture file must parse as a RestaurantMenu.
        data.restaurantMenu = *RestaurantMenu::fromJson(fixtureJson(QStringLiteral("restaurantMenu.json")));
        // Plain pieces: no box lines change the totals.
        for (RestaurantMenuItem& item : data.restaurantMenu.items)
            item.packageId.clear();
        Loading::instance().clear();
        // The window is made last, after all shared state it may read at construction is reset.
        window = std::make_unique<KitWindow>(width, height);
    }

    ~PaymentFixture()
    {
        // The hub is disconnected before the window and its pages are destroyed, and settle() then
        // runs the deferred deletions before the hooks are cleared.
        PaymentHub::instance().disconnect();
        window.reset();
        KitWindow::settle();
        Utils::restartShell = nullptr;
        PaymentHub::requestWithLoading = nullptr;
        PaymentHub::closeOverlay = nullptr;
    }

    static QString branchId() { return QStringLiteral("5b2f0c1e9a8d4f3b8c7e6d5a4b3c2d1e"); }

    static Branch branch(bool cityTax = false)
    {
        // Only the id and city tax flag are set; everything else keeps Branch's defaults.
        Branch b;
        b.id = branchId();
        b.isCityTax = cityTax;
        return b;
    }

    // pieces of product id in the cart.
    void addToCart(const QString& productId, int pieces)
    {
        // findItem's result is dereferenced, so the id must be on the loaded menu.
        DataProvider& data = DataProvider::instance();
        const RestaurantMenuItem product = *data.restaurantMenu.findItem(productId);
        // Each piece is one addMemberSaleItem call, so pieces 2 adds the product twice.
        for (int i = 0; i < pieces; ++i)
            data.addMemberSaleItem(product);
    }

    // A free bonus line of pieces of product id.
    static void addBonus(const QString& productId, double pieces)
    {
        // Priced at 5000 with a 100 percent discount and a discounted price of 0, the line adds
        // quantity but nothing to pay.
        MemberSaleItem bonus;
        bonus.productId = productId;
        bonus.qty = pieces;
        bonus.price = 5000.0;
        bonus.discountPercent = 100.0;
        bonus.discountedPrice = 0.0;
        DataProvider::instance().bonusItems.append(bonus);
    }

    PaymentWidget* open(bool isExistingSale = false, bool isFreeOrder = false, bool cityTax = false)
    {
        auto* page = new PaymentWidget(branch(cityTax), isExistingSale, isFreeOrder);
        // The push result is not awaited, so the page stays on top and open() returns once
        // settle() has drawn it.
        QCoro::Task<Navigator::Result> shown = window->navigator->push(page);
        Q_UNUSED(shown);
        KitWindow::settle();
        return page;
    }

    // A new order made from two burgers, created and followed.
    PaymentWidget* openCreated(bool cityTax = false)
    {
        addToCart(QStringLiteral("p2"), 2);
        PaymentWidget* page = open(false, false, cityTax);
        // Created, joined, and read once the join is confirmed; the read's
        // reply drawn.
        const auto followed = [&] {
            // A sale number above zero means the order was created; no QNetworkReply left under
            // the connection's manager means every reply, including the read, has been handled.
            return sale().no > 0 && joined() && !requests(QStringLiteral("member/sale/get")).isEmpty()
                && Connection::instance().req().findChildren<QNetworkReply*>().isEmpty();
        };
        // On timeout it only warns; the test goes on and its own checks report the failure.
        if (!QTest::qWaitFor(followed, 5000))
            qWarning("the order was not created and followed");
        KitWindow::settle();
        return page;
    }

    // Makes the demo's unpaid order the current one and opens it.
    PaymentWidget* openExisting()
    {
        // unpaidNo is text, turned into a number to look up the demo order's id; the parsed sale
        // is dereferenced, so it must parse.
        const Json unpaid = sales->sale(sales->idOfNo(DemoSales::unpaidNo.toLongLong()));
        DataProvider::instance().setMemberSale(*MemberSale::fromJson(unpaid));
        // isExistingSale is true, so the page opens on this order instead of creating one.
        return open(true);
    }

    static const MemberSale& sale() { return DataProvider::instance().memberSale; }

    bool joined() const
    {
        // A join counts only if client 1 sent JoinPayment with exactly one argument, the current
        // sale id.
        for (const HubRecord& record : server.hub.clientRecords(1, QStringLiteral("JoinPayment"))) {
            if (record.arguments() == Json::array({ JsonText::toStd(sale().id) }))
                return true;
        }
        return false;
    }

    PaymentMethodListTile* tile(qint64 type) const
    {
        // Tiles are found by object name, e.g. type 11 gives "paymentMethod11".
        return window->find<PaymentMethodListTile>(QStringLiteral("paymentMethod%1").arg(type));
    }

    QWidget* top() const { return window->navigator->topRoute(); }

    template <class T>
    T* waitForTop(int ms = 5000) const
    {
        // The wait's result is ignored; after up to ms the top route is cast again, giving null if
        // it is not a T.
        static_cast<void>(QTest::qWaitFor([&] { return qobject_cast<T*>(top()); }, ms));
        return qobject_cast<T*>(top());
    }

    // Answers the yes/no or message box on top with the button of that name.
    bool answer(const QString& button)
    {
        auto* alert = waitForTop<MyAlertDialog>();
        // False when no alert came up or it has no button of that name; an empty name matches its
        // first Button.
        Button* target = alert ? alert->findChild<Button*>(button) : nullptr;
        if (!target)
            return false;
        window->tap(target);
        return true;
    }

    QString alertNote() const
    {
        auto* alert = waitForTop<MyAlertDialog>();
        MyText* note = alert ? alert->findChild<MyText*>(QStringLiteral("note")) : nullptr;
        // A fixed placeholder stands in when there is no alert or note, so a failed comparison
        // shows why.
        return note ? note->text() : QStringLiteral("<no alert>");
    }

    // The loading dialog's message once it shows the error (or warning) form.
    static QString loadingError(int ms = 5000)
    {
        // A timeout is ignored: the message at that moment is returned, empty when there is none.
        static_cast<void>(QTest::qWaitFor([] {
            const LoadingData& data = Loading::instance().data();
            return data.type == LoadingType::error || data.type == LoadingType::warning;
        }, ms));
        return Loading::instance().data().message.value_or(QString());
    }

    // Every request the fake API recorded for that path, in the order received.
    QList<FakeRequest> requests(const QString& path) const { return server.api.requests(path); }
};
