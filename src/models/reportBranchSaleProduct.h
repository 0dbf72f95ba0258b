#pragma once

#include "core/jsonText.h"
#include "core/myResult.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

// One product sold on a day, as the backend totals it.
struct ReportBranchSaleProduct
{
    QString categoryName;
    QString name;
    double qty = 0;

    // A missing or null category reads as "Тодорхойгүй".
    static std::optional<ReportBranchSaleProduct> fromJson(const Json& json);

    // GET "branch/member/sale/products" for one day.
    static QCoro::Task<MyResult> request(QDate date);
    static double totalQty(const QList<ReportBranchSaleProduct>& rows);
};
