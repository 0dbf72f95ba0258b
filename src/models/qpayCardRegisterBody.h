#pragma once

#include "core/jsonText.h"

#include <QString>

// The body of a card registration with QPay.
struct QpayCardRegisterBody
{
    QString firstName;
    QString lastName;
    QString registerNo;
    QString email;
    QString phone;

    Json toMap() const;
};
