/*
 * Sends a card registration by posting the body's JSON map to the server.
 */
#include "models/qpayCardRegister.h"

#include "core/utils.h"

QCoro::Task<MyResult> QpayCardRegister::request(QpayCardRegisterBody body)
{
    return Utils::post(QStringLiteral("qpay/card/register"), body.toMap());
}
