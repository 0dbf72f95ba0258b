#include "fuzzSupport.h"

#include "core/formats.h"
#include "core/jsonFields.h"
#include "core/styles.h"

// The text parsers of dates, durations and amounts, each followed by the
// formatter that shows its value.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = Fuzz::text(data, size);
    if (const std::optional<QDateTime> dateTime = parseDateTime(text))
        (void)datetimeFormatter.format(*dateTime);
    if (const std::optional<std::chrono::microseconds> duration = Utils::parseDuration(text)) {
        (void)Utils::durationToString(*duration);
        (void)Utils::durationToStringHhmm(*duration);
    }
    const double amount = ExtendedString::toDouble(text);
    (void)formatter.format(amount);
    (void)ExtendedDouble::toMoneyWithCurrency(amount);
    return 0;
}
