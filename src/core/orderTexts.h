#pragma once

#include "core/enums.h"

#include <QString>

// The texts of an order's status and type, as the order pages show them.
QString orderStatusText(OrderStatus status);
QString orderTypeText(OrderType type);
