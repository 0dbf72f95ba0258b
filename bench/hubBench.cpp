// The kitchen hub's pushes: from the text frame as the WebSocket gives it to
// the orders replaced and listeners told, against the bare JSON parse of the
// same decoded arrays.
#include "benchRun.h"
#include "core/hubFrameReader.h"
#include "core/jsonText.h"
#include "providers/chefHub.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// Each benchmark iteration replays all 1000 frames, so one reported time covers the whole batch
// and the ratio in main compares batch with batch.
constexpr int frameCount = 1000;
constexpr int rowCount = 50;
const char* const dishes[] = { "Цуйван", "Бууз", "Хуушуур", "Гуляш", "Банштай шөл", "Хонины махтай будаа" };

// 50 kitchen rows of ten orders, numbered after frame.
Json kitchenRows(int frame)
{
    Json rows = Json::array();
    for (int r = 0; r < rowCount; ++r) {
        // The number repeats every ten rows, so each frame carries ten orders of five rows each;
        // for frame 3, r % 10 gives the numbers 1000030 to 1000039. The check in framesToOrders
        // relies on this.
        const std::string no = std::to_string(1000000 + frame * 10 + r % 10);
        rows.push_back({ { "no", no }, { "arrivalTime", "13:05:00" }, { "tableNo", "A" + std::to_string(r % 10) },
            { "orderType", 1 + r % 4 }, { "deviceType", r % 2 }, { "memberId", "5f0c2b1e-8d7a-4c1e-9b3a-" + no },
            { "date", "2026-12-15T12:00:00.123" }, { "name", std::string(dishes[r % 6]) + " №" + std::to_string(r) },
            { "qty", 1.0 + r % 3 }, { "orderStatus", 3 }, { "toTake", r % 3 == 0 },
            { "memberSaleItemId", "7a1d2c3b-0000-4000-8000-" + no + std::to_string(r) },
            { "imageUrl", "https://cdn.kelvaro.mn/menu/" + std::to_string(r) + ".png" } });
    }
    return rows;
}

struct Pushes
{
    std::vector<QByteArray> arrays;
    std::vector<QString> frames;
};

const Pushes& pushes()
{
    // Both sides are built once, on first use, so neither benchmark times the building; the frames
    // carry the very bytes bareParse parses, base64 encoded.
    static const Pushes all = [] {
        Pushes made;
        for (int f = 0; f < frameCount; ++f) {
            made.arrays.push_back(JsonText::dump(kitchenRows(f)));
            // The record has the type, the target that dispatch matches on, and one argument
            // holding the rows in base64.
            Json record = { { "type", 1 }, { "target", "OnOrderChanged" },
                { "arguments", Json::array({ made.arrays.back().toBase64().toStdString() }) } };
            made.frames.push_back(QString::fromUtf8(JsonText::dump(record)) + HubFrameReader::separator);
        }
        return made;
    }();
    return all;
}

void bareParse(benchmark::State& state)
{
    const Pushes& all = pushes();
    // DoNotOptimize keeps each parsed result alive, so the compiler cannot drop a parse whose
    // value is never read.
    for (auto _ : state)
        for (const QByteArray& bytes : all.arrays)
            benchmark::DoNotOptimize(Json::parse(bytes.begin(), bytes.end()));
}

void framesToOrders(benchmark::State& state)
{
    const Pushes& all = pushes();
    ChefHub& chef = ChefHub::instance();
    int changes = 0;
    // Counting the changed signal shows that every frame reached the hub. The connection is
    // dropped after the loop, so that later emissions do not touch this local counter.
    const QMetaObject::Connection counting = QObject::connect(&chef, &ChefHub::changed, [&changes] { ++changes; });
    HubFrameReader reader;
    // Any record that is not OnOrderChanged, or that the reader could not read, is skipped.
    // Returning true after each record does not depend on what the record holds.
    const HubFrameReader::Consumer dispatch = [&chef](std::optional<Json> record) {
        if (record && record->value("target", "") == "OnOrderChanged")
            chef.onOrderChanged((*record)["arguments"]);
        return true;
    };
    for (auto _ : state) {
        changes = 0;
        for (const QString& frame : all.frames)
            reader.feed(frame, dispatch);
        // Each push replaces the orders, so after 1000 frames the hub should hold only the last
        // frame's ten orders, each with five rows. Any other state marks the run as an error, so a
        // path that did nothing is not reported as a time.
        if (changes != frameCount || chef.orders.size() != 10 || chef.orders.first().items.size() != rowCount / 10)
            state.SkipWithError("pushes not applied");
    }
    QObject::disconnect(counting);
}

// The "min" statistic over the seven repetitions is the row that MinReporter keeps.
BENCHMARK(bareParse)->Unit(benchmark::kMillisecond)->Repetitions(7)->ComputeStatistics("min", fastest);
BENCHMARK(framesToOrders)->Unit(benchmark::kMillisecond)->Repetitions(7)->ComputeStatistics("min", fastest);

}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    MinReporter reporter(MinReporter::Clock::wall);
    runInterleaved(argc, argv, reporter);
    const auto& ms = reporter.milliseconds;
    // When a filter leaves out either benchmark, there is no ratio to check, and the run exits as
    // passing.
    if (!ms.count("bareParse") || !ms.count("framesToOrders"))
        return 0;
    // For example, 30 ms for the frames against 12 ms for the bare parse gives 2.50, which is
    // within the bound of 3.
    const double ratio = ms.at("framesToOrders") / ms.at("bareParse");
    std::printf("1000 kitchen pushes of %d rows / bare parse: %.2f (bound 3.00)\n", rowCount, ratio);
    return ratio <= 3.0 ? 0 : 1;
}
