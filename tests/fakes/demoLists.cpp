/*
 * Builds the demo customer's past orders, gift cards and vouchers once, in the constructor, and
 * serves them on the fake backend along with the PNG pictures they point to. serveImage both
 * registers a picture route and returns its full URL, so each imageUrl it hands out resolves on
 * the same backend. Past orders stay in m_orders and are answered a page at a time or one by id;
 * gift cards and vouchers are fixed replies.
 */
#include "fakes/demoLists.h"
#include "fakes/demoText.h"

#include "core/enums.h"

#include <QBuffer>
#include <QDateTime>
#include <QImage>
#include <QPainter>

using DemoText::localIsoText;

namespace {

struct ListDish
{
    const char* name;
    const char* category;
    double price;
    QRgb ground;
    QRgb shape;
};

// A dish's index here is also its product number, "p0" to "p4", and its picture file number.
constexpr ListDish demoDishes[] = {
    { "Бууз", "Үндэсний хоол", 1800.0, 0xFFF3DAC0, 0xFFC8553D },
    { "Цуйван", "Үндэсний хоол", 14500.0, 0xFFFFE8B0, 0xFF8D6E63 },
    { "Бургер", "Түргэн хоол", 16900.0, 0xFFFFD6A5, 0xFFFA7A50 },
    { "Кола", "Ундаа", 3500.0, 0xFFD0E8F2, 0xFF5D4037 },
    { "Салат", "Хүйтэн зууш", 9800.0, 0xFFE3F4D7, 0xFF66BB6A },
};

}

DemoLists::DemoLists(FakeBackend& api)
    : m_api(api)
{
    QList<QString> pictures;
    // pictures.size() before the append is the index of the dish being drawn, so the files run
    // from dish-0 to dish-4 in table order.
    for (const ListDish& dish : demoDishes)
        pictures.append(serveImage(QStringLiteral("lists/dish-%1.png").arg(pictures.size()), QColor::fromRgba(dish.ground), QColor::fromRgba(dish.shape), QSize(240, 240)));
    // Order dates count back from this fixed time, so the history does not change with the clock.
    const QDateTime newest(QDate(2026, 12, 14), QTime(19, 30));
    for (int i = 0; i < orderCount; ++i) {
        // Types and statuses cycle with the order index, wrapping at their counts.
        const auto type = OrderType(i % orderTypeCount);
        Json lines = Json::array();
        double total = 0.0;
        // Order i has i % 4 + 1 lines. For i = 6, dishes 1, 2 and 3 with quantities 1, 2 and 3
        // total 14500 + 33800 + 10500 = 58800.
        for (int d = 0; d <= i % 4; ++d) {
            const int dish = (i + d) % int(std::size(demoDishes));
            const double qty = double(1 + (i + d) % 3);
            total += qty * demoDishes[dish].price;
            lines.push_back(Json { { "id", QStringLiteral("hist-%1-%2").arg(i).arg(d).toStdString() }, { "productId", QStringLiteral("p%1").arg(dish).toStdString() },
                { "itemName", demoDishes[dish].name }, { "imageUrl", pictures[dish].toStdString() }, { "categoryId", "g1" },
                { "categoryName", demoDishes[dish].category }, { "price", demoDishes[dish].price }, { "discountPercent", 0.0 },
                { "discountedPrice", demoDishes[dish].price }, { "qty", qty }, { "priceTotal", qty * demoDishes[dish].price },
                { "orderStatus", i % orderStatusCount }, { "toTake", type == OrderType::pickup } });
        }
        // Pending and canceled orders show nothing paid; any other status shows the full total as
        // paid.
        const bool paid = OrderStatus(i % orderStatusCount) != OrderStatus::pending && OrderStatus(i % orderStatusCount) != OrderStatus::canceled;
        // Numbers start at 7100100, each order is seven hours older than the one before, and
        // orders that are not pick-up get 00:00:00 as arrival.
        m_orders.push_back(Json { { "id", QStringLiteral("hist-%1").arg(i).toStdString() }, { "no", 7100100 + i }, { "tableNo", "A3" },
            { "saleDeviceType", 0 }, { "branchId", "b1" }, { "serviceEmployeeId", "" }, { "date", localIsoText(newest.addSecs(-i * 7 * 3600)) },
            { "arrivalTime", type == OrderType::pickup ? "12:30:00" : "00:00:00" }, { "orderType", wireIndex(type) }, { "price", total },
            { "voucherPercent", 0.0 }, { "pricePay", total }, { "pricePaid", paid ? total : 0.0 }, { "orderStatus", i % orderStatusCount },
            { "isPrint", false }, { "posApiBillType", 1 }, { "posApiCustomerName", "" }, { "posApiCustomerNo", "" }, { "items", lines },
            { "paymentMethods", Json::array() }, { "payments", Json::array() }, { "posapis", Json::array() } });
    }
    // The history takes over from the customer demo's empty one.
    api.replace("GET", QStringLiteral("member/sales"), [this](const FakeRequest& r) { return page(r); });
    api.on("GET", QStringLiteral("member/sale/get"), [this](const FakeRequest& r) { return order(r); });

    // Only the first gift card has a picture; the others send an empty imageUrl.
    const std::string cardPicture = serveImage(QStringLiteral("lists/giftcard.png"), QColor::fromRgba(0xFF515D60), QColor::fromRgba(0xFFFA7A50), QSize(506, 319)).toStdString();
    const Json giftCards = Json::array({
        Json { { "id", "g1" }, { "date", "2026-12-01T10:00:00" }, { "endDate", "2027-06-01T10:00:00" }, { "promoCode", "ab12k" }, { "amount", 100000.0 }, { "status", 0 }, { "imageUrl", cardPicture } },
        Json { { "id", "g2" }, { "date", "2026-11-20T10:00:00" }, { "endDate", "2027-05-20T10:00:00" }, { "promoCode", "c7d9e" }, { "amount", 50000.0 }, { "status", 0 }, { "imageUrl", "" } },
        Json { { "id", "g3" }, { "date", "2026-10-02T10:00:00" }, { "endDate", "2027-04-02T10:00:00" }, { "promoCode", "f3g8h" }, { "amount", 12500.0 }, { "status", 2 }, { "imageUrl", "" } },
    });
    api.on("GET", QStringLiteral("member/giftCards"), FakeResponse::envelope(giftCards));
    Json vouchers = Json::array();
    const QRgb voucherColours[][2] = { { 0xFFFA7A50, 0xFFF3DAC0 }, { 0xFF4CA2FF, 0xFFFFFFFF }, { 0xFF8A9EA1, 0xFF515D60 } };
    // Voucher i gets 10 + 5i percent, so 10, 15 and 20. Its status is i, except the third voucher,
    // which gets 3.
    for (int i = 0; i < 3; ++i) {
        const QString picture = serveImage(QStringLiteral("lists/voucher-%1.png").arg(i), QColor::fromRgba(voucherColours[i][0]), QColor::fromRgba(voucherColours[i][1]), QSize(420, 240));
        vouchers.push_back(Json { { "id", QStringLiteral("v%1").arg(i).toStdString() }, { "date", "2026-12-01T10:00:00" }, { "endDate", "2026-12-31T18:00:00" },
            { "promoCode", QStringLiteral("v%1abc").arg(i).toStdString() }, { "percent", 10.0 + 5 * i }, { "status", i == 2 ? 3 : i }, { "imageUrl", picture.toStdString() } });
    }
    api.on("GET", QStringLiteral("member/vouchers"), FakeResponse::envelope(vouchers));
}

