#pragma once

#include "platform/urlLauncher.h"

#include <QList>
#include <QStringList>
#include <QUrl>

// Records the URLs handed over instead of opening them; installs itself
// while it lives.
class RecordingUrlLauncher : public UrlLauncher
{
public:
    RecordingUrlLauncher();
    ~RecordingUrlLauncher() override;

    QCoro::Task<bool> open(QUrl url) override;
    QCoro::Task<bool> openLink(QString link) override;

    QList<QUrl> opened;
    // App links that no QUrl holds.
    QStringList links;
    bool handled = true;
};
