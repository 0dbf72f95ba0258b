#pragma once

#include "core/httpClient.h"
#include "core/myResult.h"
#include "core/printSale.h"

#include <QString>
#include <chrono>
#include <qcoro/qcorotask.h>

// The link to the local service program on the same machine: it keeps the
// desktop's device key, drives the card terminal and prints receipts. Each
// operation is one plain HTTP request whose command is named by a header.
class LocalService
{
public:
    // How long a call may wait for the service; the card payment waits as
    // long as the terminal may take.
    static inline std::chrono::milliseconds commandTimeout { 5000 };
    static inline std::chrono::milliseconds paymentTimeout { 180000 };

    static QCoro::Task<QString> getVersion();
    static QCoro::Task<QString> getKey();
    static QCoro::Task<bool> isRunning();
    static QCoro::Task<MyResult> setKey(QString key);
    static QCoro::Task<MyResult> pay(HttpHeaders headers);
    static QCoro::Task<MyResult> print(PrintSale sale);
    static QCoro::Task<void> restart();
    // The service's executable, in the folder "local" beside the program's folder.
    static QString localExePath();

    // Stops the service's process, waiting until that has ended.
    static QCoro::Task<void> stop();

    // A reply body as the envelope; empty when it is not one.
    static std::optional<MyResult> readEnvelope(QByteArrayView body);
    // The text data of a successful reply, "" otherwise.
    static QString readText(QByteArrayView body);

    // Only http on a loopback address reaches the service.
    static bool isLoopback(const QUrl& url);

private:
    enum class Outcome { replied, refused, unreachable };
    struct Exchange
    {
        Outcome outcome = Outcome::unreachable;
        HttpReply reply;
    };

    // Gives up when the service is silent for `timeout`.
    static QCoro::Task<Exchange> send(QByteArray method, HttpHeaders headers, QByteArray body,
        std::chrono::milliseconds timeout);
    static QCoro::Task<QString> text(QByteArray command);
    static QCoro::Task<MyResult> command(QByteArray method, HttpHeaders headers, QByteArray body,
        std::chrono::milliseconds timeout);
    static bool headersAllowed(const HttpHeaders& headers);
};
