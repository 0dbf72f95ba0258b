/*
 * Parses the reply to a card registration. Only redirect_url is kept, while request_id is read
 * only for its effect on f.ok().
 */
#include "models/qpayCardRegisterResponse.h"

#include "core/jsonFields.h"
#include "core/myResult.h"

std::optional<QpayCardRegisterResponse> QpayCardRegisterResponse::fromJson(const Json& json)
{
    JsonFields f(json);
    QpayCardRegisterResponse response;
    response.redirectUrl = f.text("redirect_url");
    f.optText("request_id");
    if (!f.ok())
        return std::nullopt;
    return response;
}

std::optional<QpayCardRegisterResponse> MyResult::dataToQpayCardRegisterResponse() const
{
    // The reply's data goes through fromJson by way of dataToRecord.
    return dataToRecord(QpayCardRegisterResponse::fromJson, QpayCardRegisterResponse());
}
