// Reading a large menu reply (parse and records) against the bare JSON parse
// of the same bytes: the records may add a fifth to the parse.
#include "benchRun.h"
#include "core/jsonText.h"
#include "core/myResult.h"
#include "fakes/demoMenu.h"
#include "models/restaurantMenu.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

namespace {

// readMenu reports an error unless the read menu has exactly this many items, so it must match
// what DemoMenu::reply({}) builds.
constexpr int productCount = 2000;
constexpr double bound = 1.2;

// Built on the first call and kept, outside any timed loop, so both benchmarks and the printout
// use the same bytes.
const QByteArray& replyBytes()
{
    static const QByteArray bytes = DemoMenu::reply({});
    return bytes;
}

void bareParse(benchmark::State& state)
{
    const QByteArray& bytes = replyBytes();
    // The baseline is the JSON parse alone; DoNotOptimize keeps its result from being dropped.
    for (auto _ : state)
        benchmark::DoNotOptimize(Json::parse(bytes.begin(), bytes.end()));
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}

void readMenu(benchmark::State& state)
{
    const QByteArray& bytes = replyBytes();
    for (auto _ : state) {
        // The full read path: parse the text, read the envelope, then convert its data into
        // records.
        std::optional<MyResult> result = MyResult::fromJson(std::move(*JsonText::parse(bytes)));
        std::optional<RestaurantMenu> menu = result->dataToRestaurantMenu();
        if (!menu || menu->items.size() != productCount)
            state.SkipWithError("menu not read");
        benchmark::DoNotOptimize(menu);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}

BENCHMARK(bareParse)->Unit(benchmark::kMillisecond)->Repetitions(15)->ComputeStatistics("min", fastest);
BENCHMARK(readMenu)->Unit(benchmark::kMillisecond)->Repetitions(15)->ComputeStatistics("min", fastest);

}

int main(int argc, char** argv)
{
    MinReporter reporter(MinReporter::Clock::cpu);
    runInterleaved(argc, argv, reporter);
    const auto& ms = reporter.milliseconds;
    // Exits with 1 if either figure is missing, before ms.at could throw.
    if (!ms.count("bareParse") || !ms.count("readMenu"))
        return 1;
    const double ratio = ms.at("readMenu") / ms.at("bareParse");
    std::printf("menu read %.2f ms, bare parse %.2f ms of CPU: %.2fx (bound %.2f), reply %lld bytes, %d products\n", ms.at("readMenu"),
        ms.at("bareParse"), ratio, bound, static_cast<long long>(replyBytes().size()), productCount);
    return ratio <= bound ? 0 : 1;
}
