// The cart operations on a large menu, and the menu page's first frame
// against a grid of plain labels, then its scroll steps against a plain
// frame of the page and the bare parse of the menu's reply, in turns.
#include "benchRun.h"
#include "inTurns.h"

#include "components/refreshFrame.h"
#include "core/appValues.h"
#include "core/jsonText.h"
#include "core/myResult.h"
#include "fakes/demoMenu.h"
#include "localizations/lang.h"
#include "providers/dataProvider.h"
#include "widgets/menu/restaurantMenuWidget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>
#include <map>
#include <string>

namespace {

// The product count also spaces out the cart: 2000 / 20 = 100, so the lines come from items 0,
// 100, 200 and so on up to 1900.
constexpr int productCount = 2000;
constexpr int cartLineCount = 20;
// An odd count makes frameRounds / 2 = 7 the exact middle of 15 times.
constexpr int frameRounds = 15;
constexpr double frameBound = 2.0;
constexpr double frameMs = 16.0;
// The median wheel step may cost this many plain frames of the page (the
// longest one, printed, is the load's as much as the page's), and this many
// bare parses of the menu's reply.
constexpr double stepBound = 4.0;
constexpr double stepParseBound = 0.75;
constexpr QSize screen(1280, 800);

const QByteArray& replyBytes()
{
    static const QByteArray bytes = DemoMenu::reply({});
    return bytes;
}

// A 2000-product pick-up menu, every product packaged, with a cart of 20 lines.
DataProvider& loadedProvider()
{
    DataProvider& provider = DataProvider::instance();
    Utils::orderType = OrderType::pickup;
    // Every benchmark calls this, so each one starts from a freshly converted menu and a new sale
    // with the same 20 lines.
    provider.restaurantMenu = *MyResult::fromJson(*JsonText::parse(replyBytes()))->dataToRestaurantMenu();
    provider.initSale();
    for (int i = 0; i < cartLineCount; ++i)
        provider.addMemberSaleItem(provider.restaurantMenu.items[i * (productCount / cartLineCount)]);
    return provider;
}

void addMemberSaleItem(benchmark::State& state)
{
    DataProvider& provider = loadedProvider();
    // The last product is not among the starting cart's lines (the highest index used is 1900).
    // Later iterations act on whatever the earlier ones left.
    const RestaurantMenuItem product = provider.restaurantMenu.items[productCount - 1];
    for (auto _ : state)
        provider.addMemberSaleItem(product);
}

void removeMemberSaleItem(benchmark::State& state)
{
    DataProvider& provider = loadedProvider();
    // Item 0 is among the starting lines, so the first removal finds a line to act on.
    const RestaurantMenuItem product = provider.restaurantMenu.items[0];
    for (auto _ : state)
        provider.removeMemberSaleItem(product);
}

void removeAllMemberSaleItem(benchmark::State& state)
{
    DataProvider& provider = loadedProvider();
    const RestaurantMenuItem product = provider.restaurantMenu.items[productCount - 1];
    for (auto _ : state)
        provider.removeAllMemberSaleItem(product);
}

void changeToTake(benchmark::State& state)
{
    DataProvider& provider = loadedProvider();
    const QString id = provider.restaurantMenu.items[productCount - 1].id;
    for (auto _ : state)
        provider.changeToTake(id);
}

void getPackagePrice(benchmark::State& state)
{
    DataProvider& provider = loadedProvider();
    const QString id = provider.restaurantMenu.packages.last().id;
    for (auto _ : state)
        benchmark::DoNotOptimize(provider.getPackagePrice(id));
}

void addBonusItem(benchmark::State& state)
{
    DataProvider& provider = loadedProvider();
    const MemberSaleItem line = provider.restaurantMenu.items[0].toSaleItemOf(1);
    for (auto _ : state)
        provider.addBonusItem(line);
}

// These run without repetitions, so BoundReporter keeps each one's single run.
BENCHMARK(addMemberSaleItem)->Unit(benchmark::kMicrosecond);
BENCHMARK(removeMemberSaleItem)->Unit(benchmark::kMicrosecond);
BENCHMARK(removeAllMemberSaleItem)->Unit(benchmark::kMicrosecond);
BENCHMARK(changeToTake)->Unit(benchmark::kMicrosecond);
BENCHMARK(getPackagePrice)->Unit(benchmark::kMicrosecond);
BENCHMARK(addBonusItem)->Unit(benchmark::kMicrosecond);

// The 2000 products in one group, as the backend sends them and as the page reads them.
const QByteArray& oneGroupReply()
{
    // A single group puts all 2000 products into one grid on the page.
    static const QByteArray bytes = DemoMenu::reply({.products = productCount, .groups = 1});
    return bytes;
}

const RestaurantMenu& oneGroupMenu()
{
    // The menu is parsed and converted once; each menuPage call copies it into the provider.
    static const RestaurantMenu menu = *MyResult::fromJson(*JsonText::parse(oneGroupReply()))->dataToRestaurantMenu();
    return menu;
}

// Lays the page out and draws it into an image of its size.
void drawFrame(QWidget& page)
{
    // Flushing posted events first lets queued work such as layout requests reach the page before
    // the layout is activated. Rendering into an image draws the frame without any platform
    // window.
    QCoreApplication::sendPostedEvents();
    page.layout()->activate();
    QImage image(page.size(), QImage::Format_ARGB32_Premultiplied);
    page.render(&image);
}

std::unique_ptr<QWidget> menuPage()
{
    DataProvider& provider = DataProvider::instance();
    provider.restaurantMenu = oneGroupMenu();
    // The page gets its screen size before changed is emitted by hand, and the emission hands it
    // the menu set above.
    auto page = std::make_unique<RestaurantMenuWidget>(Branch(), QStringLiteral("Ресторан меню"));
    page->resize(screen);
    Q_EMIT provider.changed();
    return page;
}

std::unique_ptr<QWidget> labelGrid()
{
    auto page = std::make_unique<QWidget>();
    auto* area = new QScrollArea;
    auto* grid = new QWidget;
    auto* cells = new QGridLayout(grid);
    RestaurantMenu menu = oneGroupMenu();
    // The grid takes its column count from the menu, so its cells line up like the page's items.
    // With 5 columns, item 12 goes to row 2, column 2.
    const int columns = menu.itemCrossAxisCount(screen.width());
    for (qsizetype i = 0; i < menu.items.size(); ++i)
        cells->addWidget(new QLabel(menu.items[i].name), int(i / columns), int(i % columns));
    area->setWidget(grid);
    area->setWidgetResizable(true);
    (new QVBoxLayout(page.get()))->addWidget(area);
    page->resize(screen);
    return page;
}

qint64 firstFrame(const std::function<std::unique_ptr<QWidget>()>& make)
{
    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<QWidget> page = make();
    drawFrame(*page);
    const qint64 elapsed = clock.nsecsElapsed();
    page.reset();
    // Flushing deferred deletions removes whatever the teardown queued, so one round's cleanup
    // does not land in the next round's time.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return elapsed;
}

// Medians of the menu page and the label grid, built in turns.
std::pair<double, double> firstFrames()
{
    std::vector<qint64> menu, labels;
    // The two kinds alternate, so both meet the same load.
    for (int round = 0; round < frameRounds; ++round) {
        menu.push_back(firstFrame(menuPage));
        labels.push_back(firstFrame(labelGrid));
    }
    const auto median = [](std::vector<qint64>& times) {
        std::nth_element(times.begin(), times.begin() + frameRounds / 2, times.end());
        return double(times[frameRounds / 2]);
    };
    return {median(menu), median(labels)};
}

struct Steps
{
    int count = 0;
    double longestMs = 0;
    double medianMs = 0;
    double plainMs = 0;
    double parseMs = 0;
};

// The wheel steps with their repaint, scrolling the item area through, each
// followed by a plain frame of the page where the step left it and the bare
// parse of the menu's reply.
Steps scrollSteps()
{
    std::unique_ptr<QWidget> page = menuPage();
    drawFrame(*page);
    // This cast relies on menuPage always building a RestaurantMenuWidget.
    QScrollArea* area = static_cast<RestaurantMenuWidget*>(page.get())->refreshFrame()->scrollArea();
    QScrollBar* bar = area->verticalScrollBar();
    QWidget* viewport = area->viewport();
    const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
    InTurns steps({ [&](int) {
                       // An angle delta of -120 is one notch down on a standard wheel, sent at the
                       // centre of the viewport.
                       QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                           Qt::NoScrollPhase, false);
                       QCoreApplication::sendEvent(viewport, &wheel);
                       drawFrame(*page);
                   },
        [&](int) { drawFrame(*page); }, [](int) { InTurns::bareParse(oneGroupReply()); } });
    // Rounds go on until the scroll bar reaches its maximum. If the page cannot scroll, no round
    // runs and the function returns an all-zero Steps.
    while (bar->value() < bar->maximum())
        steps.round();
    if (steps.roundsTaken() == 0)
        return {};
    return { steps.roundsTaken(), steps.longestMs(0), steps.medianMs(0), steps.medianMs(1), steps.medianMs(2) };
}

