#pragma once

#include <QByteArray>
#include <QString>
#include <qcoro/qcorotask.h>

// The member's push topic. It remembers the topic it subscribed: a new
// member's topic is subscribed only after the previous one is gone, so no
// member receives another's messages. Calls that overlap are settled one
// after another towards the latest wish.
class FirebaseUtils
{
public:
    // The topic wanted: the signed-in member's id.
    static inline QString memberId;
    // The device's push token, fetched once.
    static inline QString fcmToken;

    static bool isSubscribed() { return !subscribed().isEmpty(); }
    static QString subscribedTopic() { return subscribed(); }

    // Subscribes memberId, dropping an earlier topic first. Never fails.
    static QCoro::Task<void> set();
    static QCoro::Task<void> init();
    // Drops the subscribed topic. Never fails.
    static QCoro::Task<void> unsubscribe();

    // What both push handlers do with a message's data (JSON text): a
    // message asking for a pop-up is shown as a local notification on Android.
    static void onMessage(const QByteArray& data);

private:
    static QString& subscribed();
    static QString& wanted();
    static QCoro::Task<void> settle();
};
