#pragma once

#include "platform/pushService.h"

#include <QStringList>
#include <chrono>

// A push service that records every call as "subscribe:<topic>" or
// "unsubscribe:<topic>"; replies can be refused and delayed.
class RecordingPushService : public PushService
{
public:
    RecordingPushService();
    ~RecordingPushService() override;

    QString token = QStringLiteral("device-token");
    bool acceptSubscribe = true;
    bool acceptUnsubscribe = true;
    std::chrono::milliseconds delay { 0 };
    QStringList calls;
    int tokenRequests = 0;

    QCoro::Task<QString> getToken() override;
    QCoro::Task<bool> subscribeToTopic(QString topic) override;
    QCoro::Task<bool> unsubscribeFromTopic(QString topic) override;

private:
    QCoro::Task<void> wait();
};
