// The paid kitchen tab at 1920 x 1080 with 200 orders, offscreen: one
// elapsed-time tick with its paint flushed, against a bare repaint of the
// same 200 labels with unchanged texts, and a full repaint of the page.
#include "components/myText.h"
#include "core/buildSettings.h"
#include "localizations/lang.h"
#include "platform/clock.h"
#include "providers/chefHub.h"
#include "widgets/kitchen/chefOrderPaid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int orderCount = 200;
constexpr int rounds = 41;

class SteppingClock : public Clock
{
public:
    QDateTime at = QDateTime(QDate(2026, 12, 15), QTime(12, 0));
    QDateTime now() const override { return at; }
};

QList<ChefOrder> orders()
{
    QList<ChefOrder> made;
    for (int i = 0; i < orderCount; ++i) {
        ChefOrder order;
        order.no = QString::number(1000 + i);
        order.tableNo = QStringLiteral("A%1").arg(i % 20);
        order.orderType = OrderType(1 + i % 4);
        order.date = QDateTime(QDate(2026, 12, 15), QTime(11, i % 60, i % 50));
        for (int d = 0; d <= i % 4; ++d)
            order.items.append(ChefOrderItem { QStringLiteral("Хоол %1").arg(d), 1.0 + d, d % 2 == 0, QString::number(d), QString() });
        made.append(order);
    }
    return made;
}

double fastestMs(const std::function<void()>& step)
{
    double best = 1e9;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer timer;
        timer.start();
        step();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Lang::instance().setTables(*QCoro::waitFor(initializeI18n()));
    // Nothing answers: the tab keeps the orders given.
    BuildSettings::instance().apiHost = QStringLiteral("127.0.0.1:9");
    BuildSettings::instance().signalrUrl = QStringLiteral("https://127.0.0.1:9");
    SteppingClock clock;
    Clock::setInstance(&clock);
    ChefHub::instance().orders = orders();
    ChefOrderPaid page;
    page.resize(1920, 1080);
    page.show();
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    const QList<MyText*> labels = page.findChildren<MyText*>(QStringLiteral("elapsed"));
    if (labels.size() != orderCount) {
        std::fprintf(stderr, "expected %d elapsed labels, found %lld\n", orderCount, qlonglong(labels.size()));
        return 1;
    }
    const double tick = fastestMs([&] {
        clock.at = clock.at.addSecs(1);
        page.tick();
        QApplication::processEvents();
    });
    const double bare = fastestMs([&] {
        for (MyText* label : labels)
            label->repaint();
    });
    const double tickOnly = fastestMs([&] {
        clock.at = clock.at.addSecs(1);
        page.tick();
    });
    std::printf("tick without paint %.3f ms\n", tickOnly);
    const double full = fastestMs([&] { page.repaint(); });
    std::printf("paid tab, %d orders at 1920x1080: tick %.3f ms, bare label repaint %.3f ms, full repaint %.3f ms, tick/bare %.2f (bound 2.00)\n",
        orderCount, tick, bare, full, tick / bare);
    Clock::setInstance(nullptr);
    return tick / bare <= 2.0 && tick < 16.0 ? 0 : 1;
}
