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
    // An app link that is no valid QUrl (an app's own host syntax), as text.
    virtual QCoro::Task<bool> openLink(QString link);

    static UrlLauncher& instance();
    // Installs another launcher; nullptr restores the platform's. Not owned.
    static void setInstance(UrlLauncher* launcher);
};

namespace Utils {

// Opens the URL with the platform's default handler; false when the text is
// empty, a local file, inline data or a script, or no handler took it. An
// app link that QUrl cannot hold goes over as text.
QCoro::Task<bool> launchURL(QString url);
// The scheme of a link text, lower case; "" when it has none.
QString linkScheme(const QString& link);

}
