/*
 * Parses one payroll sheet and lays it out as shown rows. body() gives the identity and detail
 * rows on a white background, and footer() gives the totals on a dark one. An absent amount shows
 * as empty text rather than 0, except in the total-deductions row, which is computed.
 * requestSalaryFinish fetches the sheet of a period, and MyResult::dataToSalaryFinish reads the
 * first record of its data.
 */
#include "models/salaryFinish.h"

#include "core/formats.h"
#include "core/jsonFields.h"
#include "core/styles.h"
#include "core/utils.h"

namespace {

// grey and orange colour the values of body rows, while orangeOnDark and lightGreen colour the
// footer values that sit on the dark background.
const QColor grey = Styles::muted;
const QColor orange = Styles::accent;
const QColor orangeOnDark = Styles::accentOnDark;
const QColor lightGreen = QColor::fromRgba(0xFF8BC34A);

// An absent value gives an empty string, so its row shows a blank value rather than a zero amount.
QString amount(const std::optional<double>& value)
{
    return value ? ExtendedDouble::toMoney(*value) : QString();
}

// Body rows have a white background and font weight 500.
SalarySimple bodyRow(const char* label, const QString& value, const QColor& colour)
{
    return SalarySimple {QString::fromUtf8(label), value, colour, Qt::white, 500};
}

// Footer rows have a dark background and weight 700, with the value formatted as money or left
// blank.
SalarySimple footerRow(const char* label, const std::optional<double>& value, const QColor& colour)
{
    return SalarySimple {QString::fromUtf8(label), amount(value), colour, Styles::dark, 700};
}

}

std::optional<SalaryFinish> SalaryFinish::fromJson(const Json& json)
{
    // Anything but an object is rejected before any field is read.
    if (!json.is_object())
        return std::nullopt;
    JsonFields f(json);
    SalaryFinish sheet;
    sheet.lastName = f.text("lastName");
    sheet.firstName = f.text("firstName");
    sheet.regNo = f.text("regNo");
    // "vatNo", "jobCode" and later "hhoatDiscount" are read but not kept. A wrong type in any of
    // them still fails f.ok().
    f.optText("vatNo");
    f.optInteger("jobCode");
    sheet.positionName = f.text("positionName");
    sheet.totalTime = f.optReal("totalTime");
    sheet.totalDay = f.optInteger("totalDay");
    sheet.vacation = f.optReal("vacation");
    sheet.driveCost = f.optReal("driveCost");
    sheet.salary = f.optReal("salary");
    sheet.ndsh = f.optReal("ndsh");
    sheet.hhoat = f.optReal("hhoat");
    f.optReal("hhoatDiscount");
    sheet.preSalaryTDB = f.optReal("preSalaryTDB");
    sheet.preSalaryOther = f.optReal("preSalaryOther");
    sheet.otherFee = f.optReal("otherFee");
    sheet.rejectKitchen = f.optReal("rejectKitchen");
    sheet.rejectAsset = f.optReal("rejectAsset");
    sheet.rejectBarmen = f.optReal("rejectBarmen");
    sheet.shortMoney = f.optReal("shortMoney");
    sheet.loan = f.optReal("loan");
    sheet.prevMonthDebt = f.optReal("prevMonthDebt");
    sheet.deduction = f.optReal("deduction");
    sheet.sickList = f.optReal("sickList");
    sheet.other = f.optReal("other");
    sheet.salaryGive = f.optReal("salaryGive");
    sheet.bonus = f.optReal("bonus");
    sheet.command = f.optReal("command");
    if (!f.ok())
        return std::nullopt;
    return sheet;
}

// Returns 21 rows in a fixed order, one for each field that the footer does not use. The seven
// rows from other deductions to last month's debt are orange, and the rest are grey. The day count
// is shown as a whole number rather than money, and is blank when absent.
QList<SalarySimple> SalaryFinish::body() const
{
    return {
        bodyRow("Овог", lastName, grey),
        bodyRow("Нэр", firstName, grey),
        bodyRow("Регистр", regNo, grey),
        bodyRow("Албан тушаал", positionName, grey),
        bodyRow("Ажилласан цаг", amount(totalTime), grey),
        bodyRow("Ажилласан хоног", totalDay ? QString::number(*totalDay) : QString(), grey),
        bodyRow("Стандарт үнэлгээ", amount(bonus), grey),
        bodyRow("Тушаалын нэмэлт хасалт", amount(command), grey),
        bodyRow("Унааны мөнгө", amount(driveCost), grey),
        bodyRow("Ээлжийн амралт", amount(vacation), grey),
        bodyRow("НДШ", amount(ndsh), grey),
        bodyRow("ХХОАТ", amount(hhoat), grey),
        bodyRow("Бусад суутгал", amount(otherFee), orange),
        bodyRow("Акт (Гал тогоо)", amount(rejectKitchen), orange),
        bodyRow("Акт (Хөрөнгө)", amount(rejectAsset), orange),
        bodyRow("Акт (Тек)", amount(rejectBarmen), orange),
        bodyRow("Дутагдал (Тек)", amount(shortMoney), orange),
        bodyRow("Зээл", amount(loan), orange),
        bodyRow("Өмнөх сарын өр", amount(prevMonthDebt), orange),
        bodyRow("Лист", amount(sickList), grey),
        bodyRow("Бусад", amount(other), grey),
    };
}

// "Нийт суутгал" adds the three deductions, an absent one counting 0.
QList<SalarySimple> SalaryFinish::footer() const
{
    // This sum is never absent, so its row always shows an amount, which is 0 when all three parts
    // are absent. For example, deduction 100, no bank advance and other advance 50 give 150.
    const double deductions = deduction.value_or(0) + preSalaryTDB.value_or(0) + preSalaryOther.value_or(0);
    return {
        footerRow("Бодогдсон цалин", salary, lightGreen),
        footerRow("Урьдчилгаа (Банк)", preSalaryTDB, orangeOnDark),
        footerRow("Урьдчилгаа (Бусад)", preSalaryOther, orangeOnDark),
        footerRow("Нийт суутгал", deductions, orangeOnDark),
        footerRow("Олгох цалин", salaryGive, lightGreen),
    };
}

QCoro::Task<MyResult> SalaryFinish::requestSalaryFinish(const QDateTime& start, const QDateTime& end, const QString& employeeId)
{
    // Both bounds go through Utils::dateTimeText. The query holds start, end, then employeeId.
    return Utils::get(QStringLiteral("salary/finish"),
        Utils::query({{"start", Utils::dateTimeText(start)}, {"end", Utils::dateTimeText(end)}, {"employeeId", employeeId}}));
}

// The first element of the data; a new sheet without data.
std::optional<SalaryFinish> MyResult::dataToSalaryFinish() const
{
    // Without data, bonus and command are 0 and every other amount is blank.
    if (!hasData())
        return SalaryFinish {};
    // Data that is not a non-empty array gives none. Only the first element is parsed, and any
    // others are ignored.
    if (!data->is_array() || data->empty())
        return std::nullopt;
    return SalaryFinish::fromJson(data->at(0));
}
