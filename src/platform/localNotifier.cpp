#include "platform/localNotifier.h"

#include <QApplication>
#include <QStyle>
#include <QSystemTrayIcon>

static LocalNotifier* installedNotifier = nullptr;

// The desktop's notification area, where the session has one; the tray
// icon lives as long as the program. A session without one shows nothing.
void LocalNotifier::show(int, QString title, QString body, QString)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()) || !QSystemTrayIcon::isSystemTrayAvailable()
        || !QSystemTrayIcon::supportsMessages())
        return;
    static QSystemTrayIcon* tray = [] {
        auto* icon = new QSystemTrayIcon(QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation), qApp);
        icon->show();
        return icon;
    }();
    tray->showMessage(title, body, QSystemTrayIcon::Information);
}

// Desktop tray messages expire by themselves.
void LocalNotifier::cancelAll()
{
}

LocalNotifier& LocalNotifier::instance()
{
    static LocalNotifier systemNotifier;
    return installedNotifier ? *installedNotifier : systemNotifier;
}

void LocalNotifier::setInstance(LocalNotifier* notifier)
{
    installedNotifier = notifier;
}
