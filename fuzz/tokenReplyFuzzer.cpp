#include "fuzzSupport.h"

#include "core/httpClient.h"
#include "models/member.h"

// The first byte picks the status (none, 200 or an error), the rest is the body.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    static const int statuses[] = { 0, 200, 400, 401 };
    HttpReply reply;
    reply.status = statuses[data[0] % 4];
    reply.body = Fuzz::bytes(data + 1, size - 1).toByteArray();
    const MyResult result = Member::readTokenReply(reply);
    Fuzz::expectMessageOnFailure(result);
    if (result.status && (!result.data || !result.data->is_string()))
        std::abort();
    return 0;
}
