#pragma once

#include <benchmark/benchmark.h>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

// Load on the machine only slows runs down, so the fastest repetition of
// each side is compared.
inline double fastest(const std::vector<double>& times)
{
    return *std::min_element(times.begin(), times.end());
}

// Runs the registered benchmarks with their repetitions interleaved, so that
// the sides compared meet the same load.
inline void runInterleaved(int argc, char** argv, benchmark::BenchmarkReporter& reporter)
{
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}

// Keeps the console output and remembers the fastest repetition of each, in
// CPU time (on a shared machine the wall time mostly measures the others) or
// in wall time where the waiting is the measure.
class MinReporter : public benchmark::ConsoleReporter
{
public:
    enum class Clock { cpu, wall };

    explicit MinReporter(Clock clock)
        : m_clock(clock)
    {
    }

    std::map<std::string, double> milliseconds;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.aggregate_name == "min")
                milliseconds[run.run_name.function_name] = m_clock == Clock::cpu ? run.GetAdjustedCPUTime() : run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

private:
    Clock m_clock;
};
