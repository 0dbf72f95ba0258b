#pragma once

#include "platform/windowControl.h"

#include <QStringList>

// Keeps the window state to itself and records each call ("fullScreen on",
// "titleBar hidden", "size 1280x744", "center"); installs itself while it
// lives.
class RecordingWindowControl : public WindowControl
{
public:
    RecordingWindowControl();
    ~RecordingWindowControl() override;

    bool isFullScreen() const override { return fullScreen; }
    void setFullScreen(bool on) override;
    void setTitleBarHidden(bool hidden) override;
    void setSize(QSize size) override;
    void center() override;
    QSize screenSize() const override { return screen; }

    bool fullScreen = true;
    QSize screen {1280, 800};
    QStringList calls;
};
