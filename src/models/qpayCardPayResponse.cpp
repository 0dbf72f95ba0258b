/*
 * Parses the reply to a QPay card payment, keeping the redirect address and the message; the other
 * listed keys are read only for their effect on f.ok().
 */
#include "models/qpayCardPayResponse.h"

#include "core/jsonFields.h"
#include "core/myResult.h"

std::optional<QpayCardPayResponse> QpayCardPayResponse::fromJson(const Json& json)
{
    JsonFields f(json);
    QpayCardPayResponse response;
    response.redirectUrl = f.text("redirect_url");
    response.message = f.text("message");
    for (const char* key : { "object_type", "object_id", "error" })
        f.optText(key);
    if (!f.ok())
        return std::nullopt;
    return response;
}

std::optional<QpayCardPayResponse> MyResult::dataToQpayCardPayResponse() const
{
    return dataToRecord(QpayCardPayResponse::fromJson, QpayCardPayResponse());
}
