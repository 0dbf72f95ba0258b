/*
 * Fakes the stock routes of the backend: loss invoices (type 20) and inventory counts live in two
 * in-memory Json arrays that the handlers read, add to and delete from. The constructor seeds two
 * counts and two losses dated relative to now, keeps the handlers that were on the shared invoice
 * routes, and then replaces those routes. Requests it does not treat as losses go to those kept
 * handlers. One counter, m_next, numbers both new losses and new counts, so their ids and codes
 * share one sequence. The handlers capture this, so the object must outlive the backend's use of
 * these routes.
 */
#include "fakes/demoStock.h"

#include "fakes/demoBackOffice.h"

namespace {

// Branch id written into every invoice, count and line built here.
const char* const stockBranchId = "5b2f0c1e9a8d4f3b8c7e6d5a4b3c2d1e";

std::string stockIsoText(const QDateTime& date)
{
    return JsonText::toStd(date.toString(Qt::ISODate));
}

// The balance row of a material item, null when there is none.
Json stockBalanceOf(const Json& materialItemId)
{
    // Scans the balances on every call and matches by Json equality, so the id must match both in
    // type and in value.
    for (const Json& row : DemoBackOffice::balances(false))
        if (row["materialItemId"] == materialItemId)
            return row;
    return nullptr;
}

// The demo balance of a material, or a bare one for a material the demo does not list.
Json stockBalanceOrBare(const Json& materialItemId, const Json& materialId)
{
    const Json balance = stockBalanceOf(materialItemId);
    if (!balance.is_null())
        return balance;
    // For an unknown item the name falls back to the item id, and the booked balance and measure
    // are zero; storeInvoice passes a null materialId here.
    return Json { { "materialId", materialId }, { "materialItemId", materialItemId }, { "name", materialItemId }, { "typeName", "" },
        { "categoryName", "" }, { "measure", 0 }, { "balance", 0.0 } };
}

Json stockCountLine(const std::string& id, const Json& balance, double qty, const QDateTime& date)
{
    const double booked = balance["balance"].get<double>();
    // gap is counted minus booked: booked 10 and counted 11 gives 1, and counted 9.5 gives -0.5.
    return Json { { "id", id }, { "invoiceId", nullptr }, { "code", nullptr }, { "date", stockIsoText(date) }, { "branchId", stockBranchId },
        { "name", balance["name"] }, { "materialId", balance["materialId"] }, { "materialItemId", balance["materialItemId"] },
        { "typeName", balance["typeName"] }, { "categoryName", balance["categoryName"] }, { "filter", 0 }, { "size", 1.0 },
        { "measure", balance["measure"] }, { "balance", booked }, { "qty", qty }, { "gap", qty - booked }, { "totalQty", qty } };
}

Json stockLossLine(const std::string& id, const Json& balance, double qty, const QDateTime& date)
{
    // Every loss line is priced at 2500 per unit, so 1500 units total 3,750,000.
    return Json { { "id", id }, { "invoiceId", nullptr }, { "code", nullptr }, { "date", stockIsoText(date) }, { "branchId", stockBranchId },
        { "fromBranchId", nullptr }, { "materialId", balance["materialId"] }, { "materialName", balance["name"] },
        { "materialItemId", balance["materialItemId"] }, { "materialItemName", nullptr }, { "size", 1.0 },
        { "measure", balance["measure"] }, { "qty", qty }, { "price", 2500.0 }, { "totalQty", qty }, { "totalPrice", qty * 2500.0 },
        { "att", 0 } };
}

Json lossInvoice(const std::string& id, const std::string& code, const QDateTime& date, const std::string& note, Json lines)
{
    // Type 20 is the value listInvoices and storeInvoice treat as a loss. The invoice price stays
    // 0 whatever its lines total.
    return Json { { "id", id }, { "requestOrderId", nullptr }, { "date", stockIsoText(date) }, { "code", code }, { "branchId", stockBranchId },
        { "type", 20 }, { "price", 0.0 }, { "note", note }, { "userName", "Менежер Болд" }, { "createdDate", nullptr },
        { "modifiedUserName", nullptr }, { "modifiedDate", nullptr }, { "items", std::move(lines) } };
}

std::string stockCode(const char* prefix, int number)
{
    char code[24];
    // Pads the number to four digits after the prefix: ("ХО-", 3) gives "ХО-0003", and 12345 keeps
    // all five digits.
    std::snprintf(code, sizeof code, "%s%04d", prefix, number);
    return code;
}

}

