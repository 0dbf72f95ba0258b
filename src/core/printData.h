#pragma once

#include "core/jsonText.h"
#include "core/printSale.h"
#include "core/salePosAPIs.h"

#include <QList>
#include <QString>
#include <optional>

// The receipt payload that the local service prints. Fields are in the
// order of their JSON keys.
class PrintData
{
public:
    std::optional<QString> code;
    std::optional<QString> name;
    std::optional<QString> address;
    std::optional<QString> date;
    std::optional<QString> number;
    std::optional<QString> cashierName;
    std::optional<QString> tableNumber;
    std::optional<QString> customerCode;
    std::optional<QString> customerName;
    std::optional<QString> billCustomerType;
    bool isHasLottery = false;
    double totalPrice = 0;
    double totalDiscount = 0;
    double totalDiscountCard = 0;
    double totalDiscountCardSave = 0;
    double totalNetPrice = 0;
    double totalCityTax = 0;
    double totalTax = 0;
    double totalPaidAmount = 0;
    double totalCashAmount = 0;
    double totalNonCashAmount = 0;
    double totalTaxPrice = 0;
    double totalChange = 0;
    std::optional<QList<SalePosAPIs>> salePosAPIs;

    // The receipt of a paid order; empty when an e-receipt amount is not a number.
    static std::optional<PrintData> fromSale(const PrintSale& sale, const QString& sellerRegisterNo);

    Json toMap() const;
    static Json toMapItems(const std::optional<QList<SalePosAPIs>>& blocks);

private:
    void setTotals(double paid);
    // Fills the customer fields and the block's bill fields from the first
    // e-receipt record when it succeeded.
    bool setEbarimt(const PrintSale& sale, const QString& sellerRegisterNo, SalePosAPIs& block);
};
