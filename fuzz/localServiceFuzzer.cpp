#include "fuzzSupport.h"

#include "core/localService.h"
#include "models/memberSale.h"

// The two ways a reply of the local service is read: as the envelope of a
// command and as the text of getVersion and getKey.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView body = Fuzz::bytes(data, size);
    if (const std::optional<MyResult> result = LocalService::readEnvelope(body))
        (void)result->dataToMemberSale();
    (void)LocalService::readText(body);
    return 0;
}
