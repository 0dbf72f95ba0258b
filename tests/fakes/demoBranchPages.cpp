/*
 * Adds the branch manager's pages to the demo backend: a second branch beside the demo's own,
 * branch settings, menu visibility, vouchers, and staff shifts with their pay. Employees and
 * positions are fixed tables. Shifts start from a generated four-day history held in m_shifts,
 * which opening, closing and calculating change, each recomputing hours and pay through settle.
 * The signing member's phone decides which branch member/branch returns and branch/update edits.
 * The constructor replaces the member/branch and branch routes that DemoBackend registered.
 */
#include "fakes/demoBranchPages.h"
#include "fakes/demoText.h"

#include "fakes/demoCart.h"

#include <cmath>

using DemoText::isoText;

namespace {

// positionId is the employee's usual position; a shift may record another one.
struct DemoEmployee
{
    const char* id;
    const char* name;
    const char* positionId;
};

const DemoEmployee demoEmployees[] = {
    { "z-1", "Болормаа", "pos-1" },
    { "z-2", "Тэмүүлэн", "pos-2" },
    { "z-3", "Анужин", "pos-1" },
    { "z-4", "Мөнх-Эрдэнэ", "pos-3" },
};

// rate is the hourly pay that settle multiplies by the worked hours.
struct DemoPosition
{
    const char* id;
    const char* name;
    double rate;
};

const DemoPosition demoPositions[] = {
    { "pos-1", "Тогооч", 6500.0 },
    { "pos-2", "Зөөгч", 5000.5 },
    { "pos-3", "Кассчин", 5500.0 },
};

// An unknown id falls back to the first position, so a shift always gets a name and a rate.
// openShift relies on this to turn any positionId into a listed one.
const DemoPosition& positionOf(const std::string& id)
{
    for (const DemoPosition& position : demoPositions)
        if (id == position.id)
            return position;
    return demoPositions[0];
}

// Returns nullptr for an unknown id, which openShift refuses.
const DemoEmployee* employeeOf(const std::string& id)
{
    for (const DemoEmployee& employee : demoEmployees)
        if (id == employee.id)
            return &employee;
    return nullptr;
}

// A null or non-string value gives an invalid QDateTime, which settle treats as a missing time.
QDateTime fromIso(const Json& value)
{
    return value.is_string() ? QDateTime::fromString(JsonText::toQString(value.get<std::string>()), Qt::ISODate) : QDateTime();
}

// Hours between start and end to two decimals, and their pay.
void settle(Json& shift)
{
    const QDateTime start = fromIso(shift["startDate"]);
    const QDateTime end = fromIso(shift["endDate"]);
    // An open shift, with no end, keeps its current workedTime and salary.
    if (!start.isValid() || !end.isValid())
        return;
    // Seconds divided by 36, rounded, then divided by 100 give hours to two decimals: 8 h 30 min
    // is 30600 s, and 30600 / 36 = 850, so 8.5 hours. Pay is rounded the same way, so 8.5 h at
    // 5000.5 gives 42504.25.
    const double hours = std::round(double(start.secsTo(end)) / 36.0) / 100.0;
    shift["workedTime"] = hours;
    shift["salary"] = std::round(hours * positionOf(shift["positionId"].get<std::string>()).rate * 100.0) / 100.0;
}

Json shiftOf(const std::string& id, const DemoEmployee& employee, const char* positionId, bool noBalance, const QDateTime& start,
    const QDateTime& end)
{
    // endDate is JSON null for an open shift. workedTime and salary start at 0, and settle fills
    // them only when both times are valid.
    Json shift { { "id", id }, { "name", employee.name }, { "positionId", positionId },
        { "positionName", positionOf(positionId).name }, { "employeeId", employee.id }, { "noBalance", noBalance },
        { "startDate", isoText(start) }, { "endDate", end.isValid() ? Json(isoText(end)) : Json(nullptr) }, { "fund", 0.0 },
        { "rate", positionOf(positionId).rate }, { "oneTimeSalary", 0.0 }, { "workedTime", 0.0 }, { "salary", 0.0 } };
    settle(shift);
    return shift;
}

}

Json DemoBranchPages::employees()
{
    Json list = Json::array();
    for (const DemoEmployee& employee : demoEmployees)
        list.push_back(Json { { "id", employee.id }, { "positionId", employee.positionId }, { "name", employee.name },
            { "positionName", positionOf(employee.positionId).name }, { "isIntern", false } });
    return list;
}

Json DemoBranchPages::positions()
{
    Json list = Json::array();
    for (const DemoPosition& position : demoPositions)
        list.push_back(Json { { "id", position.id }, { "name", position.name }, { "rate", position.rate }, { "internSalary", 0.0 },
            { "isIntern", false } });
    return list;
}

Json DemoBranchPages::timeBalances()
{
    return Json::array({ Json { { "typeName", "Үндсэн цаг" }, { "time", 16.0 } }, Json { { "typeName", "Илүү цаг" }, { "time", 2.5 } } });
}

