#pragma once

#include "core/jsonText.h"
#include "core/myResult.h"
#include "models/invoiceItem.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

struct BranchMaterialItem;
struct RequestOrderItem;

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

    // Giving (outgoing) or receiving (income) of request order lines: POST
    // "invoice" with each line's typed quantity and price.
    static QCoro::Task<MyResult> requestCreate(const QList<RequestOrderItem>& items, InvoiceType type, const QString& requestOrderId);
    static Json toCreateMap(const QList<RequestOrderItem>& items, InvoiceType type, const QString& requestOrderId);
    static Json toCreateMapItems(const QList<RequestOrderItem>& items);

    // Losses: POST "invoice" of type 20 with the materials and their
    // quantities, and DELETE "invoice/loss" of one loss.
    static QCoro::Task<MyResult> requestCreateLoss(const QList<BranchMaterialItem>& materials, const QString& note, bool foodA);
    static Json toCreateLossMap(const QList<BranchMaterialItem>& materials, const QString& note, bool foodA);
    static Json toCreateLossMapItems(const QList<BranchMaterialItem>& materials);
    static QCoro::Task<MyResult> requestRemoveLoss(const QString& id);
    // Books the materials that the branch's sales used as spent from stock.
    static QCoro::Task<MyResult> requestMaterialSpend();
};
