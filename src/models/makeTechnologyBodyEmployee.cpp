/*
 * Turns the employee lines of a new production into a JSON array, sending only employeeId and qty
 * of each line in order; an empty list gives an empty array.
 */
#include "models/makeTechnologyBodyEmployee.h"

Json MakeTechnologyBodyEmployee::toMaps(const QList<MakeTechnologyBodyEmployee>& lines)
{
    Json maps = Json::array();
    for (const MakeTechnologyBodyEmployee& line : lines) {
        Json map = Json::object();
        map["employeeId"] = JsonText::toStd(line.employeeId);
        map["qty"] = line.qty;
        maps.push_back(std::move(map));
    }
    return maps;
}
