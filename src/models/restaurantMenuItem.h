#pragma once

#include "core/jsonText.h"
#include "models/memberSaleItem.h"

#include <QList>
#include <QString>
#include <optional>

class JsonTextPool;

// A product of the menu, with its local take-away flag and bonus pieces.
struct RestaurantMenuItem
{
    QString id;
    QString name;
    QString categoryId;
    std::optional<double> price;
    QString imageUrl;
    QString note;
    std::optional<bool> isActive;
    bool toTake = false;
    QString packageId;
    std::optional<qint64> packageQty;
    std::optional<qint64> packageInQty;
    std::optional<double> discountPercent;
    std::optional<double> discountedPrice;
    qint64 bonusQty = 0;

    // toTake starts as whether the current order type is pick-up.
    static std::optional<RestaurantMenuItem> fromJson(const Json& json);
    // The same, sharing the group and package ids of a menu through pool.
    static std::optional<RestaurantMenuItem> fromJson(const Json& json, JsonTextPool& pool);

    // Pieces in the cart, truncated; 0 without a line.
    qint64 qty(const QList<MemberSaleItem>& lines = MemberSaleItem::cartLines()) const;
    bool isPackaged() const { return !packageId.isEmpty(); }
    // Packages that qty pieces need, rounded up; 0 without a package rule.
    qint64 packagesFor(qint64 qty) const;
    qint64 totalPackage2(const QList<MemberSaleItem>& lines = MemberSaleItem::cartLines()) const;
    MemberSaleItem toSaleItem(const QList<MemberSaleItem>& lines = MemberSaleItem::cartLines()) const;
    // The line of qty pieces of this product.
    MemberSaleItem toSaleItemOf(qint64 qty) const;

    bool operator==(const RestaurantMenuItem&) const = default;
};
