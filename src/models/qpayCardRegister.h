#pragma once

#include "core/myResult.h"
#include "models/qpayCardRegisterBody.h"

#include <qcoro/qcorotask.h>

// The start of a card registration with QPay.
class QpayCardRegister
{
public:
    // POST "qpay/card/register"; the data is a QpayCardRegisterResponse.
    static QCoro::Task<MyResult> request(QpayCardRegisterBody body);
};
