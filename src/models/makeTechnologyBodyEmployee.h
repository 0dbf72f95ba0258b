#pragma once

#include "core/jsonText.h"

#include <QList>
#include <QString>

// One employee line of a new production; the name is shown, never sent.
struct MakeTechnologyBodyEmployee
{
    QString employeeId;
    QString name;
    double qty = 0;

    // One {"employeeId", "qty"} object per line, in order.
    static Json toMaps(const QList<MakeTechnologyBodyEmployee>& lines);
};
