/*
 * Keeps the demo wallet's movements as a JSON array, seeded with three entries of which one has no
 * date, and answers the history, balance and gift-card deposit routes from it. Deposit, debit and
 * credit change the public balance and append a movement stamped with the current local time in
 * the same step, so history and balance agree after each call. History is copied and sorted on
 * every request and never reorders the stored array.
 */
#include "fakes/demoWallet.h"

#include <QDateTime>
#include <algorithm>

// The three handlers capture this, so the wallet has to outlive every request the backend can
// still route to it.
DemoWallet::DemoWallet(FakeBackend& api)
    : m_movements(Json::array({
          Json { { "amount", 100000.0 }, { "date", "2026-12-01T12:30:00" }, { "typeName", "Бэлгийн карт" }, { "att", 1 }, { "type", 1 } },
          Json { { "amount", 24569.5 }, { "date", "2026-12-03T19:05:12" }, { "typeName", "Захиалгын төлбөр" }, { "att", -1 }, { "type", 2 } },
          Json { { "amount", 50000.0 }, { "date", nullptr }, { "typeName", "Урамшуулал" }, { "att", 1 }, { "type", 3 } },
      }))
{
    api.on("GET", QStringLiteral("member/wallet/history"), [this](const FakeRequest&) { return FakeResponse::envelope(newestFirst()); });
    api.on("GET", QStringLiteral("member/wallet/balance"), [this](const FakeRequest&) { return FakeResponse::envelope(balance); });
    api.on("GET", QStringLiteral("member/wallet/deposit/giftcard"), [this](const FakeRequest& r) { return deposit(r); });
}

FakeResponse DemoWallet::deposit(const FakeRequest& request)
{
    // A wrong code and a second use of the right one get the same refusal; the flag is set only
    // after a match, so a refused try never spends the card.
    if (request.queryValue(QStringLiteral("qr")) != giftCardQr || m_giftCardUsed)
        return FakeResponse::failure(giftCardRefusal);
    m_giftCardUsed = true;
    balance += giftCardAmount;
    addMovement(giftCardAmount, "Бэлгийн карт", 1, 1);
    return FakeResponse::envelope();
}

bool DemoWallet::debit(double amount)
{
    // An amount equal to the balance is taken, leaving 0: with 100 in the balance, debit(100)
    // succeeds, while debit(100.01) returns false and adds no movement.
    if (amount > balance)
        return false;
    balance -= amount;
    addMovement(amount, "Захиалгын төлбөр", -1, 2);
    return true;
}

void DemoWallet::credit(double amount)
{
    balance += amount;
    addMovement(amount, "Төлбөрийн буцаалт", 1, 4);
}

void DemoWallet::addMovement(double amount, const char* typeName, int att, int type)
{
    // The same second-precision ISO form as the seeded dates, so newestFirst can order new and
    // seeded movements by text alone.
    const std::string now = QDateTime::currentDateTime().toString(Qt::ISODate).toStdString();
    m_movements.push_back(Json { { "amount", amount }, { "date", now }, { "typeName", typeName }, { "att", att }, { "type", type } });
}

// ISO dates of one form sort as their texts do; of two in the same second
// the later one comes first.
Json DemoWallet::newestFirst() const
{
    Json sorted = m_movements;
    std::reverse(sorted.begin(), sorted.end());
    std::stable_sort(sorted.begin(), sorted.end(), [](const Json& a, const Json& b) {
        // An undated movement compares as empty text, which is lower than any date, so it sorts
        // after all dated ones.
        const std::string first = a["date"].is_string() ? a["date"].get<std::string>() : std::string();
        const std::string second = b["date"].is_string() ? b["date"].get<std::string>() : std::string();
        return first > second;
    });
    return sorted;
}
