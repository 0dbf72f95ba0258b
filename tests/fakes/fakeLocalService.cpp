#include "fakes/fakeLocalService.h"

#include "core/buildSettings.h"

FakeLocalService::FakeLocalService(QObject* parent)
    : FakeBackend(parent)
{
    // The same dispatcher serves both methods, so a command works whichever verb the client uses.
    const Handler handler = [this](const FakeRequest& request) { return dispatch(request); };
    on("GET", QString(), handler);
    on("POST", QString(), handler);
}

bool FakeLocalService::start()
{
    if (!listenPlain())
        return false;
    BuildSettings::instance().localServiceUrl = baseUrl();
    return true;
}

void FakeLocalService::answer(const QByteArray& command, FakeResponse response)
{
    m_answers.insert(command, std::move(response));
}

QByteArray FakeLocalService::commandOf(const FakeRequest& request)
{
    // Headers are checked in this order and the first one present wins, so a request carrying both
    // "getKey" and "Print" counts as "getKey".
    for (const char* command : { "getVersion", "getKey", "setKey", "Print" })
        if (request.hasHeader(command))
            return command;
    // A request with none of the named headers is a payment when it carries a sale id; otherwise
    // the command is empty and ends in the 400 below.
    return request.hasHeader("memberSaleId") ? QByteArray("pay") : QByteArray();
}

FakeResponse FakeLocalService::dispatch(const FakeRequest& request)
{
    const QByteArray command = commandOf(request);
    // A payment is recorded before the override check, so tests can inspect it even when a
    // programmed answer replaces the reply.
    if (command == "pay")
        payments.append(request);
    if (m_answers.contains(command))
        return m_answers.value(command);
    if (command == "getVersion")
        return FakeResponse::envelope(JsonText::toStd(version));
    if (command == "getKey")
        return FakeResponse::envelope(JsonText::toStd(deviceKey));
    if (command == "setKey") {
        // The new key is the value of the "setKey" header itself, and later "getKey" calls return
        // it.
        deviceKey = QString::fromUtf8(request.header("setKey"));
        return FakeResponse::envelope(nullptr, true, QStringLiteral("Түлхүүр хадгалагдлаа"));
    }
    if (command == "Print") {
        const std::optional<Json> receipt = request.json();
        // A missing or non-object body fails, and nothing is added to printed.
        if (!receipt || !receipt->is_object())
            return FakeResponse::failure(QStringLiteral("Баримт уншигдсангүй"));
        printed.append(*receipt);
        return FakeResponse::envelope();
    }
    if (command == "pay")
        return onPay ? onPay(request) : FakeResponse::envelope(nullptr, true, QStringLiteral("Гүйлгээ амжилттай"));
    FakeResponse unknown = FakeResponse::failure(QStringLiteral("Unknown command"));
    unknown.status = 400;
    return unknown;
}
