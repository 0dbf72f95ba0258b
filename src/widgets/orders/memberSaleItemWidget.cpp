/*
 * Builds an order-history card on a grid. The top row holds the number; below it, the type icon
 * spans two rows at the left, the status sits above the date in the stretching middle column, and
 * the amount to pay spans both rows at the right. A tap pushes a MemberSaleDetail page built from
 * the sale the card captured.
 */
#include "widgets/orders/memberSaleItemWidget.h"

#include "components/myText.h"
#include "components/navigator.h"
#include "core/formats.h"
#include "core/orderTexts.h"
#include "core/spacing.h"
#include "widgets/orders/memberSaleDetail.h"

#include <QGridLayout>

Icon MemberSaleItemWidget::typeIcon(OrderType type)
{
    constexpr Icon deliveryIcon = 0xea72;
    constexpr Icon pickupIcon = 0xea74;
    constexpr Icon qrIcon = 0xef6b;
    // Delivery and pickup each get their own glyph; every other order type falls back to the
    // third.
    switch (type) {
    case OrderType::delivery: return deliveryIcon;
    case OrderType::pickup: return pickupIcon;
    default: return qrIcon;
    }
}

MemberSaleItemWidget::MemberSaleItemWidget(const MemberSale& sale, QWidget* parent)
    : CardTile(myCardDecoration(), parent)
{
    setObjectName(QStringLiteral("MemberSaleItemWidget"));
    auto* grid = new QGridLayout(this);
    // Padding is added on top of the room() margins the card tile reports.
    grid->setContentsMargins(room() + QMargins(int(flex2), int(flex), int(flex2), int(flex)));
    grid->setHorizontalSpacing(int(flex));
    grid->setVerticalSpacing(int(flexH));
    grid->addWidget(new MyText(QStringLiteral("#") + QString::number(sale.no), TextStyle { .weight = 500, .size = 18, .color = Styles::dark }), 0, 0, 1, 3);
    auto* icon = new IconView(typeIcon(sale.orderType), 28, Styles::dark);
    icon->setObjectName(QStringLiteral("typeIcon"));
    grid->addWidget(icon, 1, 0, 2, 1, Qt::AlignVCenter);
    // The status colour comes from Styles::readableOn, given the sale's status colour and cream.
    auto* status = new MyText(orderStatusText(sale.orderStatus), TextStyle { .weight = 300, .size = 16, .color = Styles::readableOn(sale.statusColor(), Styles::cream) });
    status->setObjectName(QStringLiteral("status"));
    grid->addWidget(status, 1, 1);
    // An order without a date shows empty text in that cell.
    auto* date = new MyText(sale.date ? datetimeFormatter.format(*sale.date) : QString(), TextStyle { .weight = 300, .size = 12, .color = Styles::dark });
    date->setObjectName(QStringLiteral("date"));
    grid->addWidget(date, 2, 1);
    // A missing amount to pay shows as zero.
    auto* price = new MyText(ExtendedDouble::toMoneyWithCurrency(sale.pricePay.value_or(0.0)), TextStyle { .weight = 500, .size = 16, .color = Styles::dark });
    price->setObjectName(QStringLiteral("price"));
    grid->addWidget(price, 1, 2, 2, 1, Qt::AlignRight | Qt::AlignVCenter);
    grid->setColumnStretch(1, 1);
    // The lambda holds its own copy of the sale, and each tap builds a new detail page from it.
    setOnTap([sale] { Utils::pushPage(new MemberSaleDetail(sale)); });
}
