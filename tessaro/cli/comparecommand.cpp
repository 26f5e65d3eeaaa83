// SPDX-License-Identifier: MIT
// tessaro-cli compare: read two survey files, a reference A and a survey B, and print how B
// differs from A, as text or as one JSON document.
#include "clicommand.h"
#include "clioptions.h"
#include "quietsurveyfile.h"

#include "core/surveycomparison.h"
#include "core/surveystore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace {

// Carries a compare run from its arguments to an exit status. RunCompare lets the option table's
// callbacks fill a CompareOptions and the survey settings, imports the two files into separate
// stores and passes both to CompareSurveys. The single result then goes either to the text
// formatter or to ComparisonJson, which uses the small array helpers for its lists. The order of
// the files matters: the first is the reference A, the second the survey B measured against it.
// CompareHelp builds its text from the same option table the parser uses.
struct CompareOptions {
    bool json = false;
};

// The --json callback keeps a reference to options, so options has to outlive the returned table
// and the parsing done with it.
std::vector<cmdline::Option> CompareOptionTable(CompareOptions &options,
                                                SurveySettingsHolder &settings)
{
    return WithSurveySettingOptions(
        {
            {"--json", "", "print one JSON document (schema tessaro.compare/1) in place of the text",
             [&](const std::string &) { options.json = true; }},
        },
        settings, "channels compared");
}

std::string CompareHelp()
{
    // Throwaway objects: the table needs something to bind its callbacks to, though only its
    // descriptions matter for the help text.
    CompareOptions options;
    SurveySettingsHolder settings;
    return CliCommandHelp(
        "tessaro-cli compare A.csv B.csv [OPTION]...",
        "Reads a reference survey A and a survey B (say, two mounting spots) and prints, for\n"
        "every channel with samples in both, B's mean and peak minus A's; the channels that\n"
        "only one survey has (listed, never counted as zero); the five channels where B gains\n"
        "and loses most; the mean of each survey's five strongest common channels and their\n"
        "difference; the change of the arrival bearing on A's strongest common channel\n"
        "(positive clockwise, seen from above with Fore up); and a one-line verdict. Data go\n"
        "to standard output, diagnostics to standard error. Exit 1 when a file cannot be\n"
        "read, 2 for a usage error.\n",
        CompareOptionTable(options, settings));
}

QJsonObject ArrivalJson(const Arrival &arrival)
{
    return QJsonObject{{"bearingDeg", arrival.bearingDeg}, {"offCentre", arrival.offCentre}};
}

// Keeps the vector's order; an empty vector becomes [], not null.
QJsonArray ChannelArray(const std::vector<int> &channels)
{
    QJsonArray array;
    for (int channel : channels)
        array.append(channel);
    return array;
}

QJsonArray ChangeArray(const std::vector<ChannelDifference> &changes)
{
    QJsonArray array;
    for (const ChannelDifference &d : changes)
        array.append(QJsonObject{{"channel", d.channel}, {"meanChange", d.MeanChange()}});
    return array;
}

QJsonDocument ComparisonJson(const SurveyComparison &comparison, const std::string &a,
                             const std::string &b, const StatsSettings &settings)
{
    QJsonArray channels;
    for (const ChannelDifference &d : comparison.channels) {
        channels.append(QJsonObject{
            {"channel", d.channel},
            {"meanA", d.reference.mean},
            {"meanB", d.compared.mean},
            {"meanChange", d.MeanChange()},
            {"peakA", d.reference.peak},
            {"peakB", d.compared.peak},
            {"peakChange", d.PeakChange()},
        });
    }
    // Stays null when the comparison has no such block, so the key is present in the document
    // either way; bearing below works alike.
    QJsonValue strongest = QJsonValue::Null;
    if (const auto &s = comparison.strongest) {
        strongest = QJsonObject{
            {"channelsA", ChannelArray(s->referenceChannels)},
            {"channelsB", ChannelArray(s->comparedChannels)},
            {"meanA", s->referenceMean},
            {"meanB", s->comparedMean},
            {"change", s->Change()},
        };
    }
    QJsonValue bearing = QJsonValue::Null;
    if (const auto &c = comparison.bearing) {
        bearing = QJsonObject{
            {"channel", c->channel},
            {"arrivalA", ArrivalJson(c->reference)},
            {"arrivalB", ArrivalJson(c->compared)},
            {"changeDeg", c->changeDeg},
        };
    }
    // Antennae are counted from 0 in the settings but from 1 in the document: a stored 0 is
    // printed as 1, and the setting for all antennae as null.
    const QJsonValue antenna = settings.selectedAntenna == kAllAntennae
        ? QJsonValue(QJsonValue::Null)
        : QJsonValue(settings.selectedAntenna + 1);
    return QJsonDocument(QJsonObject{
        {"schema", "tessaro.compare/1"},
        {"fileA", QString::fromStdString(a)},
        {"fileB", QString::fromStdString(b)},
        {"window", settings.windowSize},
        {"antenna", antenna},
        {"channels", channels},
        {"onlyInA", ChannelArray(comparison.onlyInReference)},
        {"onlyInB", ChannelArray(comparison.onlyInCompared)},
        {"gainers", ChangeArray(comparison.gainers)},
        {"losers", ChangeArray(comparison.losers)},
        {"strongest", strongest},
        {"bearing", bearing},
        {"verdict", QString::fromStdString(ComparisonVerdict(comparison))},
    });
}

int RunCompare(const std::vector<std::string> &args)
{
    SurveySettingsHolder settings;
    CompareOptions options;
    std::vector<std::string> files;
    if (AnswerHelpOrVersion(cmdline::Parse(args, CompareOptionTable(options, settings), &files, 2),
                            CompareHelp()))
        return kExitDone;
    // Checked only after help and version have been answered, so that "compare --help" works
    // without files.
    if (files.size() != 2)
        throw CliUsageError("compare needs two files, A.csv and B.csv");

    SurveyStore reference, compared;
    // The reader has already printed why it failed, so the status is enough here. If A cannot be
    // read, B is not tried.
    if (!ReadSurveyFileQuietly(files[0], reference) || !ReadSurveyFileQuietly(files[1], compared))
        return kExitFailed;

    // One set of settings serves both the comparison and the JSON document, so the window and
    // antenna printed are those the numbers were computed with.
    const StatsSettings statsSettings = StatsSettingsOf(settings);
    const SurveyComparison comparison = CompareSurveys(reference, compared, statsSettings);
    if (options.json) {
        // One line, as every document of tessaro-cli.
        const QByteArray json =
            ComparisonJson(comparison, files[0], files[1], statsSettings).toJson(QJsonDocument::Compact)
            + '\n';
        std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
    } else {
        std::fputs(FormatSurveyComparison(comparison).c_str(), stdout);
    }
    // Output to a pipe or file is buffered, so a full disk may show only at this flush; testing
    // ferror before it could report success for lost output.
    std::fflush(stdout);
    return std::ferror(stdout) ? kExitFailed : kExitDone;
}

const CliCommandRegistration registration{
    "compare", "compare a survey file B with a reference survey file A", RunCompare};

}  // namespace
