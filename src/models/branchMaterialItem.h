#pragma once

#include "core/enums.h"
#include "core/jsonText.h"
#include "core/myResult.h"

#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

// One material item as the current branch holds it, with its ordering figures.
struct BranchMaterialItem
{
    QString id;
    QString materialItemId;
    QString name;
    QString typeName;
    QString categoryName;
    double qty = 0;
    double size = 0;
    Measure measure = Measure::Gramm;
    bool selected = false;
    int dayCount = 0;
    double dayAvg = 0;
    double balance = 0;

    static std::optional<BranchMaterialItem> fromJson(const Json& json);

    // Packages to order, rounded up; may be negative. A quotient that is not
    // a finite whole number in range (size 0, say) gives 0.
    int orderSuggestion() const;
    QString orderHigherUnitString() const;
    QString balanceHigherUnitString() const;

    static QCoro::Task<MyResult> requestItems(bool balanced = false);
    // Calls for one id go out one at a time, in call order, each after the
    // reply to the one before.
    static QCoro::Task<MyResult> requestUpdateAvgAndCount(QString id, int dayCount, double dayAvg);
};

// The items of one type and category.
struct BranchMaterialItemGrouped
{
    QString typeName;
    QString categoryName;
    QList<BranchMaterialItem> items;
};
