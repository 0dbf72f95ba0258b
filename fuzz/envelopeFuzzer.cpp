/*
 * Reads each input once as a reply envelope through Fuzz::readReply. readReply aborts if the read
 * fails with no code and no message. The same result then goes to every listed converter in order.
 * Each converter's record, when present, is written back through toMap or toUpdateMap where its
 * type has them. One input therefore exercises the envelope reader and every listed converter,
 * including those that expect a different body shape.
 */
#include "fuzzSupport.h"

#include "models/attendance.h"
#include "models/branch.h"
#include "models/branchMaterialItem.h"
#include "models/chefOrder.h"
#include "models/customNotification.h"
#include "models/employee.h"
#include "models/employeePosition.h"
#include "models/giftcard.h"
#include "models/inventory.h"
#include "models/invoice.h"
#include "models/invoiceBalance.h"
#include "models/makeTechnology.h"
#include "models/masterSample.h"
#include "models/member.h"
#include "models/memberSale.h"
#include "models/myImage.h"
#include "models/qpay.h"
#include "models/qpayCard.h"
#include "models/repeatPurchase.h"
#include "models/reportBranchSalePayment.h"
#include "models/reportBranchSaleProduct.h"
#include "models/requestOrder.h"
#include "models/restaurantMenu.h"
#include "models/salary.h"
#include "models/salaryDate.h"
#include "models/salaryFinish.h"
#include "models/salaryTseh.h"
#include "models/technologyCard.h"
#include "models/timeBalance.h"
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
        &MyResult::dataToEmployeePositions, &MyResult::dataToInvoices, &MyResult::dataBranchMaterialItems,
        &MyResult::dataToChefOrders,
        &MyResult::dataToRequestOrders, &MyResult::dataToInventory, &MyResult::dataToInventories, &MyResult::dataMasterSamples,
        &MyResult::dataReportBranchSaleProducts, &MyResult::dataReportBranchSalePayments, &MyResult::dataToWorkTimes,
        &MyResult::dataToTimeBalances, &MyResult::dataToMakeTechnologys, &MyResult::dataToTechnologyCards,
        &MyResult::dataToSalaryTseh, &MyResult::dataSalaries,
        &MyResult::dataToInvoiceBalances, &MyResult::dataToSalaryDate, &MyResult::dataToSalaryFinish,
        &MyResult::dataToQpay>(Fuzz::bytes(data, size));
    return 0;
}
