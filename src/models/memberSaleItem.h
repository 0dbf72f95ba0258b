#pragma once

#include "core/enums.h"
#include "core/jsonText.h"

#include <QColor>
#include <QList>
#include <QString>
#include <optional>

// One line of an order; also one line of the cart.
struct MemberSaleItem
{
    QString id;
    QString productId;
    QString itemName;
    QString imageUrl;
    QString categoryId;
    QString categoryName;
    std::optional<double> price;
    std::optional<double> discountPercent;
    std::optional<double> discountedPrice;
    std::optional<double> qty;
    std::optional<double> priceTotal;
    OrderStatus orderStatus = OrderStatus::none;
    std::optional<bool> toTake;

    static std::optional<MemberSaleItem> fromJson(const Json& json);
    // The line as the order bodies send it.
    Json toMap() const;
    QColor statusColor() const;

    // The cart lines of the app-wide state.
    static const QList<MemberSaleItem>& cartLines();
    // The first line of productId in lines, or none.
    static const MemberSaleItem* find(const QList<MemberSaleItem>& lines, const QString& productId);
    static MemberSaleItem* find(QList<MemberSaleItem>& lines, const QString& productId);
};
