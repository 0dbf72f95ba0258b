#pragma once

#include "platform/deviceInfo.h"

// A device identifier chosen by the test; nullopt for a platform without one.
class FakeDeviceInfo : public DeviceInfo
{
public:
    explicit FakeDeviceInfo(std::optional<QString> id)
        : id(std::move(id))
    {
        DeviceInfo::setInstance(this);
    }
    ~FakeDeviceInfo() override { DeviceInfo::setInstance(nullptr); }

    std::optional<QString> identifier() const override { return id; }

    std::optional<QString> id;
};
