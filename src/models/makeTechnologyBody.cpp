/*
 * Builds the JSON body of a new production: the card id, the total qty and the employee lines from
 * MakeTechnologyBodyEmployee::toMaps.
 */
#include "models/makeTechnologyBody.h"

Json MakeTechnologyBody::toMap() const
{
    Json map = Json::object();
    map["technologyCardId"] = JsonText::toStd(technologyCardId);
    map["qty"] = qty;
    map["items"] = MakeTechnologyBodyEmployee::toMaps(items);
    return map;
}
