#pragma once

#include <QString>
#include <optional>

// The platform's device identifier, where the platform has one.
class DeviceInfo
{
public:
    virtual ~DeviceInfo() = default;
    virtual std::optional<QString> identifier() const;

    static DeviceInfo& instance();
    // Installs another source; nullptr restores the platform's. Not owned.
    static void setInstance(DeviceInfo* info);
};