// Keeps the console output and remembers each benchmark's time per
// iteration: the "min" of its repetitions, or its only run.
class BoundReporter : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, double> nanoseconds;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            // With repetitions, only the "min" aggregate is kept and the rows for each repetition
            // are skipped. Without repetitions, the single run is the only row.
            const bool single = run.repetitions <= 1;
            if (single || run.aggregate_name == "min")
                nanoseconds[run.run_name.function_name] = run.GetAdjustedRealTime() * unitNanoseconds(run.time_unit);
        }
        ConsoleReporter::ReportRuns(runs);
    }

private:
    static double unitNanoseconds(benchmark::TimeUnit unit)
    {
        switch (unit) {
        case benchmark::kSecond: return 1e9;
        case benchmark::kMillisecond: return 1e6;
        case benchmark::kMicrosecond: return 1e3;
        // Nanoseconds need no scaling and fall through to the factor 1.
        case benchmark::kNanosecond: break;
        }
        return 1;
    }
};

}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "qt.qpa.*=false");
    QApplication app(argc, argv);
    if (std::optional<TranslationTables> tables = QCoro::waitFor(initializeI18n()))
        Lang::instance().setTables(std::move(*tables));
    BoundReporter reporter;
    runInterleaved(argc, argv, reporter);

    bool within = true;
    const auto& ns = reporter.nanoseconds;
    for (const char* operation : { "addMemberSaleItem", "removeMemberSaleItem", "removeAllMemberSaleItem", "changeToTake", "getPackagePrice", "addBonusItem" }) {
        // A benchmark left out by a filter is skipped and neither printed nor bounded.
        if (!ns.count(operation))
            continue;
        // For example, 12500 ns prints as 12.50 us, which is under the bound.
        const double micros = ns.at(operation) / 1000;
        std::printf("%s: %.2f us (bound 50)\n", operation, micros);
        within = within && micros < 50;
    }
    // The order type and a fresh sale are reset here, after the cart benchmarks, so the page
    // measurements do not start from their cart.
    Utils::orderType = OrderType::restaurant;
    DataProvider::instance().initSale();
    const auto [menuNs, labelsNs] = firstFrames();
    // For example, 30 ms for the menu page against 20 ms for the label grid gives 1.50, within the
    // bound of 2.
    const double ratio = menuNs / labelsNs;
    std::printf("first frame of %d products: menu page %.1f ms, label grid %.1f ms, ratio %.2f (bound %.1f)\n", productCount,
        menuNs / 1e6, labelsNs / 1e6, ratio, frameBound);
    const Steps steps = scrollSteps();
    const double stepRatio = steps.medianMs / steps.plainMs;
    const double stepParseRatio = steps.medianMs / steps.parseMs;
    std::printf("scrolling through in %d wheel steps: longest step %.2f ms, median %.2f ms (the %.0f ms frame); plain frame %.2f ms; "
                "median step against it %.2f (bound %.1f); bare parse %.2f ms, median step against it %.3f (bound %.2f)\n",
        steps.count, steps.longestMs, steps.medianMs, frameMs, steps.plainMs, stepRatio, stepBound, steps.parseMs, stepParseRatio,
        stepParseBound);
    // The run passes only if every cart operation, the first frame and both step ratios stay
    // within their bounds.
    within = within && ratio <= frameBound && stepRatio <= stepBound && stepParseRatio <= stepParseBound;
    return within ? 0 : 1;
}
