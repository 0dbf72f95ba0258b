/*
 * Holds the shared state and the backend calls that fill it. Most requests go through store, which
 * awaits the reply, converts it with the given MyResult member and writes the chosen field. The
 * cart methods edit saleItems, then run linesChanged. linesChanged copies the lines into the
 * order, drops bonuses and refreshes the menu's packages before changed is emitted.
 */
#include "providers/dataProvider.h"

#include "core/appValues.h"

#include <QPointer>

DataProvider& DataProvider::instance()
{
    // Created on first use and never deleted here, so the reference stays valid until the program
    // ends.
    static DataProvider* provider = new DataProvider;
    return *provider;
}

// Stores the converted data of a successful result in field. A result whose
// data cannot be read becomes a failure and field keeps what it had.
template <class T>
static void storeData(MyResult& result, std::optional<T> (MyResult::*convert)() const, T& field)
{
    // A failed result is returned as it came, and the field is left alone.
    if (!result.status)
        return;
    if (std::optional<T> value = (result.*convert)())
        field = std::move(*value);
    else
        result = MyResult::error(QStringLiteral("The reply holds data that cannot be read"));
}

template <class T>
QCoro::Task<MyResult> DataProvider::store(QCoro::Task<MyResult> request, std::optional<T> (MyResult::*convert)() const, T DataProvider::*field)
{
    QPointer<DataProvider> self(this);
    MyResult result = co_await std::move(request);
    // If the provider was destroyed while the request ran, nothing is stored or emitted.
    if (!self)
        co_return result;
    storeData(result, convert, this->*field);
    Q_EMIT changed();
    co_return result;
}

QList<Branch> DataProvider::pickupBranches() const
{
    QList<Branch> pickup;
    std::copy_if(branches.cbegin(), branches.cend(), std::back_inserter(pickup),
        [](const Branch& branch) { return branch.isPickup.value_or(false); });
    return pickup;
}

QCoro::Task<MyResult> DataProvider::reqVisibledBranches()
{
    return store(Branch::requestVisibledBranches(), &MyResult::dataToBranches, &DataProvider::branches);
}

QCoro::Task<MyResult> DataProvider::reqRestaurantMenu(QString branchId)
{
    QPointer<DataProvider> self(this);
    // Cleared before the request, so a failed or unreadable reply leaves the menu empty rather
    // than showing the previous branch's menu.
    restaurantMenu = RestaurantMenu();
    MyResult result = co_await RestaurantMenu::request(branchId);
    if (!self)
        co_return result;
    storeData(result, &MyResult::dataToRestaurantMenu, restaurantMenu);
    // The selected group and the cart's packages are applied again to the newly read menu.
    if (!Utils::selectedGroupId.isEmpty())
        restaurantMenu.setGroupItemSelected(Utils::selectedGroupId);
    restaurantMenu.setPackages(saleItems);
    Q_EMIT changed();
    co_return result;
}

QCoro::Task<MyResult> DataProvider::reqCreateMemberSale(MemberSale sale)
{
    return store(MemberSale::requestCreate(std::move(sale)), &MyResult::dataToMemberSale, &DataProvider::memberSale);
}

QCoro::Task<MyResult> DataProvider::reqEmployees()
{
    return store(Employee::request(), &MyResult::dataToEmployees, &DataProvider::employees);
}

QCoro::Task<MyResult> DataProvider::reqQpayCards()
{
    return store(QpayCard::request(), &MyResult::dataToQpayCards, &DataProvider::qpayCards);
}

QCoro::Task<MyResult> DataProvider::reqMemberVouchers()
{
    return store(Member::getMemberVouchers(), &MyResult::dataToVouchers, &DataProvider::vouchers);
}

QCoro::Task<MyResult> DataProvider::reqGiftCards()
{
    return store(Member::getGiftCards(), &MyResult::dataToGiftCards, &DataProvider::giftCards);
}

