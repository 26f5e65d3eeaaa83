// SPDX-License-Identifier: MIT
// Reading survey files of 1,000,000 and 10,000,000 lines in two shapes, beside
// pandas.read_csv on the same files, in interleaved rounds: each round reads every file
// once with the reader and once with pandas. Prints per file the median MB/s and the
// spread (min-max) of each, their ratio, and the store's memory per sample. The last line
// is the ratio on the 1,000,000-line file of the shape a scan writes.
//
//   csv_bench [--rounds N] [--pandas-rounds N] [--pandas-rounds-large N] [--large-lines N]
//
// Shapes: "scan" is what a session writes (values with one decimal, channels swept
// 1..251, CR LF); "full" has every value at full precision (17 significant digits), so
// that reading the numbers dominates.
#include "loadaverage.h"

#include "core/surveycsv.h"
#include "core/surveycsvreader.h"
#include "core/surveycsvwriter.h"

#include "testsupport/childprocess.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <malloc.h>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

struct BenchFile {
    std::string name;  // "scan 1M"
    std::filesystem::path path;
    int lines = 0;
    int pandasRounds = 0;
    int64_t bytes = 0;
    std::vector<double> readerRates;  // MB/s per round
    std::vector<double> pandasRates;
    double bytesPerSample = 0;
};

// One sample line as a session would take it: channels swept 1..251, a second apart.
cRssi SweptSample(int i, std::mt19937 &random, std::normal_distribution<double> &level)
{
    RssiValues values;
    for (double &value : values)
        value = level(random);
    return cRssi(uint8_t(i / 251), 1328034917 + i, 1 + i % 251, values);
}

// Writes the file in blocks, never the whole text at once.
bool WriteSurveyFile(const std::filesystem::path &path, int lines, bool fullPrecision)
{
    std::FILE *file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    SurveyStore head;
    head.ResetSurvey();
    head.AddParam("IpAddress", "127.0.0.1");
    head.AddParam("IMEI", "353456789012345");
    SurveyCsvWriter writer;
    std::string text;
    writer.AppendHead(text, head.GetParams());
    std::mt19937 random(1426);
    std::normal_distribution<double> level(-95.0, 4.0);
    bool ok = true;
    for (int i = 0; i < lines && ok; ++i) {
        const cRssi sample = SweptSample(i, random, level);
        if (!fullPrecision) {
            writer.AppendSample(text, sample);
        } else {
            char line[512];
            const int seconds = i % 86400;
            int n = std::snprintf(line, sizeof line, "%02d:%02d:%02d,%d,%d,0", seconds / 3600, seconds / 60 % 60,
                                  seconds % 60, sample.scan, sample.channel);
            for (double value : sample.rssi)
                n += std::snprintf(line + n, sizeof line - std::size_t(n), ",%.17g", value);
            text.append(line, std::size_t(n));
            text += kCsvLineEnd;
        }
        if (text.size() > (1u << 20) || i + 1 == lines) {
            ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
            text.clear();
        }
    }
    return std::fclose(file) == 0 && ok;
}

// Seconds of one read of the file into a fresh store; negative on failure. The store's
// heap use per sample goes into `bytesPerSample`.
double ReadOnce(const BenchFile &file, double &bytesPerSample)
{
    const std::size_t heapBefore = mallinfo2().uordblks;
    double seconds = -1.0;
    {
        SurveyStore store;
        std::FILE *in = std::fopen(file.path.c_str(), "rb");
        if (!in)
            return -1.0;
        std::string error;
        const auto start = std::chrono::steady_clock::now();
        const bool ok = ParseCsv(in, store, error);
        const auto end = std::chrono::steady_clock::now();
        std::fclose(in);
        if (!ok) {
            std::fprintf(stderr, "csv_bench: %s: %s\n", file.name.c_str(), error.c_str());
            return -1.0;
        }
        const std::size_t samples = store.GetSamples().size();
        bytesPerSample = double(mallinfo2().uordblks - heapBefore) / double(samples);
        seconds = std::chrono::duration<double>(end - start).count();
    }
    return seconds;
}

