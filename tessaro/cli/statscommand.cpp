// SPDX-License-Identifier: MIT
// tessaro-cli stats: read a survey file as File Open does, then print the channel
// statistics and, for one channel, the antenna statistics and the two directions.
#include "clicommand.h"
#include "cliconsole.h"
#include "clioptions.h"
#include "clireports.h"

#include "core/channelhistory.h"
#include "core/surveysummary.h"
#include "core/tessarodoc.h"

#include <cstdio>

namespace {

// In both channel fields -1 means none. The options accept only kFirstChannel to kLastChannel, so
// a user cannot enter it.
struct StatsOptions {
    int channel = -1;  // none selected
    bool summaryOnly = false;
    int historyChannel = -1;  // none
    bool json = false;
    bool verbose = false;
};

// As the setters hold references to `options` and `settings`, the caller keeps both alive until
// parsing is done.
std::vector<cmdline::Option> StatsOptionTable(StatsOptions &options, SurveySettingsHolder &settings)
{
    return WithSurveySettingOptions(
        {
            {"--channel", "C", "also print the antenna statistics of channel C (default: none)",
             [&](const std::string &value) {
                 options.channel =
                     int(ParseIntegerOption("channel", value, kFirstChannel, kLastChannel));
             }},
            {"--summary", "", "print only the summary, on standard output",
             [&](const std::string &) { options.summaryOnly = true; }},
            {"--json", "", "print one JSON document instead of text (docs/json.md)",
             [&](const std::string &) { options.json = true; }},
            {"--history", "C",
             "print only channel C's value in each of the latest 100 scans, newest first",
             [&](const std::string &value) {
                 // Kept in a field of its own, so --history does not select a channel for the
                 // antenna statistics.
                 options.historyChannel =
                     int(ParseIntegerOption("history", value, kFirstChannel, kLastChannel));
             }},
            VerboseOption(options.verbose),
        },
        settings, "channels a completed scan covers");
}

// Builds the table on throwaway locals, only to list its options; RunStats parses into its own.
std::string StatsHelp()
{
    StatsOptions options;
    SurveySettingsHolder settings;
    return CliCommandHelp(
        "tessaro-cli stats FILE [OPTION]...",
        "Reads a survey file and prints on standard output the statistics of every channel with "
        "samples, then the completed scans; with --channel also that channel's antenna "
        "statistics and its two direction estimates as (u, v) offsets. A summary follows on "
        "standard error (with --summary alone, on standard output): the strongest channels and "
        "the arrival of the strongest one as a bearing in degrees clockwise from Fore (90 "
        "Starboard, 180 Aft, 270 Port) and an off-centre fraction (0 straight above the "
        "antenna, where the bearing means little; 1 at 60 degrees elevation or lower). With "
        "--json standard output holds one JSON document: tessaro.stats/1, or with --summary "
        "tessaro.summary/1.\n"
        "Exit status: 0 done, 1 the file cannot be read, 2 a usage error.\n",
        StatsOptionTable(options, settings));
}

void PrintPoint(const char *what, const cSurveyPoint &point)
{
    std::printf("%s %d samples %d mean %.3f peak %.3f latest %.3f%s\n", what, int(point.GetIndex()),
                int(point.GetSampleCount()), point.GetMean(), point.GetPeak(), point.GetLatest(),
                point.IsFlagged() ? " flagged" : "");
}

// The offsets are asked for only when the direction is valid. A reader of the output must expect
// either the word "invalid" or two numbers after the name.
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

// Writes to standard output only, which leaves the summary to the caller.
void PrintStats(const StatsReport &report)
{
    for (const cSurveyPoint &point : report.channels)
        PrintPoint("channel", point);
    std::printf("completedScans %d\n", report.completedScans);
    std::printf("selectedChannelScans %d\n", report.selectedChannelScans);
    // Without a selected channel there are no antenna or direction lines at all, while the
    // selectedChannelScans line above is printed regardless.
    if (report.selectedChannel != -1) {
        for (const cSurveyPoint &point : report.antennae)
            PrintPoint("antenna", point);
        PrintDirection("sampleDirection", report.sampleDirection);
        PrintDirection("peakDirection", report.peakDirection);
    }
}

// Checks the options before it opens the file, then prints exactly one of four forms: the history,
// the summary alone, the JSON document, or the text followed by the summary.
int RunStats(const std::vector<std::string> &args)
{
    SurveySettingsHolder settings;
    StatsOptions options;
    std::vector<std::string> files;
    if (AnswerHelpOrVersion(cmdline::Parse(args, StatsOptionTable(options, settings), &files, 1),
                            StatsHelp()))
        return kExitDone;
    // Tested after help has been answered, so that "stats --help" needs no file.
    if (files.empty())
        throw CliUsageError("stats needs a FILE");
    if (options.historyChannel != -1 && options.json)
        throw CliUsageError("option --history has no --json form");

    // Messages go to standard error or nowhere, which keeps standard output for the results. The
    // document has to stay alive while the history and the statistics are computed from its store.
    ConsoleSurveyDocument survey(settings, options.verbose ? stderr : nullptr);
    if (!survey.Open(files.front()))
        return kExitFailed;

    // Returns before any statistics are computed, so --channel and --summary have no effect
    // together with --history.
    if (options.historyChannel != -1) {
        const ChannelHistory history =
            GetChannelHistory(survey.Document().Store(), StatsSettingsOf(settings).selectedAntenna);
        std::fputs(FormatChannelHistory(history, options.historyChannel).c_str(), stdout);
        return kExitDone;
    }
    // The channel may be -1 here; PrintStats checks the report's selectedChannel for that value.
    const StatsReport report =
        ComputeStats(files.front(), survey.Document().Store(), settings, options.channel);
    // Tested before --json on its own, so --summary --json gives the summary document and not the
    // full one.
    if (options.summaryOnly) {
        const std::string summary =
            options.json ? SummaryJson(report.summary) : FormatSurveySummary(report.summary);
        std::fputs(summary.c_str(), stdout);
    } else if (options.json) {
        std::fputs(StatsJson(report).c_str(), stdout);
    } else {
        PrintStats(report);
        // Standard output is buffered when it goes to a file or a pipe. Without the flush the
        // summary could land ahead of the statistics where both streams share one destination.
        std::fflush(stdout);
        std::fputs(FormatSurveySummary(report.summary).c_str(), stderr);
    }
    return kExitDone;
}

// Its constructor runs before main and hands over RunStats, which nothing else in this file calls.
const CliCommandRegistration registration{
    "stats", "print the statistics and the summary of a survey file", RunStats};

}  // namespace
