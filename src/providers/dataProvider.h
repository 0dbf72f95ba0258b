#pragma once

#include "core/myResult.h"
#include "models/appBanner.h"
#include "models/branch.h"
#include "models/employee.h"
#include "models/giftcard.h"
#include "models/member.h"
#include "models/memberSale.h"
#include "models/qpayCard.h"
#include "models/restaurantMenu.h"
#include "models/voucher.h"

#include <QList>
#include <QObject>
#include <qcoro/qcorotask.h>

// The app-wide state that several screens share. Emits changed after each
// change. Every change of the cart lines makes them the current order's
// lines as well (one shared list), until the order is replaced, and drops
// the bonuses of a repeat-purchase check made for the lines before.
class DataProvider : public QObject
{
    Q_OBJECT
public:
    static DataProvider& instance();

    QList<Branch> branches;
    RestaurantMenu restaurantMenu;
    MemberSale memberSale;
    QList<Employee> employees;
    Member member;
    QList<MemberSaleItem> saleItems;
    QList<MemberSaleItem> bonusItems;
    // Nothing fills the banners: the home tab's banner area stays empty.
    QList<AppBanner> banners;
    QList<QpayCard> qpayCards;
    QList<Voucher> vouchers;
    QList<Giftcard> giftCards;

    QList<Branch> pickupBranches() const;

    // Backend operations: store the reply's records on success (a reply
    // whose records cannot be read keeps what was there and fails), notify
    // in every case, give the result.
    QCoro::Task<MyResult> reqVisibledBranches();
    QCoro::Task<MyResult> reqRestaurantMenu(QString branchId);
    QCoro::Task<MyResult> reqCreateMemberSale(MemberSale sale);
    QCoro::Task<MyResult> reqEmployees();
    QCoro::Task<MyResult> reqQpayCards();
    QCoro::Task<MyResult> reqMemberVouchers();
    QCoro::Task<MyResult> reqGiftCards();

    void setMember(Member value);
    void removeMember();
    QCoro::Task<void> setMemberImageUrl(QString url);
    void initSale();
    void setMemberSale(MemberSale sale);
    void setMemberSaleId(const QString& id);
    void setMemberSaleCancelled();
    void setRestaurantMenuGroupItemSelected(const QString& groupId);

    // The cart.
    void addMemberSaleItem(const RestaurantMenuItem& product);
    void removeMemberSaleItem(const RestaurantMenuItem& product);
    void removeAllMemberSaleItem(const RestaurantMenuItem& product);
    void changeToTake(const QString& productId);
    double getPackagePrice(const QString& packageId) const;
    void addBonusItem(MemberSaleItem line);

Q_SIGNALS:
    void changed();

private:
    DataProvider() = default;

    template <class T>
    QCoro::Task<MyResult> store(QCoro::Task<MyResult> request, std::optional<T> (MyResult::*convert)() const, T DataProvider::*field);
    void linesChanged();
    void packagesChanged();
    void dropBonuses();
};
