#pragma once

#include "platform/codeScanner.h"

#include <QStringList>

// A scanner that tests feed: a text as if a code were read, or a picture
// as if the camera had sent it. Records pause, resume and close.
class RecordingCodeScanner : public CodeScanner
{
public:
    using CodeScanner::CodeScanner;

    void pause() override;
    void resume() override;
    void close() override;

    // Reports text unless paused or closed.
    void feedText(const QString& text);
    void feedPicture(const QImage& picture) { frame(picture); }

    QStringList calls;
};
