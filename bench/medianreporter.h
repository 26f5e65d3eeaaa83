// SPDX-License-Identifier: MIT
// A console reporter that also keeps, per benchmark, every run it saw and the median of
// them (or of its repetitions), so that a benchmark's main can print figures and ratios
// after the table as median (lowest-highest) over rounds. RunInRounds runs benchmarks in
// explicit rounds, each round measuring every side back to back, so that a ratio can be
// taken within each round.
#pragma once

#include "loadaverage.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace bench {

// The median of some values and their range.
struct Spread {
    double median = 0;
    double low = 0;
    double high = 0;
    std::size_t count = 0;  // values behind it; 0 when there were none
};

inline Spread SpreadOf(std::vector<double> values)
{
    if (values.empty())
        return {};
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {median, values.front(), values.back(), n};
}

// The same spread in another unit.
inline Spread Scaled(Spread spread, double factor)
{
    spread.median *= factor;
    spread.low *= factor;
    spread.high *= factor;
    return spread;
}

// "0.42 (0.40-0.44)", each number printed with `number` (a printf format for one double).
inline std::string Text(const Spread &spread, const char *number = "%.2f")
{
    if (spread.count == 0)
        return "n/a";
    char median[32], low[32], high[32];
    std::snprintf(median, sizeof median, number, spread.median);
    std::snprintf(low, sizeof low, number, spread.low);
    std::snprintf(high, sizeof high, number, spread.high);
    return std::string(median) + " (" + low + "-" + high + ")";
}

// "load average at the start: 1.51 3.39 4.86"; `when` says at which point.
inline void PrintLoadAverage(const char *when)
{
    std::printf("load average %s: %s\n", when, LoadAverage().c_str());
    std::fflush(stdout);
}

class MedianReporter : public benchmark::ConsoleReporter {
public:
    // Plain text: the output also goes into files.
    MedianReporter() : ConsoleReporter(OO_Tabular) {}

    struct Figures {
        double realTimeNs = 0;      // per iteration
        double itemsPerSecond = 0;  // 0 when the benchmark counts no items
        double bytesPerSecond = 0;  // 0 when the benchmark counts no bytes
    };

    // Several calls of RunSpecifiedBenchmarks share one context line and one table.
    bool ReportContext(const Context &context) override
    {
        name_field_width_ = std::max({name_field_width_, context.name_field_width, nameWidth_});
        if (!contextShown_)
            PrintBasicContext(&GetErrorStream(), context);
        contextShown_ = true;
        return true;
    }

    void ReportRuns(const std::vector<Run> &reports) override
    {
        for (const Run &run : reports) {
            const std::string &args = run.run_name.args;
            const std::string name = run.run_name.function_name + (args.empty() ? "" : "/" + args);
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Iteration) {
                // A failed run keeps its place, so that the n-th runs of two benchmarks
                // stay in the same round, but gives no figure.
                runs[name].push_back(run.error_occurred ? Figures{-1, -1, -1} : FiguresOf(run));
                if (run.repetitions <= 1 && !run.error_occurred)
                    figures[name] = MedianOf(runs[name]);
            } else if (median && !run.error_occurred) {
                figures[name] = FiguresOf(run);
            }
        }
        ConsoleReporter::ReportRuns(reports);
    }

    // The figures of a benchmark by its full name ("BM_X" or "BM_X/arg:1"), or null: the
    // median of its repetitions or of the rounds it ran in.
    const Figures *Find(const std::string &name) const
    {
        const auto it = figures.find(name);
        return it == figures.end() ? nullptr : &it->second;
    }

    // One figure of a benchmark over every run seen (its rounds or its repetitions, when
    // they were reported one by one): median and range.
    Spread Of(const std::string &name, double Figures::*field) const
    {
        std::vector<double> values;
        if (const auto it = runs.find(name); it != runs.end())
            for (const Figures &f : it->second)
                if (!Failed(f))
                    values.push_back(f.*field);
        return SpreadOf(values);
    }

    // a / b of one figure, taken run by run (round by round with RunInRounds): the n-th
    // run of `a` against the n-th run of `b`.
    Spread RatioOf(const std::string &a, const std::string &b, double Figures::*field) const
    {
        return Combined(a, b, [field](const Figures &x, const Figures &y) {
            return y.*field > 0 ? x.*field / y.*field : -1;
        });
    }

    // Any figure made of the n-th runs of `a` and of `b`, round by round; the rounds where
    // either failed or `combine` returns a negative value are left out.
    template <class Combine>
    Spread Combined(const std::string &a, const std::string &b, Combine combine) const
    {
        const auto x = runs.find(a), y = runs.find(b);
        std::vector<double> values;
        if (x != runs.end() && y != runs.end())
            for (std::size_t i = 0; i < x->second.size() && i < y->second.size(); ++i) {
                if (Failed(x->second[i]) || Failed(y->second[i]))
                    continue;
                const double v = combine(x->second[i], y->second[i]);
                if (v >= 0)
                    values.push_back(v);
            }
        return SpreadOf(values);
    }

    // Widens the name column for a table that several runs of the library share.
    void ReserveNameWidth(std::size_t width) { nameWidth_ = std::max(nameWidth_, width); }

    std::map<std::string, Figures> figures;
    std::map<std::string, std::vector<Figures>> runs;  // every single run, in the order run

