#pragma once

#include "core/jsonText.h"
#include "core/myResult.h"

#include <QString>
#include <chrono>
#include <optional>
#include <qcoro/qcorotask.h>

// One restaurant of the chain. Every field is absent until set; build one
// with designated initializers: Branch{.id = ..., .name = ...}.
struct Branch
{
    using Hour = std::optional<std::chrono::microseconds>;

    std::optional<QString> id {};
    std::optional<QString> code {};
    std::optional<QString> name {};
    Hour openHour {};
    Hour closedHour {};
    Hour pickupOpenHour {};
    Hour pickupClosedHour {};
    std::optional<bool> visible {};
    std::optional<bool> isPackageAutoSelected {};
    std::optional<bool> isPickup {};
    std::optional<bool> isDelivery {};
    std::optional<double> minAmount {};
    std::optional<bool> isCityTax {};
    std::optional<double> fundPercent {};
    std::optional<qint64> conusStartNo {};
    std::optional<qint64> conusEndNo {};
    std::optional<qint64> salaryType {};

    static std::optional<Branch> fromJson(const Json& json);
    // The body of an update: ten keys in a fixed order, absent values as null.
    Json toUpdateMap() const;

    static QCoro::Task<MyResult> requestBranch(QString id);
    static QCoro::Task<MyResult> requestBranchInMemberId();
    // Loads the member's branch into Utils::branch while it has no id; a
    // failure changes nothing.
    static QCoro::Task<void> loadBranchWhenMissing();
    static QCoro::Task<MyResult> requestVisibledBranches();
    QCoro::Task<MyResult> requestUpdate() const;
};

namespace Utils {
// The current branch; replaced whole, never cleared.
inline Branch branch;
}
