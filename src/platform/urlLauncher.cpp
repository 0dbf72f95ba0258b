#include "platform/urlLauncher.h"

#include <QDesktopServices>

static UrlLauncher* installedUrlLauncher = nullptr;

QCoro::Task<bool> UrlLauncher::open(QUrl url)
{
    co_return QDesktopServices::openUrl(url);
}

UrlLauncher& UrlLauncher::instance()
{
    static UrlLauncher platformLauncher;
    return installedUrlLauncher ? *installedUrlLauncher : platformLauncher;
}

void UrlLauncher::setInstance(UrlLauncher* launcher)
{
    installedUrlLauncher = launcher;
}

namespace Utils {

QCoro::Task<bool> launchURL(QString url)
{
    const QUrl target(url);
    if (url.isEmpty() || !target.isValid())
        co_return false;
    co_return co_await UrlLauncher::instance().open(target);
}

}
