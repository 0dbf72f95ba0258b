#pragma once

#include "core/jsonText.h"
#include "core/myResult.h"
#include "models/memberSaleItem.h"
#include "models/repeatPurchase.h"
#include "models/restaurantMenuCss.h"
#include "models/restaurantMenuGroup.h"
#include "models/restaurantMenuItem.h"
#include "models/restaurantMenuItemCartCss.h"
#include "models/restaurantMenuPackage.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

// A branch's menu and the cart's view of it: quantities come from the cart
// lines, the take-away flags, bonus pieces and package counts live here.
// A default-made menu is the empty menu.
class RestaurantMenu
{
public:
    QList<RestaurantMenuGroup> groups;
    QList<RestaurantMenuItem> items;
    QList<RestaurantMenuPackage> packages;

    static std::optional<RestaurantMenu> fromJson(const Json& json);

    using Lines = QList<MemberSaleItem>;

    // Packaged take-away products in the cart, in menu order.
    QList<RestaurantMenuItem> packagedItems(const Lines& lines = MemberSaleItem::cartLines()) const;
    // Recounts every package from the cart.
    void setPackages(const Lines& lines = MemberSaleItem::cartLines());
    // The order lines: products in the cart, then the needed packages.
    QList<MemberSaleItem> itemsToSaleItems(const Lines& lines = MemberSaleItem::cartLines()) const;
    double totalPrice(const Lines& lines = MemberSaleItem::cartLines()) const;
    qint64 totalQty(const Lines& lines = MemberSaleItem::cartLines()) const;

    // Products of the selected group; selects the first group when none is.
    QList<RestaurantMenuItem> selectedGroupItems();
    // Selects the group id and remembers it for the next load; an id that
    // no group has selects nothing and is not remembered.
    void setGroupItemSelected(const QString& id);

    static int groupCrossAxisCount(double width);
    int itemCrossAxisCount(double width);
    RestaurantMenuCss css(double width);
    static RestaurantMenuItemCartCss cartCss(double width);

    // The first product or package of that id, or none.
    RestaurantMenuItem* findItem(const QString& id);
    const RestaurantMenuPackage* findPackage(const QString& id) const;
    RestaurantMenuPackage* findPackage(const QString& id);

    // A null branchId sends no query.
    static QCoro::Task<MyResult> request(QString branchId = QString());
    static QCoro::Task<MyResult> requestItemVisible(QString id, bool isActive);

private:
    struct CartProduct
    {
        qsizetype index;
        qint64 qty;
    };

    // The products that have a cart line, each once with its first line's
    // pieces, in menu order.
    QList<CartProduct> cartProducts(const Lines& lines) const;
    qsizetype indexOf(const QString& id) const;
    void reindex() const;
    const RestaurantMenuGroup* selectedGroup();

    // First product of each id; rebuilt when products are added or removed,
    // or a product found no longer has the id looked for.
    mutable QHash<QString, qsizetype> m_index;
    mutable qsizetype m_indexedCount = -1;
};

namespace Utils {
// The group selected last, selected again when the menu is reloaded.
inline QString selectedGroupId;
}