// pandas.read_csv's MB/s on the file, or 0 when it did not run.
double PandasRate(const BenchFile &file)
{
    const testsupport::ProgramRun run = testsupport::RunProgram(
        CSV_BENCH_PYTHON, {CSV_BENCH_PYTHON_HELPER, file.path.string()}, std::chrono::minutes(5));
    std::istringstream out(run.out);
    std::string name;
    double rate = 0.0;
    if (out >> name >> rate && name == "pandas")
        return rate;
    return 0.0;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Spread {
    double median = 0, min = 0, max = 0;
};

Spread SpreadOf(const std::vector<double> &values)
{
    if (values.empty())
        return {};
    const auto [min, max] = std::minmax_element(values.begin(), values.end());
    return {Median(values), *min, *max};
}

// The reader's rate over pandas' in each round that has both (pandas' rounds may be fewer
// on the large files: they are paired with the reader's of the same round).
std::vector<double> Ratios(const BenchFile &file)
{
    std::vector<double> ratios;
    for (std::size_t i = 0; i < file.pandasRates.size() && i < file.readerRates.size(); ++i) {
        if (file.pandasRates[i] > 0)
            ratios.push_back(file.readerRates[i] / file.pandasRates[i]);
    }
    return ratios;
}

int IntArgument(int argc, char **argv, const char *name, int fallback)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], name) == 0)
            return std::max(0, std::atoi(argv[i + 1]));
    }
    return fallback;
}

} // namespace

int main(int argc, char **argv)
{
    const int rounds = std::max(1, IntArgument(argc, argv, "--rounds", 5));
    const int pandasRounds = IntArgument(argc, argv, "--pandas-rounds", rounds);
    const int largePandasRounds = IntArgument(argc, argv, "--pandas-rounds-large", std::min(pandasRounds, 3));
    const int largeLines = IntArgument(argc, argv, "--large-lines", 10'000'000);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("csv_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);

    std::vector<BenchFile> files;
    for (const bool full : {false, true}) {
        for (const int lines : {1'000'000, largeLines}) {
            BenchFile file;
            file.name = std::string(full ? "full " : "scan ") + std::to_string(lines / 1'000'000) + "M";
            file.path = folder / (std::string(full ? "full_" : "scan_") + std::to_string(lines) + ".csv");
            file.lines = lines;
            file.pandasRounds = lines > 1'000'000 ? largePandasRounds : pandasRounds;
            files.push_back(file);
        }
    }
    const std::filesystem::space_info space = std::filesystem::space(folder);
    if (space.available < uint64_t(largeLines) * 2 * 200 + (1ull << 30)) {
        std::fprintf(stderr, "csv_bench: not enough free space in %s\n", folder.c_str());
        return 1;
    }
    for (BenchFile &file : files) {
        if (!WriteSurveyFile(file.path, file.lines, file.name.starts_with("full"))) {
            std::fprintf(stderr, "csv_bench: cannot write %s\n", file.path.c_str());
            std::filesystem::remove_all(folder);
            return 1;
        }
        file.bytes = int64_t(std::filesystem::file_size(file.path));
    }

    std::printf("load average at the start: %s\n", bench::LoadAverage().c_str());
    std::printf("rounds: %d, of them with pandas: %d (on the larger files: %d)\n", rounds, pandasRounds,
                largePandasRounds);
    for (int round = 0; round < rounds; ++round) {
        for (BenchFile &file : files) {
            const double seconds = ReadOnce(file, file.bytesPerSample);
            if (seconds > 0)
                file.readerRates.push_back(double(file.bytes) / 1e6 / seconds);
            if (round < file.pandasRounds)
                file.pandasRates.push_back(PandasRate(file));
        }
        std::fflush(stdout);
    }

    std::printf("\n%-10s %8s  %-24s %-24s %-20s %s\n", "file", "MB", "reader MB/s (min-max)", "pandas MB/s (min-max)",
                "ratio (min-max)", "bytes/sample");
    for (const BenchFile &file : files) {
        const Spread reader = SpreadOf(file.readerRates);
        const Spread pandas = SpreadOf(file.pandasRates);
        const Spread ratio = SpreadOf(Ratios(file));
        std::printf("%-10s %8.1f  %6.1f (%6.1f-%6.1f)    %6.1f (%6.1f-%6.1f)    %5.2f (%5.2f-%5.2f)   %5.1f\n",
                    file.name.c_str(), double(file.bytes) / 1e6, reader.median, reader.min, reader.max,
                    pandas.median, pandas.min, pandas.max, ratio.median, ratio.min, ratio.max,
                    file.bytesPerSample);
    }
    std::filesystem::remove_all(folder);

    const BenchFile &headline = files.front();
    const Spread ratio = SpreadOf(Ratios(headline));
    std::printf("reader / pandas.read_csv (1M rows, scan shape): %.2f (%.2f-%.2f); memory %.0f bytes/sample "
                "(aims 6.00, 60)\n",
                ratio.median, ratio.min, ratio.max, headline.bytesPerSample);
    return 0;
}
