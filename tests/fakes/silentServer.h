#pragma once

#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

// A TCP peer that never speaks: connections hang before any TLS handshake,
// or are cut at once.
class SilentServer : public QTcpServer
{
    Q_OBJECT
public:
    enum Mode { hold, cut };

    explicit SilentServer(Mode mode, QObject* parent = nullptr);
    bool start();
    QString host() const;

private:
    Mode m_mode;
    QList<QPointer<QTcpSocket>> m_held;
};
