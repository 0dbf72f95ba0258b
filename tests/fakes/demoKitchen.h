#pragma once

#include "fakes/fakeBackend.h"
#include "fakes/fakeHub.h"

#include <QObject>
#include <QTimer>
#include <optional>

// The demo cook's kitchen: orders paid, ready and completed, the moves
// forward between them, and a new paid order now and then, pushed on the
// kitchen hub.
class DemoKitchen : public QObject
{
public:
    static inline const QString kitchenKey = QStringLiteral("KITCHEN-DEMO-KEY");
    static inline const QString cookId = QStringLiteral("a1c0de00000000000000000000000003");

    DemoKitchen(FakeBackend& api, FakeHub& hub, std::chrono::milliseconds newOrderEvery = std::chrono::seconds(20));

    // The device key of the kitchen display signs in the cook.

    QList<Json> rows;
    // Past this many paid dish rows a new order completes the oldest paid one.
    static constexpr qsizetype paidRowsAtMost = 12;
    // Picture numbers of the demo's dishes, after the menu's.
    static constexpr int pictureOfDish = 9100;

private:
    Json rowsOf(int status) const;
    FakeResponse moveOrder(const FakeRequest& request);
    FakeResponse moveDish(const FakeRequest& request);
    // Moves the rows whose key holds value to status, those that stand one
    // status before it, as a kitchen moves only forward; the refusal when
    // no row has the value or none can move.
    std::optional<QString> move(const char* key, const std::string& value, int status, const QString& notFound);
    void addOrder();
    void completeOldestPaid();
    void pushPaid();

    FakeBackend& m_api;
    FakeHub& m_hub;
    QTimer m_newOrders;
    int m_nextNo = 1001;
};
