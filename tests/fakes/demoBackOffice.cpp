/*
 * Builds the back office's demo data from one fixed table of seven stock items and serves it on
 * the fake backend. Balances, materials and invoices are all derived from that table, so the "m-"
 * material ids and the item ids agree across routes. Balances and invoices are rebuilt on each
 * request. The materials list is built once in the constructor and is the only state a route
 * changes.
 */
#include "fakes/demoBackOffice.h"


#include <QDateTime>
#include <iterator>

namespace {

// One stock item. balance is reported when balances are asked for by measure and pieces when they
// are asked for by piece; measure is passed on unchanged as measure, smallMeasure and bigMeasure.
struct DemoStock
{
    const char* id;
    const char* name;
    const char* typeName;
    const char* categoryName;
    int measure;
    double balance;
    double pieces;
    double size;
};

const DemoStock demoStock[] = {
    { "mi-01", "Гурил 1-р зэрэг", "Хуурай", "Гурил будаа", 0, 25500.0, 25.0, 1000.0 },
    { "mi-02", "Будаа", "Хуурай", "Гурил будаа", 2, 12.5, 12.0, 1.0 },
    { "mi-03", "Сүү", "Шингэн", "Сүү цагаан идээ", 1, 7750.0, 8.0, 1000.0 },
    { "mi-04", "Цөцгий", "Шингэн", "Сүү цагаан идээ", 3, 4.0, 4.0, 1.0 },
    { "mi-05", "Өндөг", "Хуурай", "Сүү цагаан идээ", 4, 180.0, 180.0, 30.0 },
    { "mi-06", "Үхрийн мах", "Хуурай", "Мах", 0, 18250.0, 18.0, 1000.0 },
    { "mi-07", "Тахианы мах", "Хуурай", "Мах", 2, 9.75, 10.0, 1.0 },
};

// index is the item's 1-based position in demoStock. It names the material "bm-<index>" and sets
// the daily average: odd indexes divide the balance by 2, even ones by 10. For example, item 1
// gives 25500 / 2 = 12750 and item 2 gives 12.5 / 10 = 1.25.
Json materialOf(const DemoStock& stock, int index)
{
    return Json { { "id", "bm-" + std::to_string(index) }, { "branchId", "5b2f0c1e9a8d4f3b8c7e6d5a4b3c2d1e" },
        { "materialId", std::string("m-") + stock.id }, { "materialItemId", stock.id }, { "name", stock.name },
        { "typeName", stock.typeName }, { "categoryName", stock.categoryName }, { "supplierId", "s-1" },
        { "supplierName", "Алтан тариа ХХК" }, { "type", 1 }, { "categoryId", "c-1" }, { "price", 2500.0 }, { "qty", 0.0 },
        { "size", stock.size }, { "smallMeasure", stock.measure }, { "bigMeasure", stock.measure }, { "dayCount", 3 },
        { "dayAvg", stock.balance / (index % 2 ? 2 : 10) }, { "balance", stock.balance } };
}

// The unit price is fixed at 2500, so totalPrice is totalQty × 2500; for example, 4.5 gives 11250.
Json invoiceLine(const DemoStock& stock, const QDateTime& date, double totalQty)
{
    return Json { { "id", std::string("line-") + stock.id }, { "invoiceId", nullptr }, { "code", nullptr },
        { "date", JsonText::toStd(date.toString(Qt::ISODate)) }, { "branchId", "5b2f0c1e9a8d4f3b8c7e6d5a4b3c2d1e" },
        { "fromBranchId", nullptr }, { "materialId", std::string("m-") + stock.id }, { "materialName", stock.name },
        { "materialItemId", stock.id }, { "materialItemName", nullptr }, { "size", stock.size }, { "measure", stock.measure },
        { "qty", totalQty }, { "price", 2500.0 }, { "totalQty", totalQty }, { "totalPrice", totalQty * 2500.0 }, { "att", 0 } };
}

}

// filter echoes the mode: 1 for piece balances, 0 otherwise.
Json DemoBackOffice::balances(bool byPiece)
{
    Json rows = Json::array();
    for (const DemoStock& stock : demoStock)
        rows.push_back(Json { { "materialId", std::string("m-") + stock.id }, { "materialItemId", stock.id }, { "name", stock.name },
            { "measure", stock.measure }, { "balance", byPiece ? stock.pieces : stock.balance }, { "filter", byPiece ? 1 : 0 },
            { "typeName", stock.typeName }, { "categoryName", stock.categoryName } });
    return rows;
}