// Builds one line per demo balance, with ids id-1, id-2 and so on. The adjusted flag becomes
// isSaled, which later makes saveCount refuse edits to this count.
Json DemoStock::count(const std::string& id, const std::string& code, const QDateTime& date, bool adjusted)
{
    Json lines = Json::array();
    int index = 0;
    for (const Json& balance : DemoBackOffice::balances(false)) {
        const double booked = balance["balance"].get<double>();
        // The counted quantity cycles with the line's position: booked 10 gives 10, 11 and 9.5 for
        // the first three lines. index is read here before the ++index below bumps it for the id.
        const double found = index % 3 == 0 ? booked : index % 3 == 1 ? booked + 1.0 : booked - 0.5;
        lines.push_back(stockCountLine(id + "-" + std::to_string(++index), balance, found, date));
    }
    return Json { { "id", id }, { "branchId", stockBranchId }, { "date", stockIsoText(date) }, { "code", code }, { "isSaled", adjusted },
        { "isPurchased", false }, { "createdDate", nullptr }, { "items", std::move(lines) } };
}

Json DemoStock::samples()
{
    return Json::array({ Json { { "id", "ms-1" }, { "productId", "p-1" }, { "productName", "Бууз" }, { "qty", 1.0 } },
        Json { { "id", "ms-2" }, { "productId", "p-2" }, { "productName", "Хуушуур" }, { "qty", 1.0 } },
        Json { { "id", "ms-3" }, { "productId", "p-3" }, { "productName", "Цуйван" }, { "qty", 0.5 } } });
}

Json DemoStock::saleProducts(QDate day)
{
    // Makes the figures differ by date: day 7 adds 2, giving 14 for the first product. An invalid
    // date has day 0, so the base figures are used.
    const double more = day.day() % 5;
    Json rows = Json::array({ Json { { "productId", "p-1" }, { "categoryName", "Үндсэн хоол" }, { "name", "Бууз" }, { "qty", 12.0 + more } },
        Json { { "productId", "p-2" }, { "categoryName", "Үндсэн хоол" }, { "name", "Хуушуур" }, { "qty", 8.0 } },
        Json { { "productId", "p-4" }, { "categoryName", "Уух зүйл" }, { "name", "Сүүтэй цай" }, { "qty", 20.5 } },
        Json { { "productId", "p-9" }, { "categoryName", nullptr }, { "name", "Өдрийн хоол" }, { "qty", 3.0 } } });
    return rows;
}

Json DemoStock::salePayments(QDate day)
{
    // Cash grows by 1000 per day-of-month mod 5: day 13 gives 188000.
    const double more = 1000.0 * (day.day() % 5);
    return Json::array({ Json { { "paymentType", 0 }, { "name", "Бэлэн" }, { "price", 185000.0 + more } },
        Json { { "paymentType", 1 }, { "name", "Карт" }, { "price", 412500.5 } },
        Json { { "paymentType", 2 }, { "name", "QPay" }, { "price", 96000.0 } } });
}

