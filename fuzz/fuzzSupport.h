#pragma once

#include "core/myResult.h"
#include "core/utils.h"

#include <QByteArrayView>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

// What the fuzz targets share. fuzzMain.cpp makes the Qt application and a
// private preference store once, before the first input.
namespace Fuzz {

inline QByteArrayView bytes(const uint8_t* data, size_t size)
{
    return QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size));
}

inline QString text(const uint8_t* data, size_t size)
{
    return QString::fromUtf8(bytes(data, size));
}

// A reader's promise: what it cannot read is a failure with a message.
inline void expectMessageOnFailure(const MyResult& result)
{
    if (result.code == 0 && result.message.isEmpty())
        std::abort();
}

// A converter's record, written back as a body where the record has one.
template <auto convert>
void convertAndWrite(const MyResult& result)
{
    const auto record = (result.*convert)();
    if constexpr (requires { record->toMap(); }) {
        if (record)
            (void)record->toMap();
    }
    if constexpr (requires { record->toUpdateMap(); }) {
        if (record)
            (void)record->toUpdateMap();
    }
}

// A reply body read the way the request function reads it, then given to
// the converters.
template <auto... converts>
void readReply(QByteArrayView body)
{
    const MyResult result = Utils::readEnvelope(body);
    expectMessageOnFailure(result);
    (convertAndWrite<converts>(result), ...);
}

}
