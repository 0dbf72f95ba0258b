/*
 * Generates a menu of groups, products and packages from a Shape. The lead menu's entries come
 * first and generated ones are appended after them. Generated ids come from hexId, so the same
 * numbers always give the same ids. reply wraps that data in the success envelope, while
 * pictureUrl and picture give the URL and the PNG bytes of a numbered dish picture.
 */
#include "fakes/demoMenu.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <array>

namespace {

const std::array<const char*, 10> menuDishes {"Бууз", "Хуушуур", "Цуйван", "Банш", "Гуляш", "Шөл", "Салат", "Бургер", "Пицца", "Кофе"};
const std::array<const char*, 8> icons {"restaurant", "cafe", "hamburger", "ice_cream", "beer", "wine", "leaf", "gulp"};

QString hexId(char prefix, int n)
{
    // The prefix, then n in hex padded to 7 digits; for example, hexId('p', 26) gives "p000001a".
    return QStringLiteral("%1%2").arg(prefix).arg(n, 7, 16, QLatin1Char('0'));
}

std::string utf8(const QString& text)
{
    return text.toStdString();
}

// The lead menu's list of key, or an empty one.
Json leadList(const Json& lead, const char* key)
{
    return lead.contains(key) ? lead[key] : Json::array();
}

}

QString DemoMenu::productId(int n)
{
    return hexId('p', n);
}

Json DemoMenu::data(const Shape& shape)
{
    Json groups = leadList(shape.lead, "groups");
    // Generated groups take order numbers after the lead groups, so with 2 lead groups the first
    // generated one gets order 2.
    const int firstOrder = int(groups.size());
    for (int g = 0; g < shape.groups; ++g)
        groups.push_back({{"id", utf8(hexId('g', g))}, {"code", utf8(QStringLiteral("G%1").arg(g))},
            {"name", utf8(QStringLiteral("%1 %2").arg(QString::fromUtf8(menuDishes[g % menuDishes.size()])).arg(g / int(menuDishes.size()) + 1))},
            {"iconName", icons[g % icons.size()]}, {"order", firstOrder + g}});
    Json products = leadList(shape.lead, "products");
    // Lead products without a picture get one after the generated ones.
    for (std::size_t i = 0; i < products.size(); ++i)
        if (!shape.pictureBase.isEmpty() && products[i].value("imageUrl", std::string()).empty())
            products[i]["imageUrl"] = utf8(shape.pictureBase + QString::number(shape.products + int(i)));
    for (int p = 0; p < shape.products; ++p) {
        // A product and its category share p modulo the group count. The count is taken as at
        // least 1, so zero groups does not divide by zero.
        const QString dish = QString::fromUtf8(menuDishes[(p % qMax(1, shape.groups)) % menuDishes.size()]);
        // Every seventh product from 0 is 20 percent off, and prices repeat every 40 products:
        // product 7 costs 8500, discounted to 6800.
        const bool discounted = p % 7 == 0;
        const double price = 5000.0 + 500.0 * (p % 40);
        Json product = {{"id", utf8(hexId('p', p))}, {"code", utf8(QStringLiteral("P%1").arg(p))},
            {"name", utf8(QStringLiteral("%1 №%2").arg(dish).arg(p + 1))}, {"categoryId", utf8(hexId('g', p % qMax(1, shape.groups)))},
            {"price", price}, {"imageUrl", shape.pictureBase.isEmpty() ? std::string() : utf8(shape.pictureBase + QString::number(p))},
            {"isActive", true}};
        // Package fields appear only when packages exist; product p uses package p modulo their
        // count.
        if (shape.packages > 0)
            product.update({{"packageId", utf8(hexId('k', p % shape.packages))}, {"packageQty", 1}, {"packageInQty", 2}});
        product.update({{"discountPercent", discounted ? 20.0 : 0.0}, {"discountedPrice", discounted ? price * 0.8 : price}});
        products.push_back(std::move(product));
    }
    Json packages = leadList(shape.lead, "packages");
    for (int k = 0; k < shape.packages; ++k)
        packages.push_back({{"id", utf8(hexId('k', k))}, {"code", utf8(QStringLiteral("K%1").arg(k))},
            {"name", utf8(QStringLiteral("Сав %1").arg(k + 1))}, {"price", 500.0}});
    return {{"groups", groups}, {"products", products}, {"packages", packages}};
}

QByteArray DemoMenu::reply(const Shape& shape)
{
    return JsonText::dump(Json {{"status", true}, {"message", ""}, {"data", data(shape)}});
}

QString DemoMenu::pictureUrl(const QString& baseUrl, int n)
{
    return baseUrl + picturePath + QStringLiteral("?n=") + QString::number(n);
}

// A plate on a coloured ground, the hue following n.
QByteArray DemoMenu::picture(int n, int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    // Hues step by 37 and 61 degrees per n, so n = 10 gives a ground hue of 10 and a centre hue of
    // 250.
    image.fill(QColor::fromHsv((n * 37) % 360, 120, 200));
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(250, 248, 240));
        painter.drawEllipse(QRectF(side * 0.15, side * 0.15, side * 0.7, side * 0.7));
        painter.setBrush(QColor::fromHsv((n * 61) % 360, 200, 170));
        painter.drawEllipse(QRectF(side * 0.3, side * 0.3, side * 0.4, side * 0.4));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}
