/*
 * Serves the cart's demo routes on a fake backend: a branch lookup by id, the visible branch list,
 * a repeat-purchase bonus and a gift picture. install builds the branch pair once; the lookup
 * lambda captures its own copy of it. The picture is rendered once at install and served as fixed
 * JPEG bytes.
 */
#include "fakes/demoCart.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

Json DemoCart::branches(const Json& branch)
{
    // The second branch copies the given one, so only id, code, name, pick-up and salary type
    // differ.
    Json other = branch;
    other["id"] = noPickupBranchId.toStdString();
    other["code"] = "UB02";
    other["name"] = "Келваро Зайсан";
    other["isPickup"] = false;
    other["salaryType"] = 0;
    return Json::array({ branch, other });
}

void DemoCart::install(FakeBackend& api, const Json& branch)
{
    const Json branches = DemoCart::branches(branch);
    api.on("GET", QStringLiteral("branch"), [branches](const FakeRequest& r) { return branchOf(branches, r); });
    api.on("GET", QStringLiteral("visibledBranches"), FakeResponse::envelope(branches));
    api.on("POST", QStringLiteral("member/repeat/purchase"), repeatPurchase);
    FakeResponse picture;
    picture.body = surprisePicture();
    picture.contentType = "image/jpeg";
    api.on("GET", surprisePath, picture);
}

FakeResponse DemoCart::branchOf(const Json& branches, const FakeRequest& request)
{
    // Ids compare without dashes and in lower case, so "AB-12" and "ab12" name the same branch.
    const auto plain = [](QString id) { return id.remove(u'-').toLower(); };
    const QString id = request.queryValue(QStringLiteral("id"));
    for (const Json& branch : branches)
        if (plain(QString::fromStdString(branch.value("id", std::string()))) == plain(id))
            return FakeResponse::envelope(branch);
    // An unknown id still succeeds, echoing the asked id with an empty name.
    return FakeResponse::envelope(Json { { "id", id.toStdString() }, { "name", "" } });
}

// One burger free once the cart holds two or more.
FakeResponse DemoCart::repeatPurchase(const FakeRequest& request)
{
    Json bonuses = Json::array();
    // A missing body or a non-array one counts as an empty cart, giving no bonus.
    const Json lines = request.json().value_or(Json::array());
    for (const Json& line : lines.is_array() ? lines : Json::array()) {
        const bool burger = line.value("productId", std::string()) == bonusProductId.toStdString();
        const Json qty = line.value("qty", Json());
        // Each line counts alone: one line of 3 "p1" gives a bonus, two lines of 1 give none, and
        // a qty sent as text is ignored.
        if (burger && qty.is_number() && qty.get<double>() >= bonusFrom)
            bonuses.push_back(Json { { "id", "rp1" }, { "productId", bonusProductId.toStdString() }, { "title", "Келваро бургер 1 ширхэг бэлэг" },
                { "imageUrl", "" }, { "postUrl", "Келваро-д дахин ирж бэлгээ аваарай!" }, { "bonusQty", 1 }, { "potentialQty", 1 } });
    }
    return FakeResponse::envelope(bonuses);
}

// A painted gift card picture, as JPEG.
QByteArray DemoCart::surprisePicture()
{
    QImage image(600, 400, QImage::Format_RGB32);
    image.fill(QColor::fromRgba(0xFFF3DAC0));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor::fromRgba(0xFFFA7A50));
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(150, 120, 300, 220), 16, 16);
    painter.setBrush(QColor::fromRgba(0xFF515D60));
    // Both bands are centred on the card, at x 300 and y 230.
    painter.drawRect(QRectF(285, 120, 30, 220));
    painter.drawRect(QRectF(150, 215, 300, 30));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 85);
    return bytes;
}
