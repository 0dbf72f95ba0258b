/*
 * Gives the machine's unique id from QSysInfo except on Linux, and lets another source be
 * installed through a process-wide pointer.
 */
#include "platform/deviceInfo.h"

#include "platform/platform.h"

#include <QSysInfo>

static DeviceInfo* installedInfo = nullptr;

std::optional<QString> DeviceInfo::identifier() const
{
    // Linux has no identifier source of the supported kinds.
    if (Platform::current() == PlatformKind::linux)
        return std::nullopt;
    const QByteArray id = QSysInfo::machineUniqueId();
    // No id when the system reports none.
    if (id.isEmpty())
        return std::nullopt;
    return QString::fromLatin1(id);
}

DeviceInfo& DeviceInfo::instance()
{
    static DeviceInfo platformInfo;
    return installedInfo ? *installedInfo : platformInfo;
}

void DeviceInfo::setInstance(DeviceInfo* info)
{
    installedInfo = info;
}
