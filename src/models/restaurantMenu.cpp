/*
 * Holds a branch's restaurant menu, with its groups, products and take-away packages, and turns a
 * cart into order lines and totals. Product lookups by id go through a position index that is
 * rebuilt when the product count changes or a hit points at a different id. cartProducts collapses
 * cart lines to one entry per known product, and every cart method works from it. setPackages must
 * run before itemsToSaleItems or totalPrice, since both read each package's qty, which only
 * setPackages fills from the cart.
 */
#include "models/restaurantMenu.h"

#include "core/jsonFields.h"
#include "core/jsonTextPool.h"
#include "core/utils.h"

#include <QSet>
#include <algorithm>

std::optional<RestaurantMenu> RestaurantMenu::fromJson(const Json& json)
{
    JsonFields f(json);
    RestaurantMenu menu;
    menu.groups = f.list<RestaurantMenuGroup>("groups", RestaurantMenuGroup::fromJson);
    // One pool is shared by every product parse of this menu.
    JsonTextPool pool;
    const auto product = [&pool](const Json& value) { return RestaurantMenuItem::fromJson(value, pool); };
    menu.items = f.list<RestaurantMenuItem>("products", product);
    menu.packages = f.list<RestaurantMenuPackage>("packages", RestaurantMenuPackage::fromJson);
    if (!f.ok())
        return std::nullopt;
    // The index is built only once all three lists have parsed without error.
    menu.reindex();
    return menu;
}

void RestaurantMenu::reindex() const
{
    m_index.clear();
    m_index.reserve(items.size());
    // The walk runs from last to first, so the final insert for an id carries its lowest position;
    // with ids A, B, A, A is written last with 0.
    for (qsizetype i = items.size() - 1; i >= 0; --i)
        m_index.insert(items[i].id, i);
    // Storing the count lets indexOf notice added or removed products.
    m_indexedCount = items.size();
}

qsizetype RestaurantMenu::indexOf(const QString& id) const
{
    // A change in product count makes the stored positions stale, so they are rebuilt first.
    if (m_indexedCount != items.size())
        reindex();
    auto it = m_index.constFind(id);
    // A hit is used only if the product at that position still has this id; otherwise the lookup
    // runs again after a rebuild.
    if (it != m_index.cend() && items[*it].id != id) {
        // A product was changed in place since the list was indexed.
        reindex();
        it = m_index.constFind(id);
    }
    return it == m_index.cend() ? -1 : *it;
}

QList<RestaurantMenu::CartProduct> RestaurantMenu::cartProducts(const Lines& lines) const
{
    QList<CartProduct> products;
    QSet<QString> seen;
    for (const MemberSaleItem& line : lines) {
        // Only the first line of a product counts; later lines with the same productId are
        // skipped.
        if (seen.contains(line.productId))
            continue;
        seen.insert(line.productId);
        const qsizetype index = indexOf(line.productId);
        // Products not on the menu are dropped, and the quantity is cut to a whole number: 2.7
        // gives 2 and a missing qty gives 0.
        if (index >= 0)
            products.append({ index, qint64(line.qty.value_or(0.0)) });
    }
    // Sorting by menu position makes the result follow the menu, not the cart: with menu A, B and
    // lines B×2, A×1 the result is A×1, then B×2.
    std::sort(products.begin(), products.end(), [](const CartProduct& a, const CartProduct& b) { return a.index < b.index; });
    return products;
}

RestaurantMenuItem* RestaurantMenu::findItem(const QString& id)
{
    const qsizetype index = indexOf(id);
    return index >= 0 ? &items[index] : nullptr;
}

const RestaurantMenuPackage* RestaurantMenu::findPackage(const QString& id) const
{
    const auto found = std::find_if(packages.cbegin(), packages.cend(), [&](const RestaurantMenuPackage& p) { return p.id == id; });
    return found == packages.cend() ? nullptr : &*found;
}

RestaurantMenuPackage* RestaurantMenu::findPackage(const QString& id)
{
    // The non-const lookup reuses the const search and removes const from its result, since this
    // overload is only reached on a non-const menu.
    return const_cast<RestaurantMenuPackage*>(std::as_const(*this).findPackage(id));
}

QList<RestaurantMenuItem> RestaurantMenu::packagedItems(const Lines& lines) const
{
    QList<RestaurantMenuItem> packaged;
    for (const CartProduct& product : cartProducts(lines)) {
        const RestaurantMenuItem& item = items[product.index];
        // A product is listed only with a positive quantity, a package and toTake set, once each
        // and in menu order.
        if (product.qty > 0 && item.isPackaged() && item.toTake)
            packaged.append(item);
    }
    return packaged;
}

void RestaurantMenu::setPackages(const Lines& lines)
{
    // All counts are reset first, so a package no longer needed drops to 0 and repeated calls do
    // not pile up.
    for (RestaurantMenuPackage& package : packages)
        package.qty = 0.0;
    for (const CartProduct& product : cartProducts(lines)) {
        const RestaurantMenuItem& item = items[product.index];
        if (product.qty <= 0 || !item.isPackaged() || !item.toTake)
            continue;
        // A packageId that names no package is skipped; each matching product adds packagesFor its
        // quantity to that package.
        if (RestaurantMenuPackage* package = findPackage(item.packageId))
            package->qty += double(item.packagesFor(product.qty));
    }
}

