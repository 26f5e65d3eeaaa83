// tessaro-cli stats: read a survey file as File Open does, then print the channel
// statistics and, for one channel, the antenna statistics and the two directions.
#include "clicommand.h"
#include "cliconsole.h"
#include "clioptions.h"

#include "core/channelhistory.h"
#include "core/surveysummary.h"
#include "core/tessarodoc.h"

#include <cstdio>

namespace {

struct StatsOptions {
    int channel = -1;  // none selected
    bool summaryOnly = false;
    int historyChannel = -1;  // none
};

std::vector<cmdline::Option> StatsOptionTable(StatsOptions &options)
{
    return {
        {"--channel", "C", "also print the antenna statistics of channel C (default: none)",
         [&](const std::string &value) {
             options.channel = int(ParseIntegerOption("channel", value, kFirstChannel, kLastChannel));
         }},
        {"--summary", "", "print only the summary, on standard output",
         [&](const std::string &) { options.summaryOnly = true; }},
        {"--history", "C",
         "print only channel C's value in each of the latest 100 scans, newest first",
         [&](const std::string &value) {
             options.historyChannel =
                 int(ParseIntegerOption("history", value, kFirstChannel, kLastChannel));
         }},
    };
}

std::string StatsHelp()
{
    StatsOptions options;
    return CliCommandHelp(
        "tessaro-cli stats FILE [OPTION]...",
        "Reads a survey file and prints the statistics of every channel with samples, then\n"
        "the completed scans; with --channel also that channel's antenna statistics and its\n"
        "two direction estimates as (u, v) offsets. A summary follows on standard error\n"
        "(with --summary alone, on standard output): the strongest channels and the arrival\n"
        "of the strongest one as a bearing in degrees clockwise from Fore (90 Starboard,\n"
        "180 Aft, 270 Port) and an off-centre fraction (0 straight above the antenna, where\n"
        "the bearing means little; 1 at 60 degrees elevation or lower). Exit 1 when the file\n"
        "cannot be read, 2 for a usage error.\n",
        StatsOptionTable(options));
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
    StatsOptions options;
    std::vector<std::string> files;
    if (AnswerHelpOrVersion(ParseCliOptions(args, settings, StatsOptionTable(options), &files, 1),
                            StatsHelp()))
        return kExitStopped;
    if (files.empty())
        throw CliUsageError("stats needs a FILE");

    ConsoleSurveyDocument survey(settings);
    CTessaroDoc &doc = survey.Document();
    if (!doc.OpenCsvFile(files.front()))
        return kExitFailed;

    const SurveyStore &store = doc.Store();
    const StatsSettings statsSettings = StatsSettingsOf(settings);
    const std::string summary = FormatSurveySummary(SummarizeSurvey(store, statsSettings));
    if (options.historyChannel != -1) {
        const ChannelHistory history = GetChannelHistory(store, statsSettings.selectedAntenna);
        std::fputs(FormatChannelHistory(history, options.historyChannel).c_str(), stdout);
        return kExitStopped;
    }
    if (options.summaryOnly) {
        std::fputs(summary.c_str(), stdout);
        return kExitStopped;
    }
    const ChannelStats channels = store.GetChannelStats(statsSettings, options.channel);
    for (const cSurveyPoint &point : channels.points) {
        if (point.IsValid())
            PrintPoint("channel", point);
    }
    std::printf("completedScans %d\n", int(channels.completedScans));
    std::printf("selectedChannelScans %d\n", int(channels.selectedChannelScans));

    if (options.channel != -1) {
        const AntennaStats antennae = store.GetAntennaStats(statsSettings, options.channel);
        for (const cSurveyPoint &point : antennae.points) {
            if (point.IsValid())
                PrintPoint("antenna", point);
        }
        PrintDirection("sampleDirection", antennae.sampleDirection);
        PrintDirection("peakDirection", antennae.peakDirection);
    }
    std::fflush(stdout);
    std::fputs(summary.c_str(), stderr);
    return kExitStopped;
}

const CliCommandRegistration registration{
    "stats", "print the statistics and the summary of a survey file", RunStats};

}  // namespace
