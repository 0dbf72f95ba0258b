#pragma once

#include "core/jsonText.h"
#include "core/myResult.h"

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

// A branch's recipe for a semi-product, as the production picker lists it.
struct TechnologyCard
{
    QString id;
    QString name;

    // The material and semi-product lines are checked and dropped.
    static std::optional<TechnologyCard> fromJson(const Json& json);

    // GET "technologyCards".
    static QCoro::Task<MyResult> requestItems();
};
