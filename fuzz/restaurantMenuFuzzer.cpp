/*
 * Feeds each input as a reply body to the restaurant menu converter.
 */
#include "fuzzSupport.h"

#include "models/restaurantMenu.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::readReply<&MyResult::dataToRestaurantMenu>(Fuzz::bytes(data, size));
    return 0;
}
