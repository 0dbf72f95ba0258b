#pragma once

#include "core/jsonText.h"

#include <QString>

// The body of the e-receipt QR approval.
class Ebarimt
{
public:
    QString customerNo;
    QString qrData;

    Json toMap() const
    {
        return Json { { "customerNo", JsonText::toStd(customerNo) }, { "qrData", JsonText::toStd(qrData) } };
    }
};
