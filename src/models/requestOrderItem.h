#pragma once

#include "core/enums.h"
#include "core/jsonText.h"

#include <QString>
#include <optional>

// One line of a request order, with the values the give and receive pages
// keep beside it. Quantities are absent when the reply left them out.
struct RequestOrderItem
{
    QString id;
    std::optional<QString> branchId;
    std::optional<QString> supplierId;
    QString materialName;
    QString materialItemId;
    QString materialItemName;
    Measure measure = Measure::Gramm;
    std::optional<double> requestQty;
    std::optional<double> sentQty;
    std::optional<double> giveQty;
    std::optional<double> recievedQty;
    std::optional<double> price;
    std::optional<double> totalPrice;

    // Typed on the give or receive page; an invoice sends it as the line's quantity.
    double typedQty = 0;
    bool warning = false;
    QString warningText;
    bool priceEditing = false;

    // A line needs a "measure" 0 to 4.
    static std::optional<RequestOrderItem> fromJson(const Json& json);

    // materialName, or materialItemName when that is missing or empty.
    QString name() const;
    // The line's quantities for the detail, give and receive rows; a
    // missing quantity shows nothing.
    QString orderSubTitle() const;
    QString inHintOut() const;
    QString inHintRecieve() const;
};
