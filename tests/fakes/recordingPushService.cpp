/*
 * Records each topic subscribe and unsubscribe in calls, replies with the preset acceptance after
 * an optional delay, and counts token requests.
 */
#include "fakes/recordingPushService.h"

#include <qcoro/qcorotimer.h>

RecordingPushService::RecordingPushService()
{
    setInstance(this);
}

RecordingPushService::~RecordingPushService()
{
    setInstance(nullptr);
}

QCoro::Task<void> RecordingPushService::wait()
{
    if (delay.count() > 0)
        co_await QCoro::sleepFor(delay);
}

QCoro::Task<QString> RecordingPushService::getToken()
{
    ++tokenRequests;
    co_return token;
}

QCoro::Task<bool> RecordingPushService::subscribeToTopic(QString topic)
{
    // Recorded before the wait, so calls shows the request even while the reply is pending.
    calls.append(QStringLiteral("subscribe:") + topic);
    co_await wait();
    co_return acceptSubscribe;
}

QCoro::Task<bool> RecordingPushService::unsubscribeFromTopic(QString topic)
{
    calls.append(QStringLiteral("unsubscribe:") + topic);
    co_await wait();
    co_return acceptUnsubscribe;
}
