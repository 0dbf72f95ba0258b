#pragma once

#include "core/jsonText.h"
#include "core/myResult.h"
#include "models/invoiceItem.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

// The stock document kinds, as the backend codes them.
enum class InvoiceType { income = 0, outgoing = 10, loss = 20 };

// A stock document of a branch with its lines.
struct Invoice
{
    QString id;
    std::optional<QDateTime> date;
    QString code;
    QString note;
    QList<InvoiceItem> items;

    static std::optional<Invoice> fromJson(const Json& json);
    // The lines under "items": none when missing or null.
    static std::optional<QList<InvoiceItem>> requestOrderItemsMapToJson(const Json& value);

    // GET "invoices" for the days start to end (exclusive), both "yyyy-MM-dd".
    static QCoro::Task<MyResult> requestItems(const QString& start, const QString& end, InvoiceType type);
};
