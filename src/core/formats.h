#pragma once

#include "core/dateFormat.h"
#include "core/inputMask.h"
#include "core/numberFormat.h"

#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>

inline const DateFormat dateFormatter { QStringLiteral("yyyy-MM-dd") };
inline const DateFormat timeFormatter { QStringLiteral("HH:mm") };
inline const DateFormat datetimeFormatter { QStringLiteral("yyyy-MM-dd HH:mm:ss") };
inline const DateFormat datetimeFormatteryyyyMdHms { QStringLiteral("yyyy.MM.dd HH:mm:ss") };
inline const DateFormat datetimeFormatteryyMdHms { QStringLiteral("yyyy.MM.dd HH:mm:ss") };
inline const DateFormat datetimeFormatterdMH { QStringLiteral("ddMMHH") };

// Money and most quantities.
inline constexpr NumberFormat formatter { 2 };
inline constexpr NumberFormat formatter3dot { 3 };
inline constexpr NumberFormat formatter5dot { 5 };

// The language codes that the translations support.
inline const QStringList languages { QStringLiteral("en"), QStringLiteral("mn"), QStringLiteral("zh"),
    QStringLiteral("it"), QStringLiteral("ja"), QStringLiteral("ko") };

// Eight digits of a phone number.
inline const InputMask inputPhoneMask { QStringLiteral("########") };

namespace Utils {

// "[[hours:]minutes:]seconds[.fraction]"; parts before the hours are ignored.
// Empty when a part is not a number or the total does not fit.
std::optional<std::chrono::microseconds> parseDuration(const QString& text);
// "HH:mm:ss", hours not wrapped at 24.
QString durationToString(std::chrono::microseconds duration);
// "HH:mm".
QString durationToStringHhmm(std::chrono::microseconds duration);

// A typed decimal number: optional sign, digits and/or a point, optional
// exponent, blanks around it ignored. Empty for anything else (a comma,
// "nan", "inf") and for values beyond the range of a double.
std::optional<double> parseDecimal(const QString& text);

// A date-time's default text: "yyyy-MM-dd HH:mm:ss.zzz" in local time, or
// in UTC followed by "Z" for a time held in UTC or at a fixed offset.
QString dateTimeText(const QDateTime& value);

}
