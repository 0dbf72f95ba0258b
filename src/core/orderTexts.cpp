/*
 * Maps order statuses and types to the Mongolian texts that the order pages show, with one shared
 * text for values that have none.
 */
#include "core/orderTexts.h"

static QString unknownText()
{
    return QStringLiteral("Тодорхойгүй");
}

QString orderStatusText(OrderStatus status)
{
    switch (status) {
    case OrderStatus::pending: return QStringLiteral("Хүлээгдэж байгаа");
    case OrderStatus::paid: return QStringLiteral("Төлбөр төлөгдсөн");
    case OrderStatus::orderIsReady: return QStringLiteral("Бэлэн болсон");
    case OrderStatus::delivering: return QStringLiteral("Хүргэж байна");
    case OrderStatus::delivered: return QStringLiteral("Хүргэгдсэн");
    case OrderStatus::accepted: return QStringLiteral("Хүлээн авсан");
    case OrderStatus::completed: return QStringLiteral("Биелэсэн");
    case OrderStatus::canceled: return QStringLiteral("Цуцалсан");
    // These three statuses have no text of their own and get the unknown text.
    case OrderStatus::none:
    case OrderStatus::underPayment:
    case OrderStatus::returned: break;
    }
    return unknownText();
}

QString orderTypeText(OrderType type)
{
    switch (type) {
    case OrderType::restaurant: return QStringLiteral("Ресторанд зочилсон");
    case OrderType::delivery: return QStringLiteral("Хүргэлт");
    case OrderType::pickup: return QStringLiteral("Авч явах");
    case OrderType::vip: return QStringLiteral("VIP захиалга");
    case OrderType::none: break;
    }
    return unknownText();
}
