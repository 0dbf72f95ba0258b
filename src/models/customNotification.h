#pragma once

#include "core/jsonText.h"
#include "core/myResult.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

// One notification of the member's list.
class CustomNotification
{
public:
    QString id;
    QString name;
    QString content;
    std::optional<QDateTime> date;

    static std::optional<CustomNotification> fromJson(const Json& json);

    static QCoro::Task<MyResult> request();
    static QCoro::Task<MyResult> requestRead(QString id);

    // How long ago the notification came, in the current language.
    QString myDate() const;
};
