// Reading a large menu reply against the bare JSON parse of the same bytes,
// and the cart operations on a large menu.
#include "benchRun.h"
#include "core/appValues.h"
#include "core/jsonText.h"
#include "core/myResult.h"
#include "providers/dataProvider.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdio>
#include <vector>
#include <map>
#include <string>

namespace {

constexpr int productCount = 2000;
constexpr int groupCount = 40;
constexpr int packageCount = 4;
constexpr int cartLineCount = 20;

// An 8-character id.
std::string hexId(const char* prefix, int n)
{
    char text[16];
    std::snprintf(text, sizeof text, "%s%0*x", prefix, int(8 - std::char_traits<char>::length(prefix)), n);
    return text;
}

std::string numbered(const char* prefix, int n)
{
    char text[64];
    std::snprintf(text, sizeof text, "%s%d", prefix, n);
    return text;
}

// A restaurant-menu reply as the backend sends it.
QByteArray menuReply()
{
    Json groups = Json::array();
    for (int g = 0; g < groupCount; ++g)
        groups.push_back({ { "id", hexId("g", g) }, { "code", numbered("G", g) }, { "name", numbered("Бүлэг ", g) },
            { "iconName", "burger" }, { "order", g } });
    Json products = Json::array();
    for (int p = 0; p < productCount; ++p)
        products.push_back({ { "id", hexId("p", p) }, { "code", numbered("P", p) }, { "name", numbered("Хоол ", p) },
            { "categoryId", hexId("g", p % groupCount) }, { "price", 10000.0 + p }, { "imageUrl", numbered("/i/p.png?", p) },
            { "isActive", true }, { "packageId", hexId("k", p % packageCount) }, { "packageQty", 1 },
            { "packageInQty", 2 }, { "discountPercent", 10.0 }, { "discountedPrice", 9000.0 + p } });
    Json packages = Json::array();
    for (int k = 0; k < packageCount; ++k)
        packages.push_back({ { "id", hexId("k", k) }, { "code", numbered("K", k) }, { "name", "Хайрцаг" }, { "price", 500.0 } });
    Json data = { { "groups", groups }, { "products", products }, { "packages", packages } };
    Json reply = { { "status", true }, { "message", "" }, { "data", data } };
    return JsonText::dump(reply);
}

const QByteArray& replyBytes()
{
    static const QByteArray bytes = menuReply();
    return bytes;
}

void bareParse(benchmark::State& state)
{
    const QByteArray& bytes = replyBytes();
    for (auto _ : state)
        benchmark::DoNotOptimize(Json::parse(bytes.begin(), bytes.end()));
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}

void readMenu(benchmark::State& state)
{
    const QByteArray& bytes = replyBytes();
    for (auto _ : state) {
        std::optional<MyResult> result = MyResult::fromJson(std::move(*JsonText::parse(bytes)));
        std::optional<RestaurantMenu> menu = result->dataToRestaurantMenu();
        if (!menu || menu->items.size() != productCount)
            state.SkipWithError("menu not read");
        benchmark::DoNotOptimize(menu);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}

// A 2000-product pick-up menu, every product packaged, with a cart of 20 lines.
DataProvider& loadedProvider()
{
    DataProvider& provider = DataProvider::instance();
    Utils::orderType = OrderType::pickup;
    provider.restaurantMenu = *MyResult::fromJson(*JsonText::parse(replyBytes()))->dataToRestaurantMenu();
    provider.initSale();
    for (int i = 0; i < cartLineCount; ++i)
        provider.addMemberSaleItem(provider.restaurantMenu.items[i * (productCount / cartLineCount)]);
    return provider;
}

void addMemberSaleItem(benchmark::State& state)
{
    DataProvider& provider = loadedProvider();
    const RestaurantMenuItem product = provider.restaurantMenu.items[productCount - 1];
    for (auto _ : state)
        provider.addMemberSaleItem(product);
}

void removeMemberSaleItem(benchmark::State& state)
{
    DataProvider& provider = loadedProvider();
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

BENCHMARK(bareParse)->Unit(benchmark::kMillisecond)->Repetitions(9)->ComputeStatistics("min", fastest);
BENCHMARK(readMenu)->Unit(benchmark::kMillisecond)->Repetitions(9)->ComputeStatistics("min", fastest);
BENCHMARK(addMemberSaleItem)->Unit(benchmark::kMicrosecond);
BENCHMARK(removeMemberSaleItem)->Unit(benchmark::kMicrosecond);
BENCHMARK(removeAllMemberSaleItem)->Unit(benchmark::kMicrosecond);
BENCHMARK(changeToTake)->Unit(benchmark::kMicrosecond);
BENCHMARK(getPackagePrice)->Unit(benchmark::kMicrosecond);
BENCHMARK(addBonusItem)->Unit(benchmark::kMicrosecond);

// Keeps the console output and remembers each benchmark's time per
// iteration: the "min" of its repetitions, or its only run.
class BoundReporter : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, double> nanoseconds;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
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
        case benchmark::kNanosecond: break;
        }
        return 1;
    }
};

}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    BoundReporter reporter;
    runInterleaved(argc, argv, reporter);

    bool within = true;
    const auto& ns = reporter.nanoseconds;
    if (ns.count("bareParse") && ns.count("readMenu")) {
        const double ratio = ns.at("readMenu") / ns.at("bareParse");
        std::printf("menu read / bare parse: %.2f (bound 1.50), reply %lld bytes\n", ratio, static_cast<long long>(replyBytes().size()));
        within = ratio <= 1.5;
    }
    for (const char* operation : { "addMemberSaleItem", "removeMemberSaleItem", "removeAllMemberSaleItem", "changeToTake", "getPackagePrice", "addBonusItem" }) {
        if (!ns.count(operation))
            continue;
        const double micros = ns.at(operation) / 1000;
        std::printf("%s: %.2f us (bound 50)\n", operation, micros);
        within = within && micros < 50;
    }
    return within ? 0 : 1;
}
