/*
 * Accepts loopback TCP connections and never writes; cut mode aborts each, hold mode keeps each
 * open.
 */
#include "fakes/silentServer.h"

SilentServer::SilentServer(Mode mode, QObject* parent)
    : QTcpServer(parent)
    , m_mode(mode)
{
    connect(this, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = nextPendingConnection()) {
            if (m_mode == cut)
                socket->abort();
            else
                m_held.append(socket);
        }
    });
}

bool SilentServer::start()
{
    // Port 0 lets the system pick a free port.
    return listen(QHostAddress::LocalHost, 0);
}

QString SilentServer::host() const
{
    return QStringLiteral("localhost:%1").arg(serverPort());
}
