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

// Local files, inline data and scripts never go to the system's handler.
static bool isRefusedScheme(const QString& scheme)
{
    return scheme == QLatin1String("file") || scheme == QLatin1String("data") || scheme == QLatin1String("javascript");
}

QCoro::Task<bool> launchURL(QString url)
{
    const QUrl target(url.trimmed());
    if (url.trimmed().isEmpty() || !target.isValid() || isRefusedScheme(target.scheme()))
        co_return false;
    co_return co_await UrlLauncher::instance().open(target);
}

}
