#pragma once

#include <benchmark/benchmark.h>
#include <algorithm>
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
