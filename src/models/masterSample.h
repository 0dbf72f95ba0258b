#pragma once

#include "core/jsonText.h"
#include "core/myResult.h"

#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

// A product that samples are taken of; switched on when loaded.
struct MasterSample
{
    QString id;
    QString productName;
    bool selected = true;

    static std::optional<MasterSample> fromJson(const Json& json);

    // GET "master/samples".
    static QCoro::Task<MyResult> requestItems();
    // POST "master/sample/loss": the write-off of the given samples.
    static QCoro::Task<MyResult> requestCreateLoss(const QList<MasterSample>& samples);
    // A JSON array of {"id"} objects, in order.
    static Json toCreateLossMapItems(const QList<MasterSample>& samples);
};
