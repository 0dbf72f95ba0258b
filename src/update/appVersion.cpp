/*
 * Reads the server's list of offered versions and decides whether to offer this platform an
 * update. checkForUpdate() requests the list, stores it in Utils::appVersions and picks an entry
 * through offered(). It then asks through the replaceable confirmUpdate. accept() opens the store
 * link on mobile or runs the Windows updater.
 */
#include "update/appVersion.h"

#include "components/dialogs.h"
#include "core/appValues.h"
#include "core/jsonFields.h"
#include "core/utils.h"
#include "localizations/lang.h"
#include "platform/platform.h"
#include "platform/urlLauncher.h"
#include "update/update.h"

#include <QUrl>

std::optional<AppVersion> AppVersion::fromJson(const Json& json)
{
    // Anything but a JSON object, or an object whose three text fields the reader reports as
    // failed, yields no entry.
    if (!json.is_object())
        return std::nullopt;
    JsonFields f(json);
    AppVersion entry;
    entry.platform = f.text("platform");
    entry.version = f.text("version");
    entry.trackViewUrl = f.text("trackViewUrl");
    if (!f.ok())
        return std::nullopt;
    return entry;
}

QCoro::Task<MyResult> AppVersion::request()
{
    return Utils::get(QStringLiteral("version"));
}

bool AppVersion::isCurrent() const
{
    // The platform name is compared without case; on platforms other than these three no entry is
    // current.
    const QString name = platform.toLower();
    switch (Platform::current()) {
    case PlatformKind::android: return name == QStringLiteral("android");
    case PlatformKind::ios: return name == QStringLiteral("ios");
    case PlatformKind::windows: return name == QStringLiteral("windows");
    default: return false;
    }
}

static std::optional<QList<qulonglong>> appVersionParts(const QString& text)
{
    QList<qulonglong> parts;
    for (const QString& part : text.split(u'.')) {
        bool ok = false;
        const qulonglong number = part.toULongLong(&ok);
        // The digit check rejects what toULongLong alone would accept, such as a sign or spaces.
        // "1.10.2" gives [1, 10, 2], while "1..2" and "1.a" give nothing.
        if (!ok || part.isEmpty() || !std::all_of(part.begin(), part.end(), [](QChar c) { return c.isDigit(); }))
            return std::nullopt;
        parts.append(number);
    }
    return parts;
}

bool AppVersion::isUpdateVersion(const QString& current, const QString& offered)
{
    const auto from = appVersionParts(current);
    const auto to = appVersionParts(offered);
    if (!from || !to || from->size() != to->size())
        return false;
    // The parts are compared as numbers: 1.9.0 to 1.10.0 is an update because 9 < 10, and equal
    // versions are not.
    return std::lexicographical_compare(from->begin(), from->end(), to->begin(), to->end());
}

bool AppVersion::isUpdate() const
{
    return isUpdateVersion(Utils::appVersion, version);
}

std::optional<AppVersion> AppVersion::offered(const QList<AppVersion>& entries)
{
    const auto entry = std::find_if(entries.begin(), entries.end(), [](const AppVersion& e) { return e.isCurrent(); });
    // Only the first entry for this platform counts, and one that names the running version offers
    // nothing.
    if (entry == entries.end() || entry->version == Utils::appVersion)
        return std::nullopt;
    // On Windows any other version is offered, even an older one; elsewhere only a newer one is.
    if (entry->isUpdate() || Platform::current() == PlatformKind::windows)
        return *entry;
    return std::nullopt;
}

QCoro::Task<void> AppVersion::checkForUpdate()
{
    const MyResult result = co_await request();
    if (!result.status)
        co_return;
    const std::optional<QList<AppVersion>> entries = result.dataToAppVersions();
    if (!entries)
        co_return;
    Utils::appVersions = *entries;
    const std::optional<AppVersion> entry = offered(Utils::appVersions);
    // An empty confirmUpdate, or an answer other than yes, ends the check without updating.
    if (!entry || !confirmUpdate || !co_await confirmUpdate())
        co_return;
    co_await entry->accept();
}

QCoro::Task<bool> AppVersion::askUpdate()
{
    const std::optional<QString> answer
        = co_await showYesNoDialog(QString(), Lang::get(QStringLiteral("new_version_info")), Lang::get(QStringLiteral("update")),
            Lang::get(QStringLiteral("no")));
    // Any answer but "yes", including a dismissed dialog, counts as no.
    co_return answer == QLatin1String("yes");
}

QCoro::Task<void> AppVersion::accept() const
{
    if (Platform::isMobile()) {
        const QUrl url(trackViewUrl);
        // Only a link that parses and has a scheme is launched; otherwise the update ends without
        // a message.
        if (url.isValid() && !url.scheme().isEmpty())
            co_await Utils::launchURL(trackViewUrl);
    } else if (Platform::current() == PlatformKind::windows) {
        co_await Update::update(version);
    }
}

std::optional<QList<AppVersion>> MyResult::dataToAppVersions() const
{
    return dataToList<AppVersion>(AppVersion::fromJson);
}
