/*
 * Records each feedback kind in played; serves as the Haptics instance while it lives.
 */
#include "fakes/recordingHaptics.h"

RecordingHaptics::RecordingHaptics()
{
    Haptics::setInstance(this);
}

RecordingHaptics::~RecordingHaptics()
{
    Haptics::setInstance(nullptr);
}

void RecordingHaptics::feedback(Kind kind)
{
    played.append(kind);
}
