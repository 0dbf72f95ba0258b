/*
 * Stores each notification shown as a Shown record, and installs itself as the notifier while it
 * lives.
 */
#include "fakes/recordingLocalNotifier.h"

RecordingLocalNotifier::RecordingLocalNotifier()
{
    setInstance(this);
}

RecordingLocalNotifier::~RecordingLocalNotifier()
{
    setInstance(nullptr);
}

void RecordingLocalNotifier::show(int id, QString title, QString body, QString payload)
{
    shown.append(Shown { id, title, body, payload });
}
