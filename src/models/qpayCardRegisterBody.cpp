/*
 * Turns the registration details into the JSON object for card registration, one snake_case key
 * per field.
 */
#include "models/qpayCardRegisterBody.h"

Json QpayCardRegisterBody::toMap() const
{
    Json map = Json::object();
    map["first_name"] = JsonText::toStd(firstName);
    map["last_name"] = JsonText::toStd(lastName);
    map["register_no"] = JsonText::toStd(registerNo);
    map["email"] = JsonText::toStd(email);
    map["phone"] = JsonText::toStd(phone);
    return map;
}
