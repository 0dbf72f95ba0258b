/*
 * Records URLs in opened and app links in links instead of opening them; both answer with handled.
 */
#include "fakes/recordingUrlLauncher.h"

RecordingUrlLauncher::RecordingUrlLauncher()
{
    UrlLauncher::setInstance(this);
}

RecordingUrlLauncher::~RecordingUrlLauncher()
{
    UrlLauncher::setInstance(nullptr);
}

QCoro::Task<bool> RecordingUrlLauncher::open(QUrl url)
{
    opened.append(url);
    co_return handled;
}

QCoro::Task<bool> RecordingUrlLauncher::openLink(QString link)
{
    links.append(link);
    co_return handled;
}
