/*
 * Reads stock balance rows from JSON, writes balances as text and turns rows into new count lines.
 * inHigherUnit is also used by InvoiceItem, so its unit choice shows in both places.
 * requestReadable wraps request so that a successful reply whose rows fail to read comes back as
 * an error.
 */
#include "models/invoiceBalance.h"

#include "core/formats.h"
#include "core/jsonFields.h"
#include "core/utils.h"
#include "localizations/lang.h"

std::optional<InvoiceBalance> InvoiceBalance::fromJson(const Json& json)
{
    if (!json.is_object())
        return std::nullopt;
    JsonFields f(json);
    InvoiceBalance row;
    row.materialId = f.text("materialId");
    row.materialItemId = f.text("materialItemId");
    row.name = f.text("name");
    row.measure = f.enumeration("measure", measureCount, Measure::Gramm);
    row.balance = f.real("balance");
    row.filter = f.integer("filter");
    row.typeName = f.text("typeName");
    row.categoryName = f.text("categoryName");
    if (!f.ok())
        return std::nullopt;
    return row;
}

static QString balanceText(double value, const char* unitKey)
{
    // The number through formatter3dot, a blank, then the localized text Lang gives for unitKey.
    return formatter3dot.format(value) + u' ' + Lang::get(QString::fromLatin1(unitKey));
}

QString InvoiceBalance::inHigherUnit(double quantity, Measure measure)
{
    switch (measure) {
    case Measure::Gramm:
        // Grams and millilitres are divided by 1000: 2500 grams gives 2.5 with the kilogram unit.
        return balanceText(quantity / 1000, "measure_kg");
    case Measure::Miloliter:
        return balanceText(quantity / 1000, "measure_l");
    case Measure::Kilogram:
        return balanceText(quantity, "measure_kg");
    case Measure::Liter:
        return balanceText(quantity, "measure_l");
    case Measure::Unit:
        // Unit, and any value the switch does not list, falls through to the piece unit after the
        // switch.
        break;
    }
    return balanceText(quantity, "measure_un");
}

QString InvoiceBalance::higherUnitString() const
{
    return inHigherUnit(balance, measure);
}

QString InvoiceBalance::balanceString() const
{
    // Always the piece unit, whatever the measure; shownBalance uses it only for rows with a
    // nonzero filter.
    return balanceText(balance, "measure_un");
}

QList<InventoryItem> InvoiceBalance::toInventoryItems(const QList<InvoiceBalance>& rows)
{
    QList<InventoryItem> lines;
    lines.reserve(rows.size());
    for (const InvoiceBalance& row : rows) {
        // id stays empty and qty 0, so each line is new and its gap is minus its balance.
        InventoryItem line;
        line.name = row.name;
        line.materialId = row.materialId;
        line.materialItemId = row.materialItemId;
        line.typeName = row.typeName;
        line.categoryName = row.categoryName;
        line.balance = row.balance;
        lines.append(std::move(line));
    }
    return lines;
}

QCoro::Task<MyResult> InvoiceBalance::request(bool byPiece)
{
    return Utils::get(QStringLiteral("invoice/balance"), Utils::query({{"filter", byPiece ? QStringLiteral("1") : QStringLiteral("0")}}));
}

QCoro::Task<MyResult> InvoiceBalance::requestReadable(bool byPiece)
{
    MyResult reply = co_await request(byPiece);
    // A failed reply passes through unchanged; only a successful one is checked for readable rows,
    // and unreadable rows turn it into an error with a fixed message.
    if (reply.status && !reply.dataToInvoiceBalances())
        co_return MyResult::error(QStringLiteral("Үлдэгдлийн мэдээллийг уншиж чадсангүй"));
    co_return reply;
}

std::optional<QList<InvoiceBalance>> MyResult::dataToInvoiceBalances() const
{
    return dataToList<InvoiceBalance>(InvoiceBalance::fromJson);
}
