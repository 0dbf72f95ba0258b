#pragma once

#include "core/jsonText.h"
#include "models/memberSaleItem.h"

#include <QList>
#include <QString>
#include <optional>

// A group of the menu.
struct RestaurantMenuGroup
{
    QString id;
    QString name;
    QString iconName;
    bool selected = false;

    static std::optional<RestaurantMenuGroup> fromJson(const Json& json);
    // Pieces of this group in the cart, each line truncated.
    qint64 itemsQty(const QList<MemberSaleItem>& lines = MemberSaleItem::cartLines()) const;
};
