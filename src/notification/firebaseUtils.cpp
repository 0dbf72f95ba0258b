#include "notification/firebaseUtils.h"

#include "notification/fcmData.h"
#include "platform/localNotifier.h"
#include "platform/platform.h"
#include "platform/pushService.h"

QString& FirebaseUtils::subscribed()
{
    static QString topic;
    return topic;
}

QString& FirebaseUtils::wanted()
{
    static QString topic;
    return topic;
}

QCoro::Task<void> FirebaseUtils::init()
{
    fcmToken = co_await PushService::instance().getToken();
}

QCoro::Task<void> FirebaseUtils::set()
{
    wanted() = memberId;
    if (fcmToken.isEmpty())
        co_await init();
    if (fcmToken.isEmpty())
        co_return;
    co_await settle();
}

QCoro::Task<void> FirebaseUtils::unsubscribe()
{
    wanted().clear();
    co_await settle();
}

// One loop at a time moves the subscription towards the latest wish; a call
// made meanwhile only changes the wish. A refusal ends the loop and leaves
// the state as it is, so an old topic that could not be dropped blocks the
// next one.
QCoro::Task<void> FirebaseUtils::settle()
{
    static bool settling = false;
    if (settling)
        co_return;
    settling = true;
    PushService& service = PushService::instance();
    while (subscribed() != wanted()) {
        if (!subscribed().isEmpty()) {
            if (!co_await service.unsubscribeFromTopic(subscribed()))
                break;
            subscribed().clear();
        } else {
            const QString topic = wanted();
            if (!co_await service.subscribeToTopic(topic))
                break;
            subscribed() = topic;
        }
    }
    settling = false;
}

void FirebaseUtils::onMessage(const QByteArray& data)
{
    const std::optional<Json> json = JsonText::parse(data);
    const std::optional<FcmData> message = json ? FcmData::fromJson(*json) : std::nullopt;
    if (!message || !message->wantsPopUp() || Platform::current() != PlatformKind::android)
        return;
    LocalNotifier::instance().show(0, message->title.value_or(QString()), message->body.value_or(QString()),
        QStringLiteral("item x"));
}
