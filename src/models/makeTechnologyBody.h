#pragma once

#include "core/jsonText.h"
#include "models/makeTechnologyBodyEmployee.h"

#include <QList>
#include <QString>

// The new production that the form fills: the card, the total made and
// each employee's share.
struct MakeTechnologyBody
{
    QString technologyCardId;
    double qty = 0;
    QList<MakeTechnologyBodyEmployee> items;

    Json toMap() const;
};
