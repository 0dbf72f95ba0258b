#pragma once

#include "fakes/fakeBackend.h"

#include <QMap>

// The local service program on loopback: plain HTTP on "/", the command
// named by a request header. It keeps a device key, takes card payments
// and records the receipts it is asked to print. Tests may replace the
// answer of one command.
class FakeLocalService : public FakeBackend
{
    Q_OBJECT
public:
    explicit FakeLocalService(QObject* parent = nullptr);

    // Listens and points the build setting at this service.
    bool start();

    QString version = QStringLiteral("1.4.2");
    QString deviceKey;
    QList<Json> printed;
    QList<FakeRequest> payments;
    // Answers the card payment when set and no answer replaces it.
    Handler onPay;

    // Commands: "getVersion", "getKey", "setKey", "Print", "pay".
    void answer(const QByteArray& command, FakeResponse response);

private:
    FakeResponse dispatch(const FakeRequest& request);
    static QByteArray commandOf(const FakeRequest& request);

    QMap<QByteArray, FakeResponse> m_answers;
};
