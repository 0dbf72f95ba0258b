#pragma once

#include "platform/urlLauncher.h"

#include <QList>
#include <QUrl>

// Records the URLs handed over instead of opening them; installs itself
// while it lives.
class RecordingUrlLauncher : public UrlLauncher
{
public:
    RecordingUrlLauncher();
    ~RecordingUrlLauncher() override;

    QCoro::Task<bool> open(QUrl url) override;

    QList<QUrl> opened;
    bool handled = true;
};
