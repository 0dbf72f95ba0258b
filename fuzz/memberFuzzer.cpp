/*
 * Feeds each input as a reply body to the member converter.
 */
#include "fuzzSupport.h"

#include "models/member.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::readReply<&MyResult::dataToMember>(Fuzz::bytes(data, size));
    return 0;
}
