// The paid kitchen tab at 1920 x 1080 with 20, 200 and 2000 orders,
// offscreen: one hub push with the tab open (one order in, the oldest out)
// to the end of its one paint, against the bare parse of the pushed rows,
// and one elapsed-time tick with its paint, against a bare repaint of the
// same labels and the bare parse of the rows. Bounds: against those
// baselines of the same run, a push at 200 and at 2000 orders, and a tick
// at 2000.
#include "inTurns.h"

#include "components/myText.h"
#include "core/buildSettings.h"
#include "core/jsonText.h"
#include "localizations/lang.h"
#include "platform/clock.h"
#include "providers/chefHub.h"
#include "widgets/kitchen/chefOrderPaid.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int sizes[] = { 20, 200, 2000 };
constexpr int rounds = 21;
constexpr double frameMs = 16.0;
// A push may cost this many bare parses of its rows, a tick this many bare
// repaints of its labels and this many bare parses.
constexpr double pushBound200 = 12.0;
constexpr double pushBound2000 = 5.0;
constexpr double tickBound = 20.0;
constexpr double tickParseBound = 0.6;

class SteppingClock : public Clock
{
public:
    QDateTime at = QDateTime(QDate(2026, 12, 15), QTime(12, 0));
    QDateTime now() const override { return at; }
};

// The rows of count orders from number first on, one to four dishes each.
QByteArray kitchenRows(int first, int count)
{
    Json rows = Json::array();
    for (int o = first; o < first + count; ++o) {
        const std::string no = std::to_string(100000 + o);
        for (int d = 0; d <= o % 4; ++d)
            rows.push_back({ { "no", no }, { "arrivalTime", "11:05:00" }, { "tableNo", "A" + std::to_string(o % 20) },
                { "orderType", 1 + o % 4 }, { "deviceType", o % 2 }, { "memberId", "member-" + no },
                { "date", "2026-12-15T11:" + std::to_string(10 + o % 50) + ":00" }, { "name", "Хоол " + std::to_string(d) },
                { "qty", 1.0 + d }, { "orderStatus", 3 }, { "toTake", d % 2 == 0 }, { "memberSaleItemId", no + "-" + std::to_string(d) },
                { "imageUrl", "" } });
    }
    return JsonText::dump(rows);
}

Json pushArguments(const QByteArray& rows)
{
    return Json::array({ rows.toBase64().toStdString() });
}

void settle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
}

// Counts the paint events the application hands to widgets.
struct PaintCount : QObject
{
    int count = 0;
    PaintCount() { qApp->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::Paint;
        return false;
    }
};

struct Figures
{
    double pushMs = 0;
    double parseMs = 0;
    double tickMs = 0;
    double bareMs = 0;
    double tickParseMs = 0;
    double pushRatio() const { return pushMs / parseMs; }
    double tickRatio() const { return tickMs / bareMs; }
    double tickParseRatio() const { return tickMs / tickParseMs; }
};

Figures measure(int orders, SteppingClock& clock)
{
    ChefHub& hub = ChefHub::instance();
    hub.onOrderChanged(pushArguments(kitchenRows(0, orders)));
    ChefOrderPaid page;
    page.resize(1920, 1080);
    page.show();
    settle();
    page.repaint();
    Figures figures;
    std::vector<QByteArray> pushes;
    for (int r = 1; r <= rounds; ++r)
        pushes.push_back(kitchenRows(r, orders));
    // The push as the hub hands it over; the event loop then lays out and
    // paints what changed, once, as it does for a user.
    std::vector<Json> arguments;
    for (const QByteArray& rows : pushes)
        arguments.push_back(pushArguments(rows));
    PaintCount painted;
    InTurns pushTurns({ [&](int round) {
                           const int before = painted.count;
                           hub.onOrderChanged(arguments.at(round));
                           settle();
                           if (painted.count == before) {
                               std::fprintf(stderr, "a push painted nothing\n");
                               std::exit(1);
                           }
                       },
        [&](int round) { InTurns::bareParse(pushes.at(round)); } });
    pushTurns.rounds(rounds);
    figures.pushMs = pushTurns.medianMs(0);
    figures.parseMs = pushTurns.medianMs(1);
    if (hub.orders.size() != orders || page.cards().size() != orders) {
        std::fprintf(stderr, "expected %d cards, found %lld\n", orders, qlonglong(page.cards().size()));
        std::exit(1);
    }
    const QList<MyText*> labels = page.findChildren<MyText*>(QStringLiteral("elapsed"));
    InTurns tickTurns({ [&](int) {
                           clock.at = clock.at.addSecs(1);
                           page.tick();
                           QApplication::processEvents();
                       },
        [&](int) {
            for (MyText* label : labels)
                if (label->isVisible() && !label->visibleRegion().isEmpty())
                    label->repaint();
        },
        [&](int round) { InTurns::bareParse(pushes.at(round)); } });
    tickTurns.rounds(rounds);
    figures.tickMs = tickTurns.medianMs(0);
    figures.bareMs = tickTurns.medianMs(1);
    figures.tickParseMs = tickTurns.medianMs(2);
    return figures;
}

}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Lang::instance().setTables(*QCoro::waitFor(initializeI18n()));
    // Nothing answers: the tab keeps the orders pushed.
    BuildSettings::instance().apiHost = QStringLiteral("127.0.0.1:9");
    BuildSettings::instance().signalrUrl = QStringLiteral("https://127.0.0.1:9");
    SteppingClock clock;
    Clock::setInstance(&clock);
    bool within = true;
    for (const int orders : sizes) {
        const Figures f = measure(orders, clock);
        std::printf("paid tab, %d orders at 1920x1080: push %.2f ms, bare parse %.2f ms, ratio %.2f; tick %.3f ms, "
                    "bare repaint of the labels in view %.3f ms, ratio %.2f, bare parse %.2f ms, ratio %.3f\n",
            orders, f.pushMs, f.parseMs, f.pushRatio(), f.tickMs, f.bareMs, f.tickRatio(), f.tickParseMs, f.tickParseRatio());
        std::fflush(stdout);
        if (orders == 200)
            within = within && f.pushRatio() <= pushBound200;
        if (orders == 2000)
            within = within && f.pushRatio() <= pushBound2000 && f.tickRatio() <= tickBound && f.tickParseRatio() <= tickParseBound;
    }
    std::printf("bounds: push at most %.0fx its bare parse at 200 orders and %.0fx at 2000, tick at most %.0fx the bare repaint and "
                "%.2fx the bare parse at 2000 (the %.0f ms frame is the figure to read beside them): %s\n",
        pushBound200, pushBound2000, tickBound, tickParseBound, frameMs, within ? "met" : "MISSED");
    Clock::setInstance(nullptr);
    return within ? 0 : 1;
}
