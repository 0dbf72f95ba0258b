#pragma once

#include "core/jsonText.h"
#include "core/salePosAPIItems.h"

#include <QList>
#include <QString>
#include <optional>

// The e-receipt block of a printed receipt with its item lines.
class SalePosAPIs
{
public:
    std::optional<QString> billNumber;
    std::optional<QString> lotteryNumber;
    std::optional<double> lotteryPrice;
    std::optional<QString> qrData;
    std::optional<QList<SalePosAPIItems>> salePosAPIItems;

    Json toMap() const;
    static Json toMapItems(const std::optional<QList<SalePosAPIItems>>& items);

    // Text as JSON, null when absent.
    static Json optionalText(const std::optional<QString>& text);
};
