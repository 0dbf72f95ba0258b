/*
 * Fakes one branch's piece-rate production and staff routes. Productions, both seeded and posted,
 * live in m_productions: the list route filters them by date, and the pay route sums each staff
 * member's item salaries over a range. There are two staff lists, chosen by the token's phone
 * through DemoAccounts, and add and remove edit the chosen one against the master list. The cook's
 * salary periods and sheets come from a fixed table relative to m_now, and only the cook's token
 * may read them. The constructor seeds all state before registering routes whose lambdas capture
 * this.
 */
#include "fakes/demoProduction.h"

#include "fakes/demoBranchPages.h"

#include <algorithm>


namespace {

// Every production, line and pay row carries this one branch id, whatever the request asks.
const char* const branchId = "5b2f0c1e9a8d4f3b8c7e6d5a4b3c2d1e";
// Pay of one piece of each card.
const double piecePay[] = { 50.0, 65.5 };

// Text at seconds precision, which productions() and pay() parse back with Qt::ISODate to get the
// day.
std::string iso(const QDateTime& date)
{
    return JsonText::toStd(date.toString(Qt::ISODate));
}

// Every employee shares the position id p-1; only the position name differs.
Json employee(const char* id, const char* name, const char* position, bool intern)
{
    return Json { { "id", id }, { "positionId", "p-1" }, { "name", name }, { "positionName", position }, { "isIntern", intern } };
}

// The line id joins the production code and the employee id, so each employee has at most one line
// per production. Salary is qty times price: 70 pieces at 50.0 gives 3500.
Json productionItem(const std::string& code, const QDateTime& date, const std::string& employeeId, double qty, double price)
{
    return Json { { "id", code + "-" + employeeId }, { "makeTechnologyId", code }, { "code", code }, { "date", iso(date) },
        { "branchId", branchId }, { "employeeId", employeeId }, { "materialItemId", "mi-semi" }, { "qty", qty }, { "price", price },
        { "salary", qty * price } };
}

// The code is a prefix plus 1000 + no, so no 1 gives ...-1001. card must be 0 or 1 to index
// piecePay, and it also picks the name and tc-1 or tc-2. Each item needs employeeId and qty, or
// at() throws.
Json production(int no, const QDateTime& date, int card, double qty, const Json& items)
{
    const std::string code = "ХББ-" + std::to_string(1000 + no);
    Json lines = Json::array();
    for (const Json& item : items)
        lines.push_back(productionItem(code, date, item.at("employeeId").get<std::string>(), item.at("qty").get<double>(), piecePay[card]));
    return Json { { "id", "mt-" + std::to_string(no) }, { "name", card == 0 ? "Банш" : "Бууз" }, { "branchId", branchId },
        { "date", iso(date) }, { "code", code }, { "qty", qty }, { "technologyCardId", card == 0 ? "tc-1" : "tc-2" }, { "items", lines } };
}

Json share(const QString& employeeId, double qty)
{
    return Json { { "employeeId", JsonText::toStd(employeeId) }, { "qty", qty } };
}

// Only the first 19 characters are read, so fractional seconds or an offset after the seconds are
// dropped. A "T" separator or a missing value yields an invalid QDateTime.
QDateTime queryDate(const FakeRequest& request, const char* key)
{
    const QString text = request.queryValue(QString::fromLatin1(key));
    return QDateTime::fromString(text.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

}

// The seeded productions fall at 10:30 three days ago, yesterday and today relative to now, so
// date-range results depend on now. The cook has items in the first two.
DemoProduction::DemoProduction(FakeBackend& api, const DemoAccounts& accounts, const QDateTime& now)
    : m_accounts(accounts)
    , m_secondStaff(DemoBranchPages::employees())
    , m_now(now)
{
    const QDateTime today(now.date(), QTime(10, 30));
    m_productions.push_back(production(1, today.addDays(-3), 0, 120.0, Json::array({ share(cookId, 70.0), share("e-2", 50.0) })));
    m_productions.push_back(production(2, today.addDays(-1), 1, 80.0, Json::array({ share(cookId, 30.0), share("e-3", 50.0) })));
    m_productions.push_back(production(3, today, 0, 45.0, Json::array({ share("e-3", 45.0) })));
    const Json master = masterEmployees();
    // The first three master entries are exactly the employees who have seeded production items.
    for (size_t i = 0; i < 3; ++i)
        m_employees.push_back(master.at(i));

    // These two routes get replies computed once here, while the lambda routes read the current
    // state on each request.
    api.on("GET", QStringLiteral("technologyCards"), FakeResponse::envelope(technologyCards()));
    api.on("GET", QStringLiteral("makeTechnologies"), [this](const FakeRequest& r) { return productions(r); });
    api.on("POST", QStringLiteral("makeTechnology"), [this](const FakeRequest& r) { return create(r); });
    api.on("GET", QStringLiteral("employee/salary/tseh"), [this](const FakeRequest& r) { return pay(r); });
    api.on("GET", QStringLiteral("branch/employees"), [this](const FakeRequest& r) { return FakeResponse::envelope(staffOf(r)); });
    api.on("GET", QStringLiteral("master/employees"), FakeResponse::envelope(master));
    api.on("GET", QStringLiteral("branch/employee/add"), [this](const FakeRequest& r) { return add(r); });
    api.on("GET", QStringLiteral("branch/employee/remove"), [this](const FakeRequest& r) { return remove(r); });
    api.on("GET", QStringLiteral("branch/employee/salaries"), [this](const FakeRequest& r) { return salaries(r); });
    // Only a token whose phone is the cook's gets the periods; any other token gets a failure.
    api.on("GET", QStringLiteral("employee/salary/dates"), [this](const FakeRequest& r) {
        if (m_accounts.phoneOfToken(r) != cookPhone)
            return FakeResponse::failure(QStringLiteral("Ажилтны мэдээлэл олдсонгүй"));
        return FakeResponse::envelope(salaryDates(m_now));
    });
    api.on("GET", QStringLiteral("salary/finish"), [this](const FakeRequest& r) { return payroll(r); });
}

Json DemoProduction::technologyCards()
{
    auto line = [](const char* id, const char* card, double qty, int measure, const char* item, const char* name) {
        return Json { { "id", id }, { "technologyCardId", card }, { "qty", qty }, { "measure", measure }, { "materialItemId", item },
            { "materialItemName", name } };
    };
    // The second card has an empty materials list and a null semiProducts, so clients meet both
    // forms.
    return Json::array({ Json { { "id", "tc-1" }, { "name", "Банш" }, { "code", "TC-01" },
                             { "materials", Json::array({ line("tm-1", "tc-1", 0.02, 2, "mi-01", "Гурил 1-р зэрэг"),
                                                line("tm-2", "tc-1", 0.015, 2, "mi-06", "Үхрийн мах") }) },
                             { "semiProducts", Json::array({ line("ts-1", "tc-1", 1.0, 4, "mi-semi", "Банш") }) } },
        Json { { "id", "tc-2" }, { "name", "Бууз" }, { "code", "TC-02" }, { "materials", Json::array() }, { "semiProducts", nullptr } } });
}

Json DemoProduction::masterEmployees()
{
    return Json::array({ employee("a1c0de00000000000000000000000003", "Тогооч Сараа", "Тогооч", false),
        employee("e-2", "Болор", "Туслах тогооч", true), employee("e-3", "Ганбат", "Тогооч", false),
        employee("e-4", "Номин", "Зөөгч", false), employee("e-5", "Тэмүүлэн", "Туслах тогооч", true) });
}

// Covers the three whole months before now's month, newest first (i = 1 is last month). Each runs
// from the 1st to the month's last day, at UTC midnight.
Json DemoProduction::salaryDates(const QDateTime& now)
{
    Json periods = Json::array();
    const QDate month(now.date().year(), now.date().month(), 1);
    for (int i = 1; i <= 3; ++i) {
        const QDate start = month.addMonths(-i);
        periods.push_back(Json { { "start", iso(QDateTime(start, QTime(0, 0), Qt::UTC)) },
            { "end", iso(QDateTime(start.addMonths(1).addDays(-1), QTime(0, 0), Qt::UTC)) }, { "employeeName", "Тогооч Сараа" },
            { "employeeId", JsonText::toStd(cookId) } });
    }
    return periods;
}

Json DemoProduction::salaryFinish(int monthsBack)
{
    struct Month
    {
        double hours;
        int days;
        double salary;
        double rejectKitchen;
        double loan;
    };
    static const Month months[] = { { 176.5, 22, 1850000.0, 12500.0, 100000.0 }, { 160.0, 20, 1720000.0, 0.0, 100000.0 },
        { 184.0, 23, 1940000.0, 8000.0, 0.0 } };
    // monthsBack below 1 reads as 1 and above 3 as 3; index 0 is last month.
    const Month& m = months[std::clamp(monthsBack, 1, 3) - 1];
    // Social insurance 11.5 %, income tax 10 % of what is left; the advances come off the pay as well.
    const double ndsh = m.salary * 115.0 / 1000.0;
    const double hhoat = (m.salary - ndsh) / 10.0;
    // For monthsBack 1: ndsh 212750, hhoat (1850000 - 212750) / 10 = 163725, deduction 212750 +
    // 163725 + 12500 + 100000 = 488975.
    const double deduction = ndsh + hhoat + m.rejectKitchen + m.loan;
    // Matches preSalaryTDB plus preSalaryOther. It comes off salaryGive but is not part of
    // deduction, so the first month gives 1850000 - 488975 - 550000 = 811025.
    const double advances = 500000.0 + 50000.0;
    return Json { { "lastName", "Батын" }, { "firstName", "Сараа" }, { "regNo", "УБ94051212" }, { "vatNo", nullptr }, { "jobCode", 3 },
        { "positionName", "Тогооч" }, { "totalTime", m.hours }, { "totalDay", m.days }, { "vacation", 0.0 }, { "driveCost", 2000.0 * m.days },
        { "salary", m.salary }, { "ndsh", ndsh }, { "hhoat", hhoat }, { "hhoatDiscount", 20000.0 }, { "preSalaryTDB", 500000.0 },
        { "preSalaryOther", 50000.0 }, { "otherFee", 0.0 }, { "rejectKitchen", m.rejectKitchen }, { "rejectAsset", 0.0 },
        { "rejectBarmen", 0.0 }, { "shortMoney", 0.0 }, { "loan", m.loan }, { "prevMonthDebt", 0.0 }, { "deduction", deduction },
        { "sickList", 0.0 }, { "other", 0.0 }, { "salaryGive", m.salary - deduction - advances }, { "bonus", 1600000.0 },
        { "command", 50000.0 } };
}

// The sheet of the period that starts on the asked day; none for another day.
FakeResponse DemoProduction::payroll(const FakeRequest& request) const
{
    // Same cook-only check as the periods route.
    if (m_accounts.phoneOfToken(request) != cookPhone)
        return FakeResponse::failure(QStringLiteral("Ажилтны мэдээлэл олдсонгүй"));
    // Only the date part is read. A start that is not the 1st of one of the last three months gets
    // an empty array, not a failure.
    const QDate start = QDate::fromString(request.queryValue(QStringLiteral("start")).left(10), Qt::ISODate);
    const QDate month(m_now.date().year(), m_now.date().month(), 1);
    for (int back = 1; back <= 3; ++back) {
        if (month.addMonths(-back) == start)
            return FakeResponse::envelope(Json::array({ salaryFinish(back) }));
    }
    return FakeResponse::envelope(Json::array());
}

FakeResponse DemoProduction::productions(const FakeRequest& request) const
{
    // start is inclusive and end exclusive, so a production on the end day is left out, unlike
    // pay(), whose last day is included.
    const QDate start = QDate::fromString(request.queryValue(QStringLiteral("start")), Qt::ISODate);
    const QDate end = QDate::fromString(request.queryValue(QStringLiteral("end")), Qt::ISODate);
    Json shown = Json::array();
    for (const Json& item : m_productions) {
        const QDate day = QDateTime::fromString(QString::fromStdString(item.at("date").get<std::string>()), Qt::ISODate).date();
        if (day >= start && day < end)
            shown.push_back(item);
    }
    return FakeResponse::envelope(shown);
}

FakeResponse DemoProduction::create(const FakeRequest& request)
{
    const std::optional<Json> body = request.json();
    if (!body || !body->is_object() || !body->contains("technologyCardId") || !body->contains("items") || !body->at("items").is_array())
        return FakeResponse::failure(QStringLiteral("Мэдээлэл дутуу байна"));
    // Any card id other than tc-2 counts as the first card.
    const int card = body->at("technologyCardId") == "tc-2" ? 1 : 0;
    // Numbering follows the list size and nothing is ever removed, so the first posted production
    // is no 4 with code ...-1004.
    const int no = int(m_productions.size()) + 1;
    // qty defaults to 0. The date is the real current time, not m_now, and each item needs
    // employeeId and qty or at() throws.
    m_productions.push_back(production(no, QDateTime::currentDateTime(), card, body->value("qty", 0.0), body->at("items")));
    return FakeResponse::envelope(nullptr, true, QStringLiteral("Амжилттай"));
}

// Each employee's production lines in the day of startDate, or from
// startDate to the day after endDate.
FakeResponse DemoProduction::pay(const FakeRequest& request) const
{
    // If endDate is missing or unparsable, the range is the single start day; both ends are
    // inclusive.
    const QDate start = queryDate(request, "startDate").date();
    const QDateTime end = queryDate(request, "endDate");
    const QDate last = end.isValid() ? end.date() : start;
    Json rows = Json::array();
    // One row for each member of the first branch's current staff, even one with no lines (salary
    // 0).
    for (const Json& person : m_employees) {
        const std::string id = person.at("id").get<std::string>();
        Json lines = Json::array();
        double sum = 0;
        for (const Json& made : m_productions) {
            const QDate day = QDateTime::fromString(QString::fromStdString(made.at("date").get<std::string>()), Qt::ISODate).date();
            if (day < start || day > last)
                continue;
            // An employee with several items in one production gets one line for each.
            for (const Json& item : made.at("items"))
                if (item.at("employeeId") == id) {
                    lines.push_back(Json { { "name", made.at("name") }, { "qty", item.at("qty") }, { "salary", item.at("salary") },
                        { "date", made.at("date") }, { "employeeId", id } });
                    sum += item.at("salary").get<double>();
                }
        }
        rows.push_back(Json { { "employeeId", id }, { "employeeName", person.at("name") }, { "positionName", person.at("positionName") },
            { "salary", sum }, { "branchId", branchId }, { "branchName", "Келваро Төв" }, { "items", lines } });
    }
    return FakeResponse::envelope(rows);
}

Json& DemoProduction::staffOf(const FakeRequest& request)
{
    // The second manager's phone selects the second list; any other token, or none, gets
    // m_employees. It returns a reference so add and remove edit the list in place.
    return m_accounts.phoneOfToken(request) == DemoBranchPages::secondManagerPhone ? m_secondStaff : m_employees;
}

FakeResponse DemoProduction::add(const FakeRequest& request)
{
    const std::string id = JsonText::toStd(request.queryValue(QStringLiteral("id")));
    Json& staff = staffOf(request);
    // A duplicate is refused before the master lookup; an id not in the master list is refused
    // after it. A copy of the master entry is appended.
    for (const Json& present : staff)
        if (present.at("id") == id)
            return FakeResponse::failure(QStringLiteral("Ажилтан салбарт бүртгэлтэй байна"));
    for (const Json& person : masterEmployees())
        if (person.at("id") == id) {
            staff.push_back(person);
            return FakeResponse::envelope();
        }
    return FakeResponse::failure(QStringLiteral("Ажилтан олдсонгүй"));
}

FakeResponse DemoProduction::remove(const FakeRequest& request)
{
    const std::string id = JsonText::toStd(request.queryValue(QStringLiteral("id")));
    Json& staff = staffOf(request);
    // Removes the first match and returns right after the erase, so the iterator is not used
    // again.
    for (auto it = staff.begin(); it != staff.end(); ++it)
        if (it->at("id") == id) {
            staff.erase(it);
            return FakeResponse::envelope();
        }
    return FakeResponse::failure(QStringLiteral("Ажилтан олдсонгүй"));
}

std::string DemoProduction::nameOf(const std::string& employeeId) const
{
    // Looks up the master list, not either branch list; an unknown id gives an empty name.
    for (const Json& person : masterEmployees())
        if (person.at("id") == employeeId)
            return person.at("name").get<std::string>();
    return std::string();
}

FakeResponse DemoProduction::salaries(const FakeRequest& request) const
{
    const std::string id = JsonText::toStd(request.queryValue(QStringLiteral("employeeId")));
    Json lines = Json::array();
    const char* const hints[] = { "Хэсэгчилсэн цалин", "Илүү цаг", "Урамшуулал" };
    // Any id is accepted. The three lines go back 7 days each, at 18:00, with salaries 250000,
    // 300000.5 and 350001 and hours 8, 12.5 and 17.
    for (int i = 0; i < 3; ++i)
        lines.push_back(Json { { "branchId", branchId }, { "branchName", "Келваро Төв" }, { "employeeId", id }, { "employeeName", nameOf(id) },
            { "date", iso(QDateTime(m_now.date().addDays(-7 * i), QTime(18, 0))) }, { "salary", 250000.0 + 50000.5 * i },
            { "hint", hints[i] }, { "hours", 8.0 + 4.5 * i } });
    return FakeResponse::envelope(lines);
}
