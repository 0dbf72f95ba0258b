#pragma once

#include "core/jsonFields.h"

#include <QString>

// What the payment services' invoice replies share.
namespace ServiceInvoice {

// Checks the shared keys: "date" is required, the rest keep their types.
void readCommonKeys(JsonFields& fields);

// The create requests' query: the order's id, then the amount.
QString query(const QString& memberSaleId, double amount);

}
