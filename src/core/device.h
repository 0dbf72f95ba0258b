#pragma once

#include <QString>

class Device
{
public:
    QString id;

    // The device identifier, or the fallback text where there is none.
    static Device getInfo();
};
