/*
 * Reads notifications, wraps the list and mark-read requests, and shows a notification's age in
 * Mongolian or English. myDate compares the clock's local time with the notification's local time
 * field by field. notificationAgo joins the count with the text for the current language.
 */
#include "models/customNotification.h"

#include "core/jsonFields.h"
#include "core/utils.h"
#include "platform/clock.h"

std::optional<CustomNotification> CustomNotification::fromJson(const Json& json)
{
    if (!json.is_object())
        return std::nullopt;
    JsonFields f(json);
    CustomNotification notification;
    notification.id = f.text("id");
    notification.name = f.text("name");
    notification.content = f.text("content");
    notification.date = f.optDateTime("date");
    f.optBoolean("isRead");
    f.optBoolean("allUser");
    f.optBoolean("isCall");
    f.optBoolean("isSend");
    f.optInteger("type");
    if (!f.ok())
        return std::nullopt;
    return notification;
}

QCoro::Task<MyResult> CustomNotification::request()
{
    return Utils::get(QStringLiteral("notifications"));
}

QCoro::Task<MyResult> CustomNotification::requestRead(QString id)
{
    return Utils::get(QStringLiteral("notification/update/read"), Utils::query({ { "id", id } }));
}

// The texts of one deciding part: Mongolian, then English for one and for more.
struct NotificationAgoTexts
{
    const char* mn;
    const char* enOne;
    const char* enMany;
};

static QString notificationAgo(qint64 n, const NotificationAgoTexts& texts)
{
    const QString number = QString::number(n);
    // Mongolian has a single text for any count; English takes the singular text for counts of one
    // or less.
    if (Utils::language == QStringLiteral("mn"))
        return number + QString::fromUtf8(texts.mn);
    return number + QLatin1String(n <= 1 ? texts.enOne : texts.enMany);
}

QString CustomNotification::myDate() const
{
    if (!date)
        return QString();
    const QDateTime now = Clock::instance().now().toLocalTime();
    const QDateTime then = date->toLocalTime();
    // Outside the current month and year, the full timestamp is shown instead of a relative age.
    if (now.date().year() != then.date().year() || now.date().month() != then.date().month())
        return then.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    const bool mongolian = Utils::language == QStringLiteral("mn");
    // Each unit is a plain difference of calendar fields, not of elapsed time. For example, 10:59
    // then and 11:01 now give hours 1 and show "1 hour ago", even though only two minutes passed.
    const qint64 days = now.date().day() - then.date().day();
    const qint64 hours = now.time().hour() - then.time().hour();
    const qint64 minutes = now.time().minute() - then.time().minute();
    const qint64 seconds = now.time().second() - then.time().second();
    if (days != 0) {
        // A difference of one day gives the fixed word for yesterday; two or more days give a
        // count.
        if (days <= 1)
            return mongolian ? QStringLiteral("Өчигдөр") : QStringLiteral("yesterday");
        return notificationAgo(days, { " өдрийн өмнө", " days ago", " days ago" });
    }
    if (hours != 0)
        return notificationAgo(hours, { " цагийн өмнө", " hour ago", " hours ago" });
    if (minutes != 0)
        return notificationAgo(minutes, { " минутын өмнө", " minute ago", " minutes ago" });
    // A difference of one second or less reads as now.
    if (seconds <= 1)
        return mongolian ? QStringLiteral("дөнгөж сая") : QStringLiteral("now");
    return notificationAgo(seconds, { " секундын өмнө", " second ago", " seconds ago" });
}

std::optional<QList<CustomNotification>> MyResult::dataToNotifications() const
{
    return dataToList<CustomNotification>(CustomNotification::fromJson);
}
