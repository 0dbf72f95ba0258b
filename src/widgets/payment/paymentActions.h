#pragma once

#include "core/httpClient.h"
#include "models/branch.h"
#include "models/socialPay.h"

#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

// What a tap on a payment method of the payment page does, by payment type.
// Every action reads the order's remaining amount when it sends its request;
// the paid order comes back through the payment hub.
namespace PaymentActions {

inline constexpr qint64 cash = 10;
inline constexpr qint64 cardTerminal = 11;
inline constexpr qint64 qpayInvoice = 12;
inline constexpr qint64 socialPay = 13;
inline constexpr qint64 giftCard = 14;
inline constexpr qint64 wallet = 15;
inline constexpr qint64 cashRecorded = 16;
inline constexpr qint64 voucher = 17;
inline constexpr qint64 qpayCard = 18;
inline constexpr qint64 passPay = 19;
inline constexpr qint64 toki = 20;
inline constexpr qint64 freeOrder = 21;

struct Tap
{
    qint64 code = 0;
    Branch branch;
    // The split amount; nothing pays the whole remaining amount.
    std::optional<double> price;
    // Keeps the page's last SocialPay invoice.
    std::function<void(const SocialPay&)> keepSocialPay {};
};

QCoro::Task<void> run(Tap tap);

// The current order's pricePay less pricePaid.
double remaining();
// What a tap pays now: its split amount, else the remaining amount. A split
// amount that is no finite number or above the remaining amount shows
// "more_than_amount_due" and gives nothing.
std::optional<double> amountDue(std::optional<double> price);

// The card terminal's request, in the local service's order.
HttpHeaders cardHeaders(double amount, const QString& memberSaleId, const QString& branchId);

}
