#pragma once

#include "fakes/fakeBackend.h"

// The demo customer's wallet: a balance, its movements (served newest
// first, undated ones last), one gift-card code that the deposit accepts
// once, and the orders paid from it and the payments returned to it.
class DemoWallet
{
public:
    static inline const QString giftCardQr = QStringLiteral("KELVARO-GIFT-50000");
    static constexpr double giftCardAmount = 50000;
    static inline const QString giftCardRefusal = QStringLiteral("Бэлгийн карт хүчингүй байна");

    explicit DemoWallet(FakeBackend& api);

    double balance = 125430.5;
    bool giftCardUsed() const { return m_giftCardUsed; }

    // Takes an order's payment from the balance, as a movement of its own;
    // false, leaving all as it was, when the balance is short.
    bool debit(double amount);
    // Gives a returned payment's amount back, as a movement of its own.
    void credit(double amount);

private:
    FakeResponse deposit(const FakeRequest& request);
    void addMovement(double amount, const char* typeName, int att, int type);
    Json newestFirst() const;

    Json m_movements;
    bool m_giftCardUsed = false;
};
