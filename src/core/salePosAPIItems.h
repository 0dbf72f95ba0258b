#pragma once

#include "core/jsonText.h"
#include "core/printSale.h"

#include <QList>
#include <QString>

// One printed item line of a receipt.
class SalePosAPIItems
{
public:
    QString itemName;
    qint64 qty = 0;
    double price = 0;
    double tax = 0;
    double taxPrice = 0;

    static SalePosAPIItems fromLine(const PrintSale::Line& line);
    Json toMap() const;
};
