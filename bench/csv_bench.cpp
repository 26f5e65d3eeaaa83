// SPDX-License-Identifier: MIT
// Reading and writing a 1,000,000-line survey file: the reader's and the writer's MB/s
// beside plainly reading the bytes, and beside Python's csv module and pandas.read_csv on
// the same file in the same run, printed as ratios at the end.
#include "core/surveycsvreader.h"
#include "core/surveycsvwriter.h"

#include "medianreporter.h"
#include "testsupport/childprocess.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <sstream>
#include <string>

#include <unistd.h>

namespace {

constexpr int kSampleLines = 1'000'000;

struct BenchFiles {
    std::filesystem::path survey;
    std::filesystem::path written;
    int64_t surveyBytes = 0;
};
BenchFiles files;

// A survey as a session leaves it: channels swept 1..251 scan after scan, one sample a
// second, values around -95 dB.
void FillSurvey(SurveyStore &store)
{
    store.ResetSurvey();
    store.AddParam("IpAddress", "127.0.0.1");
    store.AddParam("CpVersion", "CP 4.2.1");
    store.AddParam("DspVersion", "DSP 7.0");
    store.AddParam("IMEI", "353456789012345");
    std::mt19937 random(1426);
    std::normal_distribution<double> level(-95.0, 4.0);
    for (int i = 0; i < kSampleLines; ++i) {
        RssiValues values;
        for (double &value : values)
            value = level(random);
        store.AddSample(1328034917 + i, uint8_t(i / 251), 1 + i % 251, values, false);
    }
}

bool WriteFile(const std::filesystem::path &path, const std::string &text)
{
    std::FILE *file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && written;
}

void BM_ReadBytes(benchmark::State &state)
{
    std::vector<char> buffer(64 * 1024);
    for (auto _ : state) {
        std::FILE *file = std::fopen(files.survey.c_str(), "rb");
        int64_t lines = 0;
        for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), file)) > 0;) {
            for (const char *p = buffer.data(), *end = p + n; (p = static_cast<const char *>(std::memchr(p, '\n', std::size_t(end - p)))); ++p)
                ++lines;
        }
        std::fclose(file);
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * files.surveyBytes);
}
BENCHMARK(BM_ReadBytes)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ParseCsv(benchmark::State &state)
{
    SurveyStore store;
    for (auto _ : state) {
        std::FILE *file = std::fopen(files.survey.c_str(), "rb");
        std::string error;
        if (!ParseCsv(file, store, error))
            state.SkipWithError(error.c_str());
        std::fclose(file);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * files.surveyBytes);
}
BENCHMARK(BM_ParseCsv)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WriteCsv(benchmark::State &state)
{
    SurveyStore store;
    FillSurvey(store);
    for (auto _ : state) {
        if (!WriteFile(files.written, SurveyCsvText(store)))
            state.SkipWithError("cannot write the file");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * files.surveyBytes);
}
BENCHMARK(BM_WriteCsv)->Unit(benchmark::kMillisecond)->Iterations(3);

// "name MB/s" lines of the Python helper; a rate of "-" (not installed) is left out.
std::map<std::string, double> RunPythonReaders()
{
    const testsupport::ProgramRun run =
        testsupport::RunProgram(CSV_BENCH_PYTHON, {CSV_BENCH_PYTHON_HELPER, files.survey.string()},
                                std::chrono::minutes(10));
    std::map<std::string, double> rates;
    std::istringstream lines(run.out);
    std::string name;
    for (double rate = 0.0; lines >> name >> rate;)
        rates[name] = rate;
    return rates;
}

// The MB/s of one of the benchmarks above; 0 when it did not run.
double MbPerSecond(const bench::MedianReporter &reporter, const char *name)
{
    const bench::MedianReporter::Figures *figures = reporter.Find(name);
    return figures ? figures->bytesPerSecond / 1e6 : 0.0;
}

// The MB/s of one of the Python readers; 0 when it did not run.
double MbPerSecond(const std::map<std::string, double> &python, const char *name)
{
    const auto rate = python.find(name);
    return rate == python.end() ? 0.0 : rate->second;
}

void PrintRatio(const char *what, double ours, double theirs)
{
    if (ours <= 0.0 || theirs <= 0.0) {
        std::printf("%-44s n/a\n", what);
        return;
    }
    std::printf("%-44s %8.1f MB/s vs %8.1f MB/s  ratio %.2f\n", what, ours, theirs, ours / theirs);
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    files.survey = folder / ("csv_bench_" + std::to_string(::getpid()) + ".csv");
    files.written = folder / ("csv_bench_" + std::to_string(::getpid()) + "_written.csv");
    {
        SurveyStore store;
        FillSurvey(store);
        if (!WriteFile(files.survey, SurveyCsvText(store))) {
            std::fprintf(stderr, "csv_bench: cannot write %s\n", files.survey.c_str());
            return 1;
        }
    }
    files.surveyBytes = int64_t(std::filesystem::file_size(files.survey));
    std::printf("survey file: %d sample lines, %.1f MB\n", kSampleLines, double(files.surveyBytes) / 1e6);

    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const std::map<std::string, double> python = RunPythonReaders();

    const double reader = MbPerSecond(reporter, "BM_ParseCsv");
    const double writer = MbPerSecond(reporter, "BM_WriteCsv");
    std::printf("\n");
    PrintRatio("reader / reading the bytes", reader, MbPerSecond(reporter, "BM_ReadBytes"));
    PrintRatio("writer / reading the bytes", writer, MbPerSecond(reporter, "BM_ReadBytes"));
    PrintRatio("reader / Python csv reader", reader, MbPerSecond(python, "csv"));
    PrintRatio("writer / Python csv writer", writer, MbPerSecond(python, "csvwrite"));
    // The headline last: the reader beside the fastest of the others.
    PrintRatio("reader / pandas.read_csv", reader, MbPerSecond(python, "pandas"));

    std::filesystem::remove(files.survey);
    std::filesystem::remove(files.written);
    benchmark::Shutdown();
    return 0;
}
