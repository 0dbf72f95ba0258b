#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

// The member's push topic. It remembers the topic it subscribed, so a new
// member never keeps the previous member's messages.
class FirebaseUtils
{
public:
    static inline QString memberId;

    static QCoro::Task<void> set();
    static QCoro::Task<void> unsubscribe();
    static QString subscribedTopic();

private:
    static QString& topic();
};
