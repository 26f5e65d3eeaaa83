// SPDX-License-Identifier: MIT
// A console reporter that also keeps, per benchmark, the median of its repetitions (or
// its single run), so that a benchmark's main can print ratios after the table.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

class MedianReporter : public benchmark::ConsoleReporter {
public:
    // Plain text: the output also goes into files.
    MedianReporter() : ConsoleReporter(OO_Tabular) {}

    struct Figures {
        double realTimeNs = 0;      // per iteration
        double itemsPerSecond = 0;  // 0 when the benchmark counts no items
        double bytesPerSecond = 0;  // 0 when the benchmark counts no bytes
    };

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.error_occurred)
                continue;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            if (!median && !single)
                continue;
            Figures f;
            f.realTimeNs = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
            const auto items = run.counters.find("items_per_second");
            if (items != run.counters.end())
                f.itemsPerSecond = items->second.value;
            const auto bytes = run.counters.find("bytes_per_second");
            if (bytes != run.counters.end())
                f.bytesPerSecond = bytes->second.value;
            const std::string &args = run.run_name.args;
            figures[run.run_name.function_name + (args.empty() ? "" : "/" + args)] = f;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The figures of a benchmark by its full name ("BM_X" or "BM_X/arg:1"), or null.
    const Figures *Find(const std::string &name) const
    {
        const auto it = figures.find(name);
        return it == figures.end() ? nullptr : &it->second;
    }

    std::map<std::string, Figures> figures;
};

// Benchmarks of different kinds share the machine's noise fairly when their repetitions
// run interleaved: adds Google Benchmark's random interleaving unless the command line
// already chose.
inline std::vector<char *> WithInterleaving(int argc, char **argv)
{
    static char flag[] = "--benchmark_enable_random_interleaving=true";
    std::vector<char *> args(argv, argv + argc);
    bool chosen = false;
    for (const char *arg : args)
        chosen = chosen || std::string(arg).rfind("--benchmark_enable_random_interleaving", 0) == 0;
    if (!chosen)
        args.push_back(flag);
    args.push_back(nullptr);
    return args;
}

}  // namespace bench