QList<MemberSaleItem> RestaurantMenu::itemsToSaleItems(const Lines& lines) const
{
    QList<MemberSaleItem> saleItems;
    for (const CartProduct& product : cartProducts(lines)) {
        // Products with quantity 0 give no line.
        if (product.qty > 0)
            saleItems.append(items[product.index].toSaleItemOf(product.qty));
    }
    for (const RestaurantMenuPackage& package : packages) {
        // Only packages given a count by setPackages produce lines.
        if (package.qty <= 0)
            continue;
        MemberSaleItem line;
        line.productId = package.id;
        line.price = package.price;
        // A package line has no discount, so its discounted price equals its price, and it is
        // marked take-away.
        line.discountPercent = 0.0;
        line.discountedPrice = package.price;
        line.qty = package.qty;
        line.priceTotal = 0.0;
        line.orderStatus = OrderStatus::none;
        line.toTake = true;
        saleItems.append(line);
    }
    return saleItems;
}

double RestaurantMenu::totalPrice(const Lines& lines) const
{
    double total = 0.0;
    for (const CartProduct& product : cartProducts(lines))
        total += double(product.qty) * items[product.index].discountedPrice.value_or(0.0);
    for (const RestaurantMenuPackage& package : packages)
        total += package.qty * package.price.value_or(0.0);
    return total;
}

qint64 RestaurantMenu::totalQty(const Lines& lines) const
{
    qint64 total = 0;
    // Only product quantities are added; packages are left out.
    for (const CartProduct& product : cartProducts(lines))
        total += product.qty;
    return total;
}

const RestaurantMenuGroup* RestaurantMenu::selectedGroup()
{
    if (groups.isEmpty())
        return nullptr;
    const auto selected = std::find_if(groups.begin(), groups.end(), [](const RestaurantMenuGroup& g) { return g.selected; });
    if (selected != groups.end())
        return &*selected;
    // With no group marked, the first one is marked selected and returned, which is why this
    // method changes the menu.
    groups.first().selected = true;
    return &groups.first();
}

QList<RestaurantMenuItem> RestaurantMenu::selectedGroupItems()
{
    const RestaurantMenuGroup* group = selectedGroup();
    if (!group)
        return {};
    QList<RestaurantMenuItem> selected;
    // The chosen items keep their menu order.
    std::copy_if(items.cbegin(), items.cend(), std::back_inserter(selected),
        [&](const RestaurantMenuItem& item) { return item.categoryId == group->id; });
    return selected;
}

void RestaurantMenu::setGroupItemSelected(const QString& id)
{
    // All marks are cleared first, so an unknown id leaves no group selected and
    // Utils::selectedGroupId unchanged; the next selectedGroup call then picks the first group.
    for (RestaurantMenuGroup& group : groups)
        group.selected = false;
    const auto found = std::find_if(groups.begin(), groups.end(), [&](const RestaurantMenuGroup& g) { return g.id == id; });
    if (found == groups.end())
        return;
    found->selected = true;
    Utils::selectedGroupId = id;
}

int RestaurantMenu::groupCrossAxisCount(double width)
{
    // Below 450 the count is 4; from there it grows with width, so 900 gives int(4.5 × 900 / 450)
    // = 9 and exactly 450 gives 4.
    return width < 450 ? 4 : int(4.5 * width / 450);
}

int RestaurantMenu::itemCrossAxisCount(double width)
{
    const RestaurantMenuGroup* group = selectedGroup();
    if (!group || items.isEmpty())
        return 2;
    // n counts the selected group's products, which picks how dense the grid is.
    const auto n = std::count_if(items.cbegin(), items.cend(), [&](const RestaurantMenuItem& item) { return item.categoryId == group->id; });
    if (width > 450) {
        // Larger groups get more columns: at width 900 with 15 products k is 3.0, giving int(3.0 ×
        // 900 / 450) = 6.
        const double k = n <= 12 ? 2.4 : (n <= 20 ? 3.0 : 3.5);
        return int(k * width / 450);
    }
    // At 450 and below, a group of more than 12 products uses 3 columns, a smaller one 2.
    return n > 12 ? 3 : 2;
}

RestaurantMenuCss RestaurantMenu::css(double width)
{
    // The item column count goes through selectedGroup, so calling css can mark the first group
    // selected.
    return RestaurantMenuCss::forWidth(width, itemCrossAxisCount(width), groupCrossAxisCount(width));
}

RestaurantMenuItemCartCss RestaurantMenu::cartCss(double width)
{
    return RestaurantMenuItemCartCss::forWidth(width);
}

QCoro::Task<MyResult> RestaurantMenu::request(QString branchId)
{
    // A null branchId sends no query, while an empty but non-null one still sends branchId with an
    // empty value.
    const QString query = branchId.isNull() ? QString() : Utils::query({ { "branchId", branchId } });
    return Utils::get(QStringLiteral("branch/restaurantMenu"), query);
}

QCoro::Task<MyResult> RestaurantMenu::requestItemVisible(QString id, bool isActive)
{
    // isActive goes out as the text true or false.
    return Utils::get(QStringLiteral("branch/restaurantMenu/item/visible"),
        Utils::query({ { "id", id }, { "isActive", isActive ? QStringLiteral("true") : QStringLiteral("false") } }));
}

std::optional<RestaurantMenu> MyResult::dataToRestaurantMenu() const
{
    return dataToRecord(RestaurantMenu::fromJson, RestaurantMenu());
}
