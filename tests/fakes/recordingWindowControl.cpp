/*
 * Records window requests as readable strings in calls instead of touching a window; only
 * setFullScreen changes state, which isFullScreen then reports.
 */
#include "fakes/recordingWindowControl.h"

RecordingWindowControl::RecordingWindowControl()
{
    setInstance(this);
}

RecordingWindowControl::~RecordingWindowControl()
{
    setInstance(nullptr);
}

void RecordingWindowControl::setFullScreen(bool on)
{
    fullScreen = on;
    calls.append(on ? QStringLiteral("fullScreen on") : QStringLiteral("fullScreen off"));
}

void RecordingWindowControl::setTitleBarHidden(bool hidden)
{
    calls.append(hidden ? QStringLiteral("titleBar hidden") : QStringLiteral("titleBar shown"));
}

void RecordingWindowControl::setSize(QSize size)
{
    // A QSize of 1280 by 744 is logged as "size 1280x744".
    calls.append(QStringLiteral("size %1x%2").arg(size.width()).arg(size.height()));
}

void RecordingWindowControl::center()
{
    calls.append(QStringLiteral("center"));
}
