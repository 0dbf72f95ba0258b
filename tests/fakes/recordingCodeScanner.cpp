/*
 * Logs pause, resume and close in calls, then hands each on to the base scanner.
 */
#include "fakes/recordingCodeScanner.h"

void RecordingCodeScanner::pause()
{
    calls.append(QStringLiteral("pause"));
    CodeScanner::pause();
}

void RecordingCodeScanner::resume()
{
    calls.append(QStringLiteral("resume"));
    CodeScanner::resume();
}

void RecordingCodeScanner::close()
{
    calls.append(QStringLiteral("close"));
    CodeScanner::close();
}

void RecordingCodeScanner::feedText(const QString& text)
{
    // Text fed while paused or closed is dropped, not queued.
    if (!isPaused() && !isClosed())
        Q_EMIT scanned(text);
}
