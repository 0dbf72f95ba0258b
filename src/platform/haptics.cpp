/*
 * Gives no feedback by default; an installed layer replaces it for every caller of instance.
 */
#include "platform/haptics.h"

static Haptics* installedHaptics = nullptr;

void Haptics::feedback(Kind)
{
}

Haptics& Haptics::instance()
{
    static Haptics platformHaptics;
    return installedHaptics ? *installedHaptics : platformHaptics;
}

void Haptics::setInstance(Haptics* haptics)
{
    installedHaptics = haptics;
}
