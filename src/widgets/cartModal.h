#pragma once

#include "models/branch.h"

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

// The cart sheet of a branch's menu. Completes with the text the sheet was
// closed with ("back" after a VIP order was made or extended), or nothing.
QCoro::Task<std::optional<QString>> cartModal(Branch branch);
