#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <qcoro/qcorotask.h>

// The push message service. Linux has none: the default gives no token and
// keeps no subscriptions; tests install a recording one.
class PushService
{
public:
    virtual ~PushService() = default;
    // The device's push token; "" when there is none.
    virtual QCoro::Task<QString> getToken();
    // Both give false when the service refused.
    virtual QCoro::Task<bool> subscribeToTopic(QString topic);
    virtual QCoro::Task<bool> unsubscribeFromTopic(QString topic);

    // Where the service hands over the data of arriving messages, as JSON
    // text: while the program is in the foreground, and otherwise.
    static inline std::function<void(const QByteArray&)> onForegroundMessage;
    static inline std::function<QCoro::Task<void>(QByteArray)> onBackgroundMessage;

    static PushService& instance();
    // Installs another service; nullptr restores the default. Not owned.
    static void setInstance(PushService* service);
};
