/*
 * Opens links through a replaceable launcher. launchURL trims the text and refuses the file, data
 * and javascript schemes. It hands a valid QUrl to open, and any other text that still starts with
 * a scheme to openLink. The launcher used is the one setInstance installed last, or else a static
 * platform one.
 */
#include "platform/urlLauncher.h"

#include <QDesktopServices>
#include <QRegularExpression>

static UrlLauncher* installedUrlLauncher = nullptr;

QCoro::Task<bool> UrlLauncher::open(QUrl url)
{
    co_return QDesktopServices::openUrl(url);
}

QCoro::Task<bool> UrlLauncher::openLink(QString link)
{
    const QUrl url(link, QUrl::TolerantMode);
    co_return url.isValid() && QDesktopServices::openUrl(url);
}

UrlLauncher& UrlLauncher::instance()
{
    static UrlLauncher platformLauncher;
    // A function-local static, so the platform launcher exists from the first call, even while
    // another one is installed.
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

QString linkScheme(const QString& link)
{
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):"));
    const QRegularExpressionMatch found = scheme.match(link);
    return found.hasMatch() ? found.captured(1).toLower() : QString();
}

QCoro::Task<bool> launchURL(QString url)
{
    const QString link = url.trimmed();
    const QUrl target(link);
    // For text that QUrl rejects, the scheme is read from the text itself, so a malformed
    // "javascript:" link is refused as well.
    if (link.isEmpty() || isRefusedScheme(target.isValid() ? target.scheme() : linkScheme(link)))
        co_return false;
    if (target.isValid())
        co_return co_await UrlLauncher::instance().open(target);
    // Text without a leading scheme is never handed over.
    if (linkScheme(link).isEmpty())
        co_return false;
    co_return co_await UrlLauncher::instance().openLink(link);
}

}
