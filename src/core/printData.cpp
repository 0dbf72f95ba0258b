/*
 * Builds the JSON receipt payload that is printed for a paid order. fromSale() first fills the
 * e-receipt fields through setEbarimt(), the only step that can refuse the sale. It then sets the
 * fixed header texts, the totals from setTotals(), and one SalePosAPIs block with an item for each
 * order line. toMap() turns the fields into a JSON object, with absent texts as null, and leaves
 * the block list to SalePosAPIs for its own keys.
 */
#include "core/printData.h"

#include <cmath>

std::optional<PrintData> PrintData::fromSale(const PrintSale& sale, const QString& sellerRegisterNo)
{
    PrintData data;
    SalePosAPIs block;
    // The block is filled here and moved into data only at the end, after its item lines are
    // added.
    if (!data.setEbarimt(sale, sellerRegisterNo, block))
        return std::nullopt;
    data.name = QStringLiteral("Келваро");
    // Present but empty, so the key prints as "" rather than null.
    data.address = QString();
    data.date = sale.date.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    data.number = QString::number(sale.no);
    data.cashierName = QStringLiteral("Киоск");
    data.tableNumber = sale.tableNo;
    data.isHasLottery = false;
    data.setTotals(sale.pricePaid);

    QList<SalePosAPIItems> items;
    for (const PrintSale::Line& line : sale.items)
        items.append(SalePosAPIItems::fromLine(line));
    block.salePosAPIItems = std::move(items);
    data.salePosAPIs = QList<SalePosAPIs> { std::move(block) };
    return data;
}

bool PrintData::setEbarimt(const PrintSale& sale, const QString& sellerRegisterNo, SalePosAPIs& block)
{
    // With no record, or a failed first one, nothing is set and the sale still prints: code,
    // customer and the block's bill fields stay absent and become null.
    if (sale.posapis.isEmpty() || !sale.posapis.first().success)
        return true;
    const PrintSale::PosApi& posApi = sale.posapis.first();
    code = sellerRegisterNo;
    customerCode = QString();
    customerName = QString();
    billCustomerType = QStringLiteral("ИРГЭНД ОЧИХ БАРИМТ");
    // A non-empty customer number switches to the second bill type text and copies the customer
    // number and name; an absent or empty one keeps the first type with empty customer texts.
    if (posApi.customerNo && !posApi.customerNo->isEmpty()) {
        customerCode = posApi.customerNo;
        customerName = posApi.customerName;
        billCustomerType = QStringLiteral("БАЙГУУЛЛАГАД ОЧИХ БАРИМТ");
    }
    block.billNumber = posApi.billId;
    block.lotteryNumber = posApi.lottery;
    block.qrData = posApi.qrData;
    // An absent amount leaves the lottery price null; a present one must parse as a finite number,
    // or the whole receipt is refused.
    if (posApi.amount) {
        bool ok = false;
        const double amount = posApi.amount->toDouble(&ok);
        if (!ok || !std::isfinite(amount))
            return false;
        block.lotteryPrice = amount;
    }
    return true;
}

void PrintData::setTotals(double paid)
{
    // Example: paid 1110 gives tax 1110 / 11 ≈ 100.91, city tax 1110 / 1.11 / 100 = 10 and a net
    // price of ≈ 999.09.
    const double cityTax = paid / 1.11 / 100;
    const double tax = paid / 11;
    totalPrice = paid;
    // The whole sum counts as non-cash, with no discount and no change.
    totalDiscount = 0.0;
    totalDiscountCard = 0.0;
    totalDiscountCardSave = 0.0;
    totalNetPrice = paid - tax - cityTax;
    totalCityTax = cityTax;
    totalTax = tax;
    totalPaidAmount = paid;
    totalCashAmount = 0.0;
    totalNonCashAmount = paid;
    totalTaxPrice = paid;
    totalChange = 0.0;
}

Json PrintData::toMapItems(const std::optional<QList<SalePosAPIs>>& blocks)
{
    Json list = Json::array();
    // An absent list becomes an empty array, not null.
    for (const SalePosAPIs& block : blocks.value_or(QList<SalePosAPIs>()))
        list.push_back(block.toMap());
    return list;
}

Json PrintData::toMap() const
{
    Json map = Json::object();
    map["Code"] = SalePosAPIs::optionalText(code);
    map["Name"] = SalePosAPIs::optionalText(name);
    map["Address"] = SalePosAPIs::optionalText(address);
    map["Date"] = SalePosAPIs::optionalText(date);
    map["Number"] = SalePosAPIs::optionalText(number);
    map["CashierName"] = SalePosAPIs::optionalText(cashierName);
    map["TableNumber"] = SalePosAPIs::optionalText(tableNumber);
    map["CustomerCode"] = SalePosAPIs::optionalText(customerCode);
    map["CustomerName"] = SalePosAPIs::optionalText(customerName);
    map["BillCustomerType"] = SalePosAPIs::optionalText(billCustomerType);
    map["IsHasLottery"] = isHasLottery;
    map["TotalPrice"] = totalPrice;
    map["TotalDiscount"] = totalDiscount;
    map["TotalDiscountCard"] = totalDiscountCard;
    map["TotalDiscountCardSave"] = totalDiscountCardSave;
    map["TotalNetPrice"] = totalNetPrice;
    map["TotalCityTax"] = totalCityTax;
    map["TotalTax"] = totalTax;
    map["TotalPaidAmount"] = totalPaidAmount;
    map["TotalCashAmount"] = totalCashAmount;
    map["TotalNonCashAmount"] = totalNonCashAmount;
    map["TotalTaxPrice"] = totalTaxPrice;
    map["TotalChange"] = totalChange;
    // Always null: no bank transaction data is carried.
    map["BankTransaction"] = nullptr;
    map["SalePosAPIs"] = toMapItems(salePosAPIs);
    return map;
}
