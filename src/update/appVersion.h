#pragma once

#include "core/jsonText.h"
#include "core/myResult.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

// One entry of the server's version list: the version offered to a platform.
class AppVersion
{
public:
    QString platform;
    QString version;
    QString trackViewUrl;

    static std::optional<AppVersion> fromJson(const Json& json);

    static QCoro::Task<MyResult> request();

    // The entry is meant for the platform the program runs on.
    bool isCurrent() const;
    // The offered dotted version is newer than the current one; texts with
    // different numbers of parts, or a part that is not a whole number, are not.
    static bool isUpdateVersion(const QString& current, const QString& offered);
    bool isUpdate() const;

    // Asks the backend for the current versions and offers an update when
    // one is due. Never fails to its caller.
    static QCoro::Task<void> checkForUpdate();
    // The entry that checkForUpdate offers from a list, if any.
    static std::optional<AppVersion> offered(const QList<AppVersion>& entries);

    // The yes/no question of an offered version ("new_version_info", with
    // the buttons "update" and "no"); true on yes.
    static QCoro::Task<bool> askUpdate();
    // The question checkForUpdate asks; tests answer it themselves.
    static inline std::function<QCoro::Task<bool>()> confirmUpdate = &AppVersion::askUpdate;

private:
    QCoro::Task<void> accept() const;
};

namespace Utils {
inline QList<AppVersion> appVersions;
}
