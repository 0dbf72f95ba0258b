#pragma once

#include "core/buildSettings.h"
#include "core/enums.h"

#include <QString>
#include <chrono>

// App-wide values of the ordering road whose owning features keep no header
// of their own yet.
namespace Utils {

inline OrderType orderType = OrderType::none;
inline QString tableNo;
inline std::chrono::microseconds arrivalTime { 0 };
inline bool repeatPurchaseChecked = false;
// The e-receipt choice: bill type 1 to 4, register number and name found.
inline qint64 posApiBillType = 1;
inline QString posApiCustomerNo;
inline QString posApiCustomerName;

// The running program's own version text.
inline QString appVersion = BuildSettings::instance().appVersion;

// The version of the local service program this build goes with.
inline const QString localVersion = QStringLiteral("1.0.0");

}