private:
    static bool Failed(const Figures &f) { return f.realTimeNs < 0; }

    static Figures FiguresOf(const Run &run)
    {
        Figures f;
        f.realTimeNs =
            run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
        const auto items = run.counters.find("items_per_second");
        if (items != run.counters.end())
            f.itemsPerSecond = items->second.value;
        const auto bytes = run.counters.find("bytes_per_second");
        if (bytes != run.counters.end())
            f.bytesPerSecond = bytes->second.value;
        return f;
    }

    static Figures MedianOf(const std::vector<Figures> &all)
    {
        const auto median = [&](double Figures::*field) {
            std::vector<double> values;
            for (const Figures &f : all)
                if (!Failed(f))
                    values.push_back(f.*field);
            return SpreadOf(values).median;
        };
        return {median(&Figures::realTimeNs), median(&Figures::itemsPerSecond),
                median(&Figures::bytesPerSecond)};
    }

    bool contextShown_ = false;
    std::size_t nameWidth_ = 0;
};

// Benchmarks of different kinds share the machine's noise fairly when their repetitions
// run interleaved: adds Google Benchmark's random interleaving unless the command line
// already chose. (It shuffles all repetitions at once; RunInRounds keeps rounds whole.)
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

// Takes "--rounds=N" off the command line (1 to 50; `fallback` when absent).
inline int TakeRoundsOption(int &argc, char **argv, int fallback = 5)
{
    int rounds = fallback;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--rounds=", 9) == 0)
            rounds = std::clamp(std::atoi(argv[i] + 9), 1, 50);
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    argv[argc] = nullptr;
    return rounds;
}

// Runs each named benchmark ("BM_X" or "BM_X/arg:1") once per round, all of them in
// every round, starting one further along the list in each round, so that a round
// measures every side back to back and each takes every place in turn.
inline void RunInRounds(MedianReporter &reporter, const std::vector<std::string> &names, int rounds)
{
    std::size_t width = 0;
    for (const std::string &name : names)
        width = std::max(width, name.size());
    // Room for what Google Benchmark adds to a name, up to "/iterations:1/manual_time".
    reporter.ReserveNameWidth(width + 26);
    for (int round = 0; round < rounds; ++round)
        for (std::size_t i = 0; i < names.size(); ++i) {
            std::string pattern = "^";
            for (const char c : names[(i + std::size_t(round)) % names.size()]) {
                if (std::strchr(".[]()*+?^$|\\{}", c))
                    pattern += '\\';
                pattern += c;
            }
            benchmark::RunSpecifiedBenchmarks(&reporter, pattern + "(/|$)");
        }
}

}  // namespace bench
