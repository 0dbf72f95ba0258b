/*
 * Feeds each input as a reply body to the single and list member sale converters.
 */
#include "fuzzSupport.h"

#include "models/memberSale.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::readReply<&MyResult::dataToMemberSale, &MyResult::dataToMemberSales>(Fuzz::bytes(data, size));
    return 0;
}
