/*
 * Reads the branch's material items and works out how many packages to order and how the balance
 * reads in the larger unit. It also sends per-item updates of day count and daily average. Updates
 * for one id are chained: each call puts a MaterialUpdateTurn into a static hash as that id's
 * tail, waits on the previous tail if there was one, and on its reply wakes the call queued behind
 * it. The hash keeps only the newest turn per id and drops the id when that turn answers.
 */
#include "models/branchMaterialItem.h"

#include "core/formats.h"
#include "core/jsonFields.h"
#include "core/utils.h"
#include "localizations/lang.h"

#include <QHash>
#include <climits>
#include <cmath>
#include <coroutine>
#include <memory>

std::optional<BranchMaterialItem> BranchMaterialItem::fromJson(const Json& json)
{
    if (!json.is_object())
        return std::nullopt;
    JsonFields f(json);
    BranchMaterialItem item;
    item.id = f.text("id");
    item.materialItemId = f.text("materialItemId");
    item.name = f.text("name");
    item.typeName = f.text("typeName");
    item.categoryName = f.text("categoryName");
    item.qty = f.real("qty");
    item.size = f.real("size");
    item.measure = f.enumeration("smallMeasure", measureCount, Measure::Gramm);
    item.dayCount = int(f.integer("dayCount"));
    item.dayAvg = f.real("dayAvg");
    item.balance = f.real("balance");
    // These keys are not kept; they are read only so that a bad value can fail the record.
    for (const char* key : {"branchId", "materialId", "supplierId", "supplierName", "categoryId"})
        f.optText(key);
    f.optInteger("type");
    f.optReal("price");
    f.optInteger("bigMeasure");
    if (!f.ok())
        return std::nullopt;
    return item;
}

int BranchMaterialItem::orderSuggestion() const
{
    // Example: with dayCount 3, dayAvg 2000, balance 1500 and size 1000, the need is (6000 − 1500)
    // / 1000 = 4.5, which rounds up to 5. A size of 0 gives an infinity or NaN, which the next
    // line turns into 0.
    const double packages = std::ceil((double(dayCount) * dayAvg - balance) / size);
    if (!std::isfinite(packages) || packages < double(INT_MIN) || packages > double(INT_MAX))
        return 0;
    return int(packages);
}

QString BranchMaterialItem::orderHigherUnitString() const
{
    // A negative suggestion, where the balance already covers the need, is shown as 0.
    return QString::number(qMax(0, orderSuggestion()));
}

QString BranchMaterialItem::balanceHigherUnitString() const
{
    const auto text = [](double value, const char* unit) {
        // A non-finite value, as from a size of 0, prints a dash instead of a number.
        const QString number = std::isfinite(value) ? formatter3dot.format(value) : QStringLiteral("—");
        return number + u' ' + Lang::get(QString::fromLatin1(unit));
    };
    // For Gramm and Miloliter the balance is divided by the package size and labelled kg or l, so
    // a balance of 2500 with size 1000 shows 2.5 kg. Kilogram and litre balances are shown as they
    // are, and Unit falls through to the unit label after the switch.
    switch (measure) {
    case Measure::Gramm:
        return text(balance / size, "measure_kg");
    case Measure::Miloliter:
        return text(balance / size, "measure_l");
    case Measure::Kilogram:
        return text(balance, "measure_kg");
    case Measure::Liter:
        return text(balance, "measure_l");
    case Measure::Unit:
        break;
    }
    return text(balance, "measure_un");
}

QCoro::Task<MyResult> BranchMaterialItem::requestItems(bool balanced)
{
    return Utils::get(QStringLiteral("branch/material/items"),
        Utils::query({{"balanced", balanced ? QStringLiteral("true") : QStringLiteral("false")}, {"filter", QStringLiteral("0")}}));
}

// One update call of an item; the next call of the same item waits for it.
struct MaterialUpdateTurn
{
    bool answered = false;
    std::coroutine_handle<> next {};

    // What the next call awaits. The compiler may copy an awaiter, so it
    // points at the turn instead of being it.
    struct Wait
    {
        MaterialUpdateTurn* turn;

        // When the previous call has already answered, the next call goes on without suspending.
        bool await_ready() const { return turn->answered; }
        // One stored handle is enough. A turn is read as the previous tail by at most one call,
        // because that same call replaces it as the tail straight away.
        void await_suspend(std::coroutine_handle<> waiting) const { turn->next = waiting; }
        void await_resume() const { }
    };

    Wait wait() { return Wait {this}; }

    void answer()
    {
        answered = true;
        // The handle is cleared before resuming, so the waiter can be resumed only once.
        if (next)
            std::exchange(next, {}).resume();
    }
};

// The last update call of each id.
static QHash<QString, std::shared_ptr<MaterialUpdateTurn>>& materialUpdateTails()
{
    static QHash<QString, std::shared_ptr<MaterialUpdateTurn>> tails;
    return tails;
}

QCoro::Task<MyResult> BranchMaterialItem::requestUpdateAvgAndCount(QString id, int dayCount, double dayAvg)
{
    // The shared_ptr keeps the previous turn alive while this call waits, even after that turn's
    // call removes it from the hash.
    const std::shared_ptr<MaterialUpdateTurn> previous = materialUpdateTails().value(id);
    const auto turn = std::make_shared<MaterialUpdateTurn>();
    // Registering as the tail before awaiting makes any call made in the meantime queue behind
    // this one, which keeps call order.
    materialUpdateTails().insert(id, turn);
    if (previous)
        co_await previous->wait();
    const QString query = Utils::query({{"id", id}, {"dayCount", QString::number(dayCount)}, {"dayAvg", JsonText::numberText(dayAvg)}});
    MyResult result = co_await Utils::get(QStringLiteral("branch/material/dayAndAvg/update"), query);
    // The entry is removed only if no later call has replaced it; a later call's turn must stay
    // the tail.
    if (materialUpdateTails().value(id) == turn)
        materialUpdateTails().remove(id);
    // The turn is answered whatever the result, so a failed reply does not stall the calls queued
    // behind it.
    turn->answer();
    co_return result;
}

std::optional<QList<BranchMaterialItem>> MyResult::dataBranchMaterialItems() const
{
    return dataToList<BranchMaterialItem>(BranchMaterialItem::fromJson);
}