void DataProvider::setMember(Member value)
{
    member = std::move(value);
    Q_EMIT changed();
}

void DataProvider::removeMember()
{
    member = Member();
    Q_EMIT changed();
}

QCoro::Task<void> DataProvider::setMemberImageUrl(QString url)
{
    QPointer<DataProvider> self(this);
    // The local member changes before Member::set runs, whatever its outcome.
    member.imageUrl = url;
    co_await Member::set(member);
    if (self)
        Q_EMIT changed();
}

void DataProvider::initSale()
{
    memberSale = MemberSale();
    saleItems = {};
    Q_EMIT changed();
}

void DataProvider::setMemberSale(MemberSale sale)
{
    memberSale = std::move(sale);
    Q_EMIT changed();
}

void DataProvider::setMemberSaleId(const QString& id)
{
    memberSale.id = id;
    Q_EMIT changed();
}

void DataProvider::setMemberSaleCancelled()
{
    memberSale.id.clear();
    memberSale.no = 0;
    Q_EMIT changed();
}

void DataProvider::setRestaurantMenuGroupItemSelected(const QString& groupId)
{
    restaurantMenu.setGroupItemSelected(groupId);
    Q_EMIT changed();
}

void DataProvider::linesChanged()
{
    // The order's lines are set to the cart's lines at each cart change.
    memberSale.items = saleItems;
    dropBonuses();
    packagesChanged();
}

// Bonuses are earned by the quantities they were checked for: after a change
// the next press asks the backend again.
void DataProvider::dropBonuses()
{
    // With nothing to drop, it returns before touching the menu items.
    if (!Utils::repeatPurchaseChecked && bonusItems.isEmpty())
        return;
    Utils::repeatPurchaseChecked = false;
    bonusItems.clear();
    for (RestaurantMenuItem& item : restaurantMenu.items)
        item.bonusQty = 0;
}

void DataProvider::packagesChanged()
{
    restaurantMenu.setPackages(saleItems);
    Q_EMIT changed();
}

void DataProvider::addMemberSaleItem(const RestaurantMenuItem& product)
{
    // A line without a quantity counts as 0, so it becomes 1. A product not yet in the cart gets a
    // new line of 1.
    if (MemberSaleItem* line = MemberSaleItem::find(saleItems, product.id))
        line->qty = line->qty.value_or(0.0) + 1.0;
    else
        saleItems.append(product.toSaleItemOf(1));
    linesChanged();
}

void DataProvider::removeMemberSaleItem(const RestaurantMenuItem& product)
{
    if (MemberSaleItem* line = MemberSaleItem::find(saleItems, product.id))
        line->qty = std::max(0.0, line->qty.value_or(0.0) - 1.0);
    linesChanged();
}

void DataProvider::removeAllMemberSaleItem(const RestaurantMenuItem& product)
{
    const QString id = product.id;
    // Removes every line of the product, however many there are.
    saleItems.removeIf([&](const MemberSaleItem& line) { return line.productId == id; });
    linesChanged();
}

void DataProvider::changeToTake(const QString& productId)
{
    if (RestaurantMenuItem* product = restaurantMenu.findItem(productId))
        product->toTake = !product->toTake;
    // The packages are refreshed even when no menu item has that id.
    packagesChanged();
}

double DataProvider::getPackagePrice(const QString& packageId) const
{
    const RestaurantMenuPackage* package = restaurantMenu.findPackage(packageId);
    // Returns 0 for an unknown package or one without a price.
    return package ? package->price.value_or(0.0) : 0.0;
}

void DataProvider::addBonusItem(MemberSaleItem line)
{
    // A product already among the bonuses gains 1, whatever qty the new line carries. The first
    // line of a product is kept with its own qty.
    if (MemberSaleItem* bonus = MemberSaleItem::find(bonusItems, line.productId))
        bonus->qty = bonus->qty.value_or(0.0) + 1.0;
    else
        bonusItems.append(std::move(line));
    Q_EMIT changed();
}
