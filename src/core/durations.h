#pragma once

#include <QString>
#include <chrono>
#include <optional>

namespace Utils {

// "hh:mm:ss" with an optional fraction of seconds; missing leading parts
// count 0. Empty when a part is not a number.
std::optional<std::chrono::microseconds> parseDuration(const QString& text);
// Whole hours, minutes and seconds, two digits at least each: "26:00:05".
QString durationToString(std::chrono::microseconds duration);

}
