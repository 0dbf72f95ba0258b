/*
 * Talks to the local service over loopback HTTP. send refuses any request unless the configured
 * address is loopback and every header is well formed, and it reports each call as replied,
 * refused or unreachable. text, setKey and command turn that exchange and the reply's JSON
 * envelope into a string or a MyResult, each with its own failure messages. print turns a sale
 * into PrintData JSON and posts it. stop and restart manage the service's process by its image
 * name.
 */
#include "core/localService.h"

#include "core/buildSettings.h"
#include "core/myHttpOverrides.h"
#include "core/printData.h"
#include "platform/clock.h"
#include "platform/processRunner.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QUrl>

using namespace std::chrono_literals;

static const char* const localServiceUnreachable = "Сервистэй холбогдож чадсангүй!";
static const char* const localServiceProcess = "Kelvaro.Local.exe";

static HttpHeaders localServiceHeaders(QByteArray command, QByteArray value)
{
    return { { "Content-Type", "application/json" }, { std::move(command), std::move(value) } };
}

bool LocalService::isLoopback(const QUrl& url)
{
    // Only the http scheme passes; https and any other scheme are refused.
    if (!url.isValid() || url.scheme() != QStringLiteral("http"))
        return false;
    const QString host = url.host();
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// Header names must be tokens and values free of line breaks and other
// control characters, so no value can add a header or a request of its own.
bool LocalService::headersAllowed(const HttpHeaders& headers)
{
    static const QByteArray separators = "()<>@,;:\\\"/[]?={} \t";
    for (const auto& [name, value] : headers) {
        if (name.isEmpty())
            return false;
        // Name bytes are refused if they are control characters, space, DEL, non-ASCII or
        // separators.
        for (const char c : name)
            if (uchar(c) <= 0x20 || uchar(c) >= 0x7F || separators.contains(c))
                return false;
        // Value bytes from 0x80 up pass, so UTF-8 text such as a key is allowed; tab (0x09) is
        // refused.
        for (const char c : value)
            if (uchar(c) < 0x20 || uchar(c) == 0x7F)
                return false;
    }
    return true;
}

QCoro::Task<LocalService::Exchange> LocalService::send(QByteArray method, HttpHeaders headers, QByteArray body,
    std::chrono::milliseconds timeout)
{
    Exchange exchange;
    const QUrl url(BuildSettings::instance().localServiceUrl);
    // The outcome stays at its default, unreachable, so callers treat a bad address like a silent
    // service.
    if (!isLoopback(url)) {
        qWarning() << "local service address is not a loopback address";
        co_return exchange;
    }
    if (!headersAllowed(headers)) {
        exchange.outcome = Outcome::refused;
        co_return exchange;
    }
    exchange.reply = co_await MyHttpOverrides::plainClient().send(method, url, headers, body, HttpTimeouts { timeout, timeout });
    // A reply with no HTTP status counts as unreachable.
    exchange.outcome = exchange.reply.hasStatus() ? Outcome::replied : Outcome::unreachable;
    co_return exchange;
}

std::optional<MyResult> LocalService::readEnvelope(QByteArrayView body)
{
    const std::optional<Json> json = JsonText::parse(body);
    if (!json || !json->is_object())
        return std::nullopt;
    return MyResult::fromJson(*json);
}

QCoro::Task<QString> LocalService::text(QByteArray command)
{
    // Any failure gives an empty string, which callers cannot tell apart from empty text data.
    const Exchange exchange = co_await send("GET", localServiceHeaders(std::move(command), "need"), {}, commandTimeout);
    if (exchange.outcome != Outcome::replied || exchange.reply.status != 200)
        co_return QString();
    co_return readText(exchange.reply.body);
}

QString LocalService::readText(QByteArrayView body)
{
    const std::optional<MyResult> result = readEnvelope(body);
    if (!result || !result->status || !result->data || !result->data->is_string())
        return QString();
    return JsonText::toQString(result->data->get<std::string>());
}

QCoro::Task<QString> LocalService::getVersion()
{
    return text("getVersion");
}

QCoro::Task<QString> LocalService::getKey()
{
    return text("getKey");
}

QCoro::Task<bool> LocalService::isRunning()
{
    // Running means only that getVersion returned non-empty text.
    co_return !(co_await getVersion()).isEmpty();
}

QCoro::Task<MyResult> LocalService::setKey(QString key)
{
    const Exchange exchange = co_await send("GET", localServiceHeaders("setKey", key.toUtf8()), {}, commandTimeout);
    // A refused header also ends up here, with the same unreachable message.
    if (exchange.outcome != Outcome::replied)
        co_return MyResult::error(QString::fromUtf8(localServiceUnreachable));
    if (exchange.reply.status != 200)
        co_return MyResult::error(QString::number(exchange.reply.status));
    const std::optional<MyResult> result = readEnvelope(exchange.reply.body);
    co_return result ? *result : MyResult::error(QString::fromUtf8(localServiceUnreachable));
}

QCoro::Task<MyResult> LocalService::command(QByteArray method, HttpHeaders headers, QByteArray body,
    std::chrono::milliseconds timeout)
{
    const Exchange exchange = co_await send(std::move(method), std::move(headers), std::move(body), timeout);
    if (exchange.outcome == Outcome::refused)
        co_return MyResult::error(QStringLiteral("A header holds a line break or a control character"));
    if (exchange.outcome == Outcome::unreachable)
        co_return MyResult::error(QString::fromUtf8(localServiceUnreachable));
    if (exchange.reply.status != 200)
        co_return MyResult::error(QStringLiteral("Алдаа гарлаа ") + QString::number(exchange.reply.status));
    const std::optional<MyResult> result = readEnvelope(exchange.reply.body);
    co_return result ? *result : MyResult::error(QStringLiteral("The reply is not a valid result envelope"));
}

QCoro::Task<MyResult> LocalService::pay(HttpHeaders headers)
{
    return command("GET", std::move(headers), {}, paymentTimeout);
}

QCoro::Task<MyResult> LocalService::print(PrintSale sale)
{
    // When the sale cannot become print data, no request is sent.
    const std::optional<PrintData> data = PrintData::fromSale(sale, BuildSettings::instance().sellerRegisterNo);
    if (!data)
        co_return MyResult::error(QStringLiteral("The receipt is not printed: its e-receipt amount is not a number"));
    co_return co_await command("POST", localServiceHeaders("Print", "Pos80"), JsonText::dump(data->toMap()), commandTimeout);
}

QString LocalService::localExePath()
{
    const QDir programFolder(ProcessRunner::instance().programFolder());
    // Goes up one level from the program folder: a program in C:/app/bin gives
    // C:/app/local/Kelvaro.Local.exe.
    const QString parent = QFileInfo(programFolder.absolutePath()).absolutePath();
    return QDir::toNativeSeparators(QDir(parent).filePath(QStringLiteral("local/") + QLatin1String(localServiceProcess)));
}

QCoro::Task<void> LocalService::stop()
{
    // /F forces the kill and /IM matches every process with that image name.
    const QStringList arguments { QString::fromLatin1("/F"), QString::fromLatin1("/IM"), QString::fromLatin1(localServiceProcess) };
    co_await ProcessRunner::instance().run(QString::fromLatin1("taskkill"), arguments);
}

QCoro::Task<void> LocalService::restart()
{
    co_await stop();
    if (!ProcessRunner::instance().startDetached(localExePath(), QStringList(QString::fromLatin1(" start "))))
        qWarning() << "the local service could not be started";
    // Returns after a one-second pause; whether the service answers is not checked.
    co_await Clock::instance().sleep(1s);
}