FakeResponse DemoLists::page(const FakeRequest& request) const
{
    // A missing or non-numeric page reads as 0 and, like a negative page, yields an empty list.
    const int page = request.queryValue(QStringLiteral("page")).toInt();
    Json shown = Json::array();
    // Page 1 holds orders 0 to 9 and page 3 the last seven, 20 to 26; page 4 and later are empty.
    for (int i = (page - 1) * pageSize; page > 0 && i < qMin(page * pageSize, orderCount); ++i)
        shown.push_back(m_orders[size_t(i)]);
    return FakeResponse::envelope(shown);
}

FakeResponse DemoLists::order(const FakeRequest& request) const
{
    // Searches by exact id in order; an unknown id fails with a not-found message.
    const std::string id = request.queryValue(QStringLiteral("id")).toStdString();
    for (const Json& order : m_orders)
        if (order.value("id", "") == id)
            return FakeResponse::envelope(order);
    return FakeResponse::failure(QStringLiteral("Захиалга олдсонгүй"));
}

// A flat picture: a ground with a round shape, served as PNG.
QString DemoLists::serveImage(const QString& name, const QColor& ground, const QColor& shape, QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(ground);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(shape);
    const int side = qMin(size.width(), size.height());
    // The circle's diameter is 0.7 of the shorter side, near the top right. For 240 by 240 it
    // spans x 24 to 192 and y 36 to 204.
    painter.drawEllipse(QRectF(size.width() - side * 0.9, side * 0.15, side * 0.7, side * 0.7));
    painter.end();
    FakeResponse picture;
    QBuffer buffer(&picture.body);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    picture.contentType = "image/png";
    // Each picture gets its own route under images/. The returned URL uses the same base and path,
    // so it reaches that route.
    m_api.on("GET", QStringLiteral("images/") + name, picture);
    return m_api.baseUrl() + QStringLiteral("images/") + name;
}
