/*
 * Wraps the platform device identifier and falls back to a fixed text when the platform reports
 * none.
 */
#include "core/device.h"

#include "platform/deviceInfo.h"

Device Device::getInfo()
{
    return Device { DeviceInfo::instance().identifier().value_or(QStringLiteral("kelvaroid")) };
}