Json DemoBranchPages::shifts(const QDateTime& now)
{
    Json list = Json::array();
    int serial = 0;
    // Covers four days, from three days ago to today, with four shifts each, numbered att-1 to
    // att-16 in that order. Today the fourth shift is an open one for z-4 in pos-3; on earlier
    // days z-2 works a second evening shift in pos-3.
    for (int back = 3; back >= 0; --back) {
        const QDate day = now.date().addDays(-back);
        const auto at = [&](int hour, int minute) { return QDateTime(day, QTime(hour, minute)); };
        const auto add = [&](const DemoEmployee& e, const char* position, bool noBalance, QDateTime start, QDateTime end) {
            list.push_back(shiftOf("att-" + std::to_string(++serial), e, position, noBalance, start, end));
        };
        add(demoEmployees[0], "pos-1", false, at(9, 0), at(17, 0));
        add(demoEmployees[1], "pos-2", false, at(10, 0), at(18, 30));
        // z-3's shift is marked noBalance only on yesterday's date.
        add(demoEmployees[2], "pos-1", back == 1, at(12, 0), at(16, 30));
        if (back == 0)
            add(demoEmployees[3], "pos-3", false, at(8, 30), QDateTime());
        else
            add(demoEmployees[1], "pos-3", false, at(19, 0), at(22, 0));
    }
    return list;
}

DemoBranchPages::DemoBranchPages(FakeBackend& api, DemoBackend& demo, const QDateTime& now)
    : m_demo(demo)
    , m_secondBranch(demo.branch())
    , m_shifts(shifts(now))
{
    // The second branch starts as a copy of the demo branch at construction and then gets its own
    // id, code, name and settings. Later changes to the demo branch don't reach it.
    m_secondBranch["id"] = secondBranchId.toStdString();
    m_secondBranch["code"] = "UB02";
    m_secondBranch["name"] = "Келваро Зайсан";
    m_secondBranch["salaryType"] = 0;
    m_secondBranch["conusStartNo"] = 1;
    m_secondBranch["conusEndNo"] = 1200;
    m_secondBranch["fundPercent"] = 2.5;
    // The demo's branch routes, with the second branch beside its own.
    api.replace("GET", QStringLiteral("member/branch"), [this](const FakeRequest& r) {
        const Json* branch = branchOf(r);
        return FakeResponse::envelope(branch ? *branch : Json());
    });
    // The second branch is appended to DemoCart's list of the demo branch, and DemoCart::branchOf
    // answers from that list.
    api.replace("GET", QStringLiteral("branch"), [this](const FakeRequest& r) {
        Json branches = DemoCart::branches(m_demo.branch());
        branches.push_back(m_secondBranch);
        return DemoCart::branchOf(branches, r);
    });
    api.on("POST", QStringLiteral("branch/update"), [this](const FakeRequest& r) { return updateBranch(r); });
    // The voucher echoes the requested percent and endDate with a fixed promo code; nothing is
    // stored.
    api.on("POST", QStringLiteral("member/voucher"), [](const FakeRequest& r) {
        const Json body = r.json().value_or(Json());
        return FakeResponse::envelope(Json { { "promoCode", "KLV-23-DEMO" }, { "percent", body.value("percent", 0) },
                                          { "endDate", body.value("endDate", std::string()) } },
            true, QStringLiteral("Хямдралын эрх үүслээ"));
    });
    api.on("GET", QStringLiteral("branch/restaurantMenu/item/visible"), [this](const FakeRequest& r) { return switchVisible(r); });
    api.on("GET", QStringLiteral("positions"), FakeResponse::envelope(positions()));
    api.on("GET", QStringLiteral("branch/timeBalances"), FakeResponse::envelope(timeBalances()));
    api.on("GET", QStringLiteral("attendances"), [this](const FakeRequest& r) { return listShifts(r); });
    api.on("POST", QStringLiteral("attendance/c"), [this](const FakeRequest& r) { return openShift(r); });
    api.on("POST", QStringLiteral("attendance/u"), [this](const FakeRequest& r) { return closeShift(r); });
    api.on("GET", QStringLiteral("attendances/salary/calculate"), [this](const FakeRequest& r) { return calculate(r); });
}

// Returns the second branch when the second manager's phone signs the request, the demo's branch
// for any other member, and nullptr without a member.
Json* DemoBranchPages::branchOf(const FakeRequest& request)
{
    const Json* member = m_demo.accounts().memberOf(request);
    if (!member)
        return nullptr;
    return member->value("phone", std::string()) == JsonText::toStd(secondManagerPhone) ? &m_secondBranch : &m_demo.branch();
}

