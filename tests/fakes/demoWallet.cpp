#include "fakes/demoWallet.h"

#include <QDateTime>

DemoWallet::DemoWallet(FakeBackend& api)
    : m_movements(Json::array({
          Json { { "amount", 100000.0 }, { "date", "2026-12-01T12:30:00" }, { "typeName", "Бэлгийн карт" }, { "att", 1 }, { "type", 1 } },
          Json { { "amount", 24569.5 }, { "date", "2026-12-03T19:05:12" }, { "typeName", "Захиалгын төлбөр" }, { "att", -1 }, { "type", 2 } },
          Json { { "amount", 50000.0 }, { "date", nullptr }, { "typeName", "Урамшуулал" }, { "att", 1 }, { "type", 3 } },
      }))
{
    api.on("GET", QStringLiteral("member/wallet/history"), [this](const FakeRequest&) { return FakeResponse::envelope(m_movements); });
    api.on("GET", QStringLiteral("member/wallet/balance"), [this](const FakeRequest&) { return FakeResponse::envelope(balance); });
    api.on("GET", QStringLiteral("member/wallet/deposit/giftcard"), [this](const FakeRequest& r) { return deposit(r); });
}

FakeResponse DemoWallet::deposit(const FakeRequest& request)
{
    if (request.queryValue(QStringLiteral("qr")) != giftCardQr || m_giftCardUsed)
        return FakeResponse::failure(QStringLiteral("Бэлгийн карт хүчингүй байна"));
    m_giftCardUsed = true;
    balance += giftCardAmount;
    const std::string now = QDateTime::currentDateTime().toString(Qt::ISODate).toStdString();
    m_movements.insert(m_movements.begin(),
        Json { { "amount", giftCardAmount }, { "date", now }, { "typeName", "Бэлгийн карт" }, { "att", 1 }, { "type", 1 } });
    return FakeResponse::envelope();
}