// Builds a fresh material with the same 1-based index the constructor uses. It matches the listed
// entry until a dayAndAvg update changes that entry, and is null for an unknown id.
Json DemoBackOffice::material(const std::string& materialItemId)
{
    int index = 0;
    for (const DemoStock& stock : demoStock) {
        ++index;
        if (stock.id == materialItemId)
            return materialOf(stock, index);
    }
    return nullptr;
}

Json DemoBackOffice::invoices(int type, const QDateTime& now)
{
    const char* const prefix = type == 0 ? "ОР-" : "ЗА-";
    const char* const notes[] = { "Төв агуулахаас", "", "Яаралтай", "Салбар 2" };
    Json list = Json::array();
    for (int i = 0; i < 4; ++i) {
        // Invoice i is dated i × 2 days before now at (9 + i):(15 × i), so the four invoices run
        // from today back six days; i = 3 gives 12:45 six days ago.
        const QDateTime date = QDateTime(now.date().addDays(-(i * 2)), QTime(9 + i, 15 * i, 0));
        Json lines = Json::array();
        for (int k = 0; k < 3; ++k) {
            // Line k of invoice i takes item (i + 2k + type / 10) mod 7, with quantity 2.5(k + 1)
            // + i. For type 0 and i = 1 that gives items 1, 3 and 5 (0-based) with quantities 3.5,
            // 6 and 8.5.
            const DemoStock& stock = demoStock[(i + k * 2 + type / 10) % std::size(demoStock)];
            lines.push_back(invoiceLine(stock, date, 2.5 * (k + 1) + i));
        }
        // Type 0 gets one code prefix and every other type the other; the number counts down from
        // 1024 as i grows.
        list.push_back(Json { { "id", "inv-" + std::to_string(type) + "-" + std::to_string(i) }, { "requestOrderId", nullptr },
            { "date", JsonText::toStd(date.toString(Qt::ISODate)) }, { "code", prefix + std::to_string(1024 - i) },
            { "branchId", "5b2f0c1e9a8d4f3b8c7e6d5a4b3c2d1e" }, { "type", type }, { "price", 125000.0 }, { "note", notes[i] },
            { "userName", "Менежер Болд" }, { "createdDate", nullptr }, { "modifiedUserName", nullptr }, { "modifiedDate", nullptr },
            { "items", lines } });
    }
    return list;
}

DemoBackOffice::DemoBackOffice(FakeBackend& api)
    : m_materials(Json::array())
{
    int index = 0;
    for (const DemoStock& stock : demoStock)
        m_materials.push_back(materialOf(stock, ++index));
    // filter=1 asks for piece balances; any other value, or none, gives the measured balances.
    api.on("GET", QStringLiteral("invoice/balance"), [](const FakeRequest& r) {
        return FakeResponse::envelope(balances(r.queryValue(QStringLiteral("filter")) == QLatin1String("1")));
    });
    api.on("GET", QStringLiteral("member/sale/materials/spend"),
        FakeResponse::envelope(nullptr, true, QStringLiteral("Борлуулалтын материалын зарцуулалт бүртгэгдлээ")));
    api.on("GET", QStringLiteral("invoices"), [](const FakeRequest& r) {
        const QDate start = QDate::fromString(r.queryValue(QStringLiteral("start")), Qt::ISODate);
        const QDate end = QDate::fromString(r.queryValue(QStringLiteral("end")), Qt::ISODate);
        Json inRange = Json::array();
        // Invoices are regenerated against the current time on each call and kept when their day
        // falls from start inclusive up to end exclusive.
        for (const Json& invoice : invoices(r.queryValue(QStringLiteral("type")).toInt(), QDateTime::currentDateTime())) {
            const QDate day = QDateTime::fromString(JsonText::toQString(invoice["date"].get<std::string>()), Qt::ISODate).date();
            if (day >= start && day < end)
                inRange.push_back(invoice);
        }
        return FakeResponse::envelope(inRange);
    });
    api.on("GET", QStringLiteral("branch/material/items"), [this](const FakeRequest&) { return FakeResponse::envelope(m_materials); });
    api.on("GET", QStringLiteral("branch/material/dayAndAvg/update"), [this](const FakeRequest& r) { return updateMaterial(r); });
}

FakeResponse DemoBackOffice::updateMaterial(const FakeRequest& request)
{
    const std::string id = JsonText::toStd(request.queryValue(QStringLiteral("id")));
    for (Json& material : m_materials) {
        if (material["id"] != id)
            continue;
        material["dayCount"] = request.queryValue(QStringLiteral("dayCount")).toInt();
        material["dayAvg"] = request.queryValue(QStringLiteral("dayAvg")).toDouble();
        return FakeResponse::envelope(nullptr, true, QStringLiteral("Амжилттай"));
    }
    return FakeResponse::failure(QStringLiteral("Материал олдсонгүй"));
}
