#pragma once

#include "platform/haptics.h"

#include <QList>

// Records each feedback; installs itself while it lives.
class RecordingHaptics : public Haptics
{
public:
    RecordingHaptics();
    ~RecordingHaptics() override;

    void feedback(Kind kind) override;

    QList<Kind> played;
};
