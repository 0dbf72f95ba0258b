#include "notification/firebaseUtils.h"

#include "platform/pushService.h"

QString& FirebaseUtils::topic()
{
    static QString subscribed;
    return subscribed;
}

QString FirebaseUtils::subscribedTopic()
{
    return topic();
}

QCoro::Task<void> FirebaseUtils::set()
{
    const QString wanted = memberId;
    if (topic() == wanted)
        co_return;
    if (!topic().isEmpty())
        co_await unsubscribe();
    if (wanted.isEmpty())
        co_return;
    topic() = wanted;
    co_await PushService::instance().subscribeToTopic(wanted);
}

QCoro::Task<void> FirebaseUtils::unsubscribe()
{
    const QString old = topic();
    topic().clear();
    if (!old.isEmpty())
        co_await PushService::instance().unsubscribeFromTopic(old);
}