FakeResponse DemoBranchPages::updateBranch(const FakeRequest& request)
{
    Json* branch = branchOf(request);
    const std::optional<Json> body = request.json();
    if (!branch || !body || !body->is_object())
        return FakeResponse::failure(QStringLiteral("Салбарын мэдээлэл буруу байна"));
    // A manager can only save the branch it is served. The ids are compared as JSON, so a body
    // without an id fails as well.
    if (body->value("id", Json()) != (*branch)["id"])
        return FakeResponse::failure(QStringLiteral("Өөр салбарыг засах эрхгүй"));
    // Only the opening hours and pickup settings are copied, and null values are skipped, so a
    // body can neither clear them nor change other fields.
    for (const char* key : { "openHour", "closedHour", "pickupOpenHour", "pickupClosedHour", "isPickup" })
        if (body->contains(key) && !(*body)[key].is_null())
            (*branch)[key] = (*body)[key];
    return FakeResponse::envelope(*branch, true, QStringLiteral("Хадгаллаа"));
}

FakeResponse DemoBranchPages::switchVisible(const FakeRequest& request)
{
    const std::string id = JsonText::toStd(request.queryValue(QStringLiteral("id")));
    const bool active = request.queryValue(QStringLiteral("isActive")) == QLatin1String("true");
    Json& menu = m_demo.menu();
    // An id naming a group switches all its products through their categoryId; otherwise the id is
    // taken as a product id. A group with no products still counts as found.
    bool group = false;
    for (const Json& g : menu["groups"])
        group = group || g.value("id", std::string()) == id;
    bool found = group;
    for (Json& product : menu["products"]) {
        if (product.value(group ? "categoryId" : "id", std::string()) == id) {
            product["isActive"] = active;
            found = true;
        }
    }
    if (!found)
        return FakeResponse::failure(QStringLiteral("Бүтээгдэхүүн олдсонгүй"));
    // A group switch returns the whole updated menu; a product switch returns only a message.
    return group ? FakeResponse::envelope(menu) : FakeResponse::envelope(nullptr, true, QStringLiteral("Амжилттай"));
}

FakeResponse DemoBranchPages::listShifts(const FakeRequest& request) const
{
    const QDate first = QDate::fromString(request.queryValue(QStringLiteral("date")), Qt::ISODate);
    const QString endText = request.queryValue(QStringLiteral("endDate"));
    // Without endDate the list covers the single date. Both ends are inclusive.
    const QDate last = endText.isEmpty() ? first : QDate::fromString(endText, Qt::ISODate);
    Json list = Json::array();
    for (const Json& shift : m_shifts) {
        const QDate day = fromIso(shift["startDate"]).date();
        if (day >= first && day <= last)
            list.push_back(shift);
    }
    return FakeResponse::envelope(list);
}

FakeResponse DemoBranchPages::openShift(const FakeRequest& request)
{
    const Json body = request.json().value_or(Json());
    const DemoEmployee* employee = employeeOf(body.value("employeeId", std::string()));
    // Times arrive as "yyyy-MM-dd HH:mm:ss" with a space, parsed by that exact format.
    const QDateTime start = QDateTime::fromString(JsonText::toQString(body.value("startDate", std::string())), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!employee || !start.isValid())
        return FakeResponse::failure(QStringLiteral("Ажилтан эсвэл эхэлсэн цаг буруу байна"));
    // positionId defaults to the employee's own, and positionOf turns an unknown one into pos-1.
    const std::string position = body.value("positionId", std::string(employee->positionId));
    // New shifts are numbered new-1, new-2 and so on by m_opened, apart from the generated att-
    // ids.
    m_shifts.push_back(shiftOf("new-" + std::to_string(++m_opened), *employee, positionOf(position).id, body.value("noBalance", false),
        start, QDateTime()));
    return FakeResponse::envelope(nullptr, true, QStringLiteral("Эхэллээ"));
}

FakeResponse DemoBranchPages::closeShift(const FakeRequest& request)
{
    const Json body = request.json().value_or(Json());
    const QDateTime end = QDateTime::fromString(JsonText::toQString(body.value("endDate", std::string())), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    for (Json& shift : m_shifts) {
        // Only an open shift with the given id can be closed, so closing it a second time ends in
        // the not-found failure.
        if (shift["id"] != body.value("id", Json()) || !shift["endDate"].is_null())
            continue;
        // An end that is unparsable, or at or before the start, fails without changing the shift.
        if (!end.isValid() || end <= fromIso(shift["startDate"]))
            return FakeResponse::failure(QStringLiteral("Дууссан цаг эхэлсэн цагаас өмнө байна"));
        shift["endDate"] = isoText(end);
        settle(shift);
        return FakeResponse::envelope(nullptr, true, QStringLiteral("Дууслаа"));
    }
    return FakeResponse::failure(QStringLiteral("Нээлттэй бүртгэл олдсонгүй"));
}

FakeResponse DemoBranchPages::calculate(const FakeRequest& request)
{
    const QDate day = QDate::fromString(request.queryValue(QStringLiteral("date")), Qt::ISODate);
    // Recomputes every shift started on that date; settle leaves open ones as they are.
    for (Json& shift : m_shifts)
        if (fromIso(shift["startDate"]).date() == day)
            settle(shift);
    return FakeResponse::envelope(nullptr, true, QStringLiteral("Цалин бодогдлоо"));
}
