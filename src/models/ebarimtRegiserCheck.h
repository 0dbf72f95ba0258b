#pragma once

#include "core/httpClient.h"
#include "core/jsonText.h"

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

// What the tax authority knows of one register number.
struct EbarimtRegiserCheck
{
    bool found = false;
    QString name;

    // Needs a boolean "found" and a text "name".
    static std::optional<EbarimtRegiserCheck> fromJson(const Json& json);
    // Asks the merchant-information service over plain HTTP, with none of
    // the program's headers. Every failure counts as not found.
    static QCoro::Task<EbarimtRegiserCheck> request(QString regno);

    // Connect and receive time-outs of the lookup.
    static inline HttpTimeouts timeouts {std::chrono::seconds(30), std::chrono::seconds(30)};
};
