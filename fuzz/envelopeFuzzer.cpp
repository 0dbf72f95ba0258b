#include "fuzzSupport.h"

#include "models/branch.h"
#include "models/branchMaterialItem.h"
#include "models/customNotification.h"
#include "models/employee.h"
#include "models/employeePosition.h"
#include "models/giftcard.h"
#include "models/invoice.h"
#include "models/member.h"
#include "models/memberSale.h"
#include "models/myImage.h"
#include "models/qpayCard.h"
#include "models/repeatPurchase.h"
#include "models/restaurantMenu.h"
#include "models/voucher.h"
#include "models/walletHistory.h"
#include "update/appVersion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::readReply<&MyResult::dataToMember, &MyResult::dataToMyImage, &MyResult::dataToBranch,
        &MyResult::dataToBranches, &MyResult::dataToMemberSale, &MyResult::dataToMemberSales,
        &MyResult::dataToRestaurantMenu, &MyResult::dataToRepeatPurchase, &MyResult::dataToQpayCards,
        &MyResult::dataToVouchers, &MyResult::dataToGiftCards, &MyResult::dataToWalletHistory,
        &MyResult::dataToAppVersions, &MyResult::dataToNotifications, &MyResult::dataToEmployees,
        &MyResult::dataToEmployeePositions, &MyResult::dataToInvoices, &MyResult::dataBranchMaterialItems>(Fuzz::bytes(data, size));
    return 0;
}
