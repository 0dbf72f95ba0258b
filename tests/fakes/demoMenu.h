#pragma once

#include "core/jsonText.h"

#include <QByteArray>
#include <QString>

// A generated menu of many products: groups, products spread over them in
// turn, take-away packages, and a picture for every product.
namespace DemoMenu {

struct Shape
{
    int products = 2000;
    int groups = 40;
    int packages = 4;
    // Prefix of the picture URLs; none leaves the products without one.
    QString pictureBase {};
    // A menu whose groups, products and packages come before the generated ones.
    Json lead = Json::object();
};

// The id of generated product n.
QString productId(int n);
// The "data" of a restaurant-menu reply.
Json data(const Shape& shape);
// The whole reply envelope as the backend writes it.
QByteArray reply(const Shape& shape);
// The PNG of product n, side x side.
QByteArray picture(int n, int side = 240);
// Where the fake backend serves the pictures, under its base URL.
inline const QString picturePath = QStringLiteral("demo/menuPicture");
// The address of picture n on the fake backend at baseUrl.
QString pictureUrl(const QString& baseUrl, int n);

}
