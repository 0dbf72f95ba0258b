#pragma once

#include "core/buildSettings.h"
#include "core/hubConnection.h"
#include "fakes/fakeBackend.h"
#include "fakes/fakeHub.h"

#include <QTest>

// The fake backend with its hubs on one loopback port, set as the program's
// API host and SignalR base URL.
struct HubServer
{
    FakeBackend api;
    FakeHub hub { api };

    bool listen()
    {
        if (!api.listenTls())
            return false;
        BuildSettings::instance().apiHost = api.host();
        BuildSettings::instance().signalrUrl = QStringLiteral("https://") + api.host();
        return true;
    }

    // Pings as often as a client on scaledTiming(divisor) expects them, so a
    // long test keeps its connection.
    void pingScaled(int divisor) { hub.setPingInterval(HubConnection::Timing().keepAliveInterval / divisor); }
};

// The default delays and periods divided by divisor; the handshake still
// gets a second.
inline HubConnection::Timing scaledTiming(int divisor)
{
    HubConnection::Timing timing;
    for (auto& delay : timing.reconnectDelays)
        delay /= divisor;
    timing.handshakeTimeout = std::max(timing.handshakeTimeout / divisor, HubConnection::Milliseconds(1000));
    timing.keepAliveInterval /= divisor;
    timing.serverTimeout /= divisor;
    return timing;
}

// Rows of a reconnection with a new or the same connection id.
inline void addConnectionIdRows()
{
    QTest::addColumn<bool>("sameId");
    QTest::newRow("new id") << false;
    QTest::newRow("same id") << true;
}

// Rows of records packed into one frame or split across frames.
inline void addFramingRows()
{
    QTest::addColumn<FakeHub::Framing>("framing");
    QTest::newRow("packed") << FakeHub::Framing::packed;
    QTest::newRow("split") << FakeHub::Framing::split;
}
