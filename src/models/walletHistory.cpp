/*
 * Parses wallet movements and sends the wallet requests: history, balance, and deposit of a gift
 * card from scanned QR text. dataToWalletHistory runs fromJson over each element of the reply's
 * data list.
 */
#include "models/walletHistory.h"

#include "core/jsonFields.h"
#include "core/myResult.h"
#include "core/utils.h"

std::optional<WalletHistory> WalletHistory::fromJson(const Json& json)
{
    JsonFields f(json);
    WalletHistory movement;
    movement.amount = f.real("amount");
    // The date is optional and stays empty when absent; promoCode, invoiceCode and type are read
    // only so that f.ok() takes them into account.
    movement.date = f.optDateTime("date");
    f.optText("promoCode");
    f.optText("invoiceCode");
    movement.typeName = f.text("typeName");
    movement.att = f.integer("att");
    f.optInteger("type");
    if (!f.ok())
        return std::nullopt;
    return movement;
}

std::optional<QList<WalletHistory>> MyResult::dataToWalletHistory() const
{
    return dataToList<WalletHistory>(WalletHistory::fromJson);
}

QCoro::Task<MyResult> WalletHistory::requestWalletHistory() { return Utils::get("member/wallet/history"); }

QCoro::Task<MyResult> WalletHistory::requestBalance() { return Utils::get("member/wallet/balance"); }

QCoro::Task<MyResult> WalletHistory::requestDepositGiftCard(QString qr)
{
    return Utils::get("member/wallet/deposit/giftcard", Utils::query({ { "qr", qr } }));
}