// The route() calls run before the replace calls below, so the kept handlers are the ones that
// were there before.
DemoStock::DemoStock(FakeBackend& api, const QDateTime& now)
    : m_otherInvoices(api.route("GET", QStringLiteral("invoices")))
    , m_otherStore(api.route("POST", QStringLiteral("invoice")))
    , m_counts(Json::array({ count("inv-1", "ТО-0001", now.addDays(-6), true), count("inv-2", "ТО-0002", now.addDays(-2), false) }))
    , m_losses(Json::array())
{
    const Json flour = stockBalanceOf("mi-01");
    const Json milk = stockBalanceOf("mi-03");
    // Losses are kept newest first, the order storeInvoice keeps by inserting at the front.
    m_losses.push_back(lossInvoice("loss-1", "ХО-0001", now.addDays(-1), "Хугацаа дууссан",
        Json::array({ stockLossLine("loss-1-1", milk, 1500.0, now.addDays(-1)) })));
    m_losses.push_back(lossInvoice("loss-2", "ХО-0002", now.addDays(-3), "",
        Json::array({ stockLossLine("loss-2-1", flour, 500.0, now.addDays(-3)), stockLossLine("loss-2-2", milk, 250.0, now.addDays(-3)) })));
    // The stock's invoices take over from the back office's and the request orders' fixed ones.
    api.replace("GET", QStringLiteral("invoices"), [this](const FakeRequest& r) { return listInvoices(r); });
    api.replace("POST", QStringLiteral("invoice"), [this](const FakeRequest& r) { return storeInvoice(r); });
    api.on("DELETE", QStringLiteral("invoice/loss"), [this](const FakeRequest& r) { return removeLoss(r); });
    api.on("GET", QStringLiteral("inventories"), [this](const FakeRequest&) { return listCounts(); });
    api.on("GET", QStringLiteral("inventory"), [this](const FakeRequest& r) { return oneCount(r); });
    api.on("POST", QStringLiteral("inventory"), [this](const FakeRequest& r) { return saveCount(r); });
    // Built once, so every request gets the same three samples.
    api.on("GET", QStringLiteral("master/samples"), FakeResponse::envelope(samples()));
    // Any JSON array is accepted, and nothing is stored.
    api.on("POST", QStringLiteral("master/sample/loss"), [](const FakeRequest& r) {
        const std::optional<Json> body = r.json();
        return body && body->is_array() ? FakeResponse::envelope(nullptr, true, QStringLiteral("Амжилттай"))
                                        : FakeResponse::failure(QStringLiteral("Дээжний мэдээлэл буруу"));
    });
    api.on("GET", QStringLiteral("branch/member/sale/products"), [](const FakeRequest& r) {
        // An unparseable or missing date gives an invalid QDate, which falls through to the base
        // figures.
        return FakeResponse::envelope(saleProducts(QDate::fromString(r.queryValue(QStringLiteral("date")), Qt::ISODate)));
    });
    api.on("GET", QStringLiteral("branch/member/sale/payments"), [](const FakeRequest& r) {
        return FakeResponse::envelope(salePayments(QDate::fromString(r.queryValue(QStringLiteral("date")), Qt::ISODate)));
    });
}

FakeResponse DemoStock::listInvoices(const FakeRequest& request) const
{
    // Other invoice types go to the kept handler, or get an empty list if there was none.
    if (request.queryValue(QStringLiteral("type")) != QLatin1String("20"))
        return m_otherInvoices ? m_otherInvoices(request) : FakeResponse::envelope(Json::array());
    const QDate start = QDate::fromString(request.queryValue(QStringLiteral("start")), Qt::ISODate);
    const QDate end = QDate::fromString(request.queryValue(QStringLiteral("end")), Qt::ISODate);
    Json inRange = Json::array();
    for (const Json& invoice : m_losses) {
        const QDate day = QDateTime::fromString(JsonText::toQString(invoice["date"].get<std::string>()), Qt::ISODate).date();
        // The range includes start and excludes end: start D and end D+1 returns only D's losses.
        if (day >= start && day < end)
            inRange.push_back(invoice);
    }
    return FakeResponse::envelope(inRange);
}

FakeResponse DemoStock::storeInvoice(const FakeRequest& request)
{
    const std::optional<Json> body = request.json();
    // A missing type reads as -1, so it and every type other than 20 go to the kept handler.
    if (!body || !body->is_object() || body->value("type", -1) != 20)
        return m_otherStore ? m_otherStore(request) : FakeResponse::failure(QStringLiteral("Баримтын мэдээлэл буруу"));
    const QDateTime now = QDateTime::currentDateTime();
    // The id and the code below use the same m_next value (loss-3 and ХО-0003), and only the code
    // call increments it.
    const std::string id = "loss-" + std::to_string(m_next);
    Json lines = Json::array();
    for (const Json& item : (*body)["items"]) {
        // One bad item fails the whole request before anything is stored, because the lines are
        // inserted only after the loop.
        if (!item["qty"].is_number())
            return FakeResponse::failure(QStringLiteral("Хорогдлын мэдээлэл буруу"));
        const Json balance = stockBalanceOrBare(item["materialItemId"], nullptr);
        lines.push_back(stockLossLine(id + "-" + std::to_string(lines.size() + 1), balance, item["qty"].get<double>(), now));
    }
    // A missing or non-string note becomes empty.
    const std::string note = (*body)["note"].is_string() ? (*body)["note"].get<std::string>() : std::string();
    m_losses.insert(m_losses.begin(), lossInvoice(id, stockCode("ХО-", m_next++), now, note, std::move(lines)));
    return FakeResponse::envelope(nullptr, true, QStringLiteral("Амжилттай"));
}

