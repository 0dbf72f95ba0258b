#pragma once

#include "core/jsonText.h"
#include "core/myResult.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

// The amount taken on a day with one payment kind.
struct ReportBranchSalePayment
{
    QString name;
    double price = 0;

    static std::optional<ReportBranchSalePayment> fromJson(const Json& json);

    // GET "branch/member/sale/payments" for one day.
    static QCoro::Task<MyResult> request(QDate date);
    static double totalQty(const QList<ReportBranchSalePayment>& rows);
};
