#pragma once

#include <QString>
#include <QUrl>
#include <qcoro/qcorotask.h>

// Hands a URL to the platform's default handler (browser or app).
class UrlLauncher
{
public:
    virtual ~UrlLauncher() = default;
    // True once the URL has been handed over.
    virtual QCoro::Task<bool> open(QUrl url);

    static UrlLauncher& instance();
    // Installs another launcher; nullptr restores the platform's. Not owned.
    static void setInstance(UrlLauncher* launcher);
};

namespace Utils {

// Opens the URL with the platform's default handler; false when the text is
// no URL or no handler took it.
QCoro::Task<bool> launchURL(QString url);

}
