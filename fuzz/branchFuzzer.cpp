/*
 * Feeds each input as a reply body to the branch and branches converters.
 */
#include "fuzzSupport.h"

#include "models/branch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::readReply<&MyResult::dataToBranch, &MyResult::dataToBranches>(Fuzz::bytes(data, size));
    return 0;
}
