#pragma once

#include "core/jsonText.h"

#include <QString>
#include <functional>
#include <optional>

// Splits the text frames of a hub connection into records, each ended by
// 0x1E; the tail of a frame waits for the next one.
class HubFrameReader
{
public:
    static constexpr QChar separator { 0x1E };
    // Takes each complete record, empty when it is no JSON; returns false to
    // drop the rest.
    using Consumer = std::function<bool(std::optional<Json> record)>;

    void feed(const QString& text, const Consumer& consume);
    void clear() { m_tail.clear(); }

private:
    QString m_tail;
};
