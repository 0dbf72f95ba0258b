#pragma once

#include "fakes/screenCheck.h"
#include "components/accessibleTree.h"
#include "core/appValues.h"
#include "widgets/accountFixture.h"

#include <QDir>

// The demo backend with its menu loaded into an empty cart, for an order type.
struct CartFixture : AccountFixture
{
    explicit CartFixture(OrderType type = OrderType::restaurant)
    {
        Utils::orderType = type;
        Utils::repeatPurchaseChecked = false;
        Utils::tableNo.clear();
        DataProvider& data = DataProvider::instance();
        data.initSale();
        data.bonusItems.clear();
        QCoro::waitFor(data.reqRestaurantMenu(branchId()));
        // The order's calls carry a member's token, as after a sign-in.
        if (!QCoro::waitFor(Member::requestToken(QStringLiteral("99112233"), QStringLiteral("Demo1234"))).status)
            qFatal("the demo customer does not sign in");
    }

    ~CartFixture()
    {
        DataProvider::instance().initSale();
        DataProvider::instance().bonusItems.clear();
        Utils::orderType = OrderType::none;
        Utils::repeatPurchaseChecked = false;
    }

    static QString branchId() { return QStringLiteral("5b2f0c1e9a8d4f3b8c7e6d5a4b3c2d1e"); }

    // Puts pieces of the menu product id into the cart.
    static void add(const QString& id, int pieces)
    {
        DataProvider& data = DataProvider::instance();
        const RestaurantMenuItem item = *data.restaurantMenu.findItem(id);
        for (int i = 0; i < pieces; ++i)
            data.addMemberSaleItem(item);
    }

    static RestaurantMenuItem& product(const QString& id) { return *DataProvider::instance().restaurantMenu.findItem(id); }

    QString topName() const { return navigator()->topRoute() ? navigator()->topRoute()->objectName() : QString(); }

    bool waitTop(const QString& name, int ms = 5000) const
    {
        return QTest::qWaitFor([&] { return topName() == name; }, ms);
    }

    // Saves the window as a PNG under build/renders and gives what the
    // accessibility walk and the screen check found wrong.
    QStringList render(const QString& name) const
    {
        KitWindow::settle();
        const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/../renders"));
        folder.mkpath(QStringLiteral("."));
        navigator()->grab().save(folder.filePath(name + QStringLiteral(".png")));
        QStringList found = treeFaults(navigator());
        if (const QString report = ScreenCheck::run(navigator(), folder, name); !report.isEmpty())
            found << report;
        return found;
    }
};
