#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

// The push message service. Linux has none: the default keeps no
// subscriptions; tests install a recording one.
class PushService
{
public:
    virtual ~PushService() = default;
    virtual QCoro::Task<void> subscribeToTopic(QString topic);
    virtual QCoro::Task<void> unsubscribeFromTopic(QString topic);

    static PushService& instance();
    // Installs another service; nullptr restores the default. Not owned.
    static void setInstance(PushService* service);
};
