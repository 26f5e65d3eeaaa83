// tessaro-cli stats: read a survey file as File Open does, then print the channel
// statistics and, for one channel, the antenna statistics and the two directions.
#include "clicommand.h"
#include "cliconsole.h"
#include "clioptions.h"

#include "core/tessarodoc.h"

#include <cstdio>

namespace {

const char kStatsUsage[] =
    "tessaro-cli stats FILE [--window W] [--antenna all|1..7] [--range FIRST-LAST] [--channel C]";

struct StatsOptions {
    std::string file;
    int channel = -1;  // none selected
};

StatsOptions ParseStatsOptions(const std::vector<std::string> &args, SurveySettingsHolder &settings)
{
    if (args.empty() || args[0].rfind("--", 0) == 0)
        throw CliUsageError("stats needs a FILE");
    StatsOptions options;
    options.file = args[0];
    ParseCliOptions({args.begin() + 1, args.end()}, "stats", settings, {
        {"--channel", [&](const std::string &value) {
             options.channel = int(ParseIntegerOption("channel", value, kFirstChannel, kLastChannel));
         }},
    });
    return options;
}

void PrintPoint(const char *what, const cSurveyPoint &point)
{
    std::printf("%s %d samples %d mean %.3f peak %.3f latest %.3f%s\n", what, int(point.GetIndex()),
                int(point.GetSampleCount()), point.GetMean(), point.GetPeak(), point.GetLatest(),
                point.IsFlagged() ? " flagged" : "");
}

void PrintDirection(const char *what, const cDirection &direction)
{
    if (!direction.IsValid()) {
        std::printf("%s invalid\n", what);
        return;
    }
    double u = 0.0, v = 0.0;
    direction.GetOffset(u, v);
    std::printf("%s %.4f %.4f\n", what, u, v);
}

int RunStats(const std::vector<std::string> &args)
{
    SurveySettingsHolder settings;
    const StatsOptions options = ParseStatsOptions(args, settings);

    ConsoleSurveyDocument survey(settings);
    CTessaroDoc &doc = survey.Document();
    if (!doc.OpenCsvFile(options.file))
        return kExitFailed;

    SurveyStore &store = doc.Store();
    std::vector<cSurveyPoint> points;
    store.GetChannelStats(points, options.channel);
    for (const cSurveyPoint &point : points) {
        if (point.IsValid())
            PrintPoint("channel", point);
    }
    std::printf("completedScans %d\n", int(store.GetCompletedScans()));
    std::printf("selectedChannelScans %d\n", int(store.GetSelectedChannelScans()));

    if (options.channel != -1) {
        cDirection sampleDirection, peakDirection;
        store.GetAntennaStats(points, options.channel, sampleDirection, peakDirection);
        for (const cSurveyPoint &point : points) {
            if (point.IsValid())
                PrintPoint("antenna", point);
        }
        PrintDirection("sampleDirection", sampleDirection);
        PrintDirection("peakDirection", peakDirection);
    }
    std::fflush(stdout);
    return kExitStopped;
}

const CliCommandRegistration registration{"stats", kStatsUsage, RunStats};

}  // namespace