FakeResponse DemoStock::removeLoss(const FakeRequest& request)
{
    const std::string id = JsonText::toStd(request.queryValue(QStringLiteral("id")));
    for (auto it = m_losses.begin(); it != m_losses.end(); ++it)
        if ((*it)["id"] == id) {
            // Returns right after the erase, so the invalidated iterator is never advanced.
            m_losses.erase(it);
            return FakeResponse::envelope(nullptr, true, QStringLiteral("Амжилттай"));
        }
    return FakeResponse::failure(QStringLiteral("Хорогдол олдсонгүй"));
}

// The list gives each count's heading only, as the backend does.
FakeResponse DemoStock::listCounts() const
{
    Json headings = Json::array();
    for (const Json& saved : m_counts) {
        Json heading = saved;
        // Only the copy loses its items; the stored count keeps its lines for oneCount.
        heading["items"] = nullptr;
        headings.push_back(std::move(heading));
    }
    return FakeResponse::envelope(headings);
}

FakeResponse DemoStock::oneCount(const FakeRequest& request) const
{
    const std::string id = JsonText::toStd(request.queryValue(QStringLiteral("id")));
    for (const Json& saved : m_counts)
        if (saved["id"] == id)
            return FakeResponse::envelope(saved);
    return FakeResponse::failure(QStringLiteral("Тооллого олдсонгүй"));
}

// A new count gets its id, code and line ids; a saved one keeps them.
FakeResponse DemoStock::saveCount(const FakeRequest& request)
{
    const std::optional<Json> body = request.json();
    // The body must be an object with an items array.
    if (!body || !body->is_object() || !(*body)["items"].is_array())
        return FakeResponse::failure(QStringLiteral("Тооллогын мэдээлэл буруу"));
    std::string id = (*body)["id"].is_string() ? (*body)["id"].get<std::string>() : std::string();
    auto saved = std::find_if(m_counts.begin(), m_counts.end(), [&](const Json& c) { return c["id"] == id; });
    // A missing id, or one that matches no count, creates a new count with a fresh inv-N id and
    // code, and the id sent in the body is dropped.
    if (saved == m_counts.end()) {
        id = "inv-" + std::to_string(m_next);
        m_counts.push_back(Json { { "id", id }, { "branchId", stockBranchId }, { "date", stockIsoText(QDateTime::currentDateTime()) },
            { "code", stockCode("ТО-", m_next++) }, { "isSaled", false }, { "isPurchased", false }, { "createdDate", nullptr },
            { "items", Json::array() } });
        // The iterator from find_if was end, and push_back may reallocate, so it is taken again
        // from the new last element.
        saved = std::prev(m_counts.end());
    } else if ((*saved)["isSaled"].get<bool>() || (*saved)["isPurchased"].get<bool>()) {
        return FakeResponse::failure(QStringLiteral("Үлдэгдэл тохируулагдсан тооллогыг засах боломжгүй"));
    }
    Json lines = Json::array();
    for (const Json& line : (*body)["items"]) {
        if (!line["qty"].is_number() || !line["balance"].is_number())
            return FakeResponse::failure(QStringLiteral("Тооллогын мэдээлэл буруу"));
        Json balance = stockBalanceOrBare(line["materialItemId"], line["materialId"]);
        // The booked balance comes from the request, not the demo data, so the gap is counted
        // against what the page sent.
        balance["balance"] = line["balance"];
        const std::string lineId = line.value("id", std::string());
        // A line keeps its non-empty id; otherwise it is numbered by its position. Each line is
        // dated now, not at the count's date. The whole item list is replaced.
        lines.push_back(stockCountLine(lineId.empty() ? id + "-" + std::to_string(lines.size() + 1) : lineId, balance, line["qty"].get<double>(),
            QDateTime::currentDateTime()));
    }
    (*saved)["items"] = std::move(lines);
    // Returns the whole count, so the caller learns the id and code a new count was given.
    return FakeResponse::envelope(*saved);
}
