// SPDX-License-Identifier: MIT
#include "clireports.h"

#include "jsonwriter.h"

#include "core/surveysettings.h"
#include "core/surveystore.h"

namespace {

// Copies the valid points in their original order, so the reports and both JSON arrays leave out
// the others without a check of their own.
std::vector<cSurveyPoint> ValidPoints(const std::vector<cSurveyPoint> &points)
{
    std::vector<cSurveyPoint> valid;
    for (const cSurveyPoint &point : points) {
        if (point.IsValid())
            valid.push_back(point);
    }
    return valid;
}

// indexName serves twice: it is the key of the point's index, and it decides whether "flagged" is
// written, which only "channel" points get.
void WritePoint(JsonWriter &json, const char *indexName, const cSurveyPoint &point)
{
    json.BeginObject();
    json.Key(indexName).Integer(point.GetIndex());
    json.Key("samples").Integer(point.GetSampleCount());
    json.Key("mean").Number(point.GetMean());
    json.Key("peak").Number(point.GetPeak());
    json.Key("latest").Number(point.GetLatest());
    // The string_view makes this compare characters; comparing the two pointers directly would
    // compare addresses.
    if (std::string_view(indexName) == "channel")
        json.Key("flagged").Bool(point.IsFlagged());
    json.EndObject();
}

// Writes into an object that the caller has opened and will close, so the caller can add members
// of its own, as "widestSpread" does with "spread".
void WriteLevel(JsonWriter &json, const ChannelLevel &level)
{
    json.Key("channel").Integer(level.channel);
    json.Key("mean").Number(level.mean);
    json.Key("peak").Number(level.peak);
}

// The caller has already written the key, so one value must follow on every path: null for an
// invalid direction, else an object with both the offset and the arrival derived from it.
void WriteDirection(JsonWriter &json, const cDirection &direction)
{
    if (!direction.IsValid()) {
        json.Null();
        return;
    }
    double u = 0.0, v = 0.0;
    direction.GetOffset(u, v);
    const Arrival arrival = ArrivalFrom(direction);
    json.BeginObject();
    json.Key("u").Number(u);
    json.Key("v").Number(v);
    json.Key("bearingDeg").Number(arrival.bearingDeg);
    json.Key("offCentre").Number(arrival.offCentre);
    json.EndObject();
}

// The members of a summary, inside an object the caller opened.
void WriteSummaryMembers(JsonWriter &json, const SurveySummary &summary)
{
    json.Key("scans").Integer(summary.scans);
    json.Key("samples").Integer((long long)summary.samples);
    json.Key("strongest").BeginArray();
    for (const ChannelLevel &level : summary.strongest) {
        json.BeginObject();
        WriteLevel(json, level);
        json.EndObject();
    }
    json.EndArray();
    // The key is written before the test, so the member is present either way and is null when
    // there is no such channel.
    json.Key("widestSpread");
    if (summary.widestSpread) {
        json.BeginObject();
        WriteLevel(json, *summary.widestSpread);
        // How far the peak stands above the mean: a peak of -60 and a mean of -72.5 give 12.5.
        json.Key("spread").Number(summary.widestSpread->peak - summary.widestSpread->mean);
        json.EndObject();
    } else {
        json.Null();
    }
    json.Key("arrival");
    // The channel is taken from the first of the strongest levels, so an empty list has to give
    // null too; front() on an empty vector is undefined.
    if (summary.arrival && !summary.strongest.empty()) {
        json.BeginObject();
        json.Key("channel").Integer(summary.strongest.front().channel);
        json.Key("bearingDeg").Number(summary.arrival->bearingDeg);
        json.Key("offCentre").Number(summary.arrival->offCentre);
        json.EndObject();
    } else {
        json.Null();
    }
}

void WriteSummary(JsonWriter &json, const SurveySummary &summary)
{
    json.BeginObject();
    // SummaryJson uses the same member writer, so a nested summary and the summary document carry
    // the same members.
    WriteSummaryMembers(json, summary);
    json.EndObject();
}

// A document's writer, its object opened with the schema as its first member.
JsonWriter Document(const char *schema)
{
    // The object is left open on return. Each document adds its members and then passes the writer
    // to Finished, which closes it.
    JsonWriter json;
    json.BeginObject();
    json.Key("schema").String(schema);
    return json;
}

// The document's text once its object is closed.
std::string Finished(JsonWriter &json)
{
    json.EndObject();
    return json.Text();
}

// The value when `present`, else none.
std::optional<long long> OrNone(bool present, long long value)
{
    // The value argument is computed even when it isn't present, so it must be harmless to
    // evaluate in that case.
    return present ? std::optional<long long>(value) : std::nullopt;
}

const char *EndingName(ScanReport::Ending ending)
{
    // There is no default label, so compilers that check enum switches can point out a new ending
    // that has no name here. Error shares the return after the switch.
    switch (ending) {
    case ScanReport::Ending::Completed:
        return "completed";
    case ScanReport::Ending::Signal:
        return "signal";
    case ScanReport::Ending::FileError:
        return "fileError";
    case ScanReport::Ending::Error:
        break;
    }
    return "error";
}

}  // namespace

StatsReport ComputeStats(const std::string &file, const SurveyStore &store,
                         const SurveySettings &settings, int selectedChannel)
{
    // One set of settings feeds the summary, the channel statistics and the antenna statistics,
    // and is copied into the report, so the figures match the window, antenna and range printed
    // with them.
    const StatsSettings statsSettings = StatsSettingsOf(settings);
    StatsReport report;
    report.file = file;
    report.window = statsSettings.windowSize;
    report.antenna = statsSettings.selectedAntenna;
    report.rangeFirst = statsSettings.rangeFirst;
    report.rangeLast = statsSettings.rangeLast;
    report.summary = SummarizeSurvey(store, statsSettings);

    const ChannelStats channels = store.GetChannelStats(statsSettings, selectedChannel);
    report.channels = ValidPoints(channels.points);
    report.completedScans = channels.completedScans;
    report.selectedChannel = selectedChannel;
    report.selectedChannelScans = channels.selectedChannelScans;
    // Without a selected channel the antenna list stays empty and both directions keep their
    // default values; StatsJson then writes null for the whole selection and doesn't look at them.
    if (selectedChannel != -1) {
        const AntennaStats antennae = store.GetAntennaStats(statsSettings, selectedChannel);
        report.antennae = ValidPoints(antennae.points);
        report.sampleDirection = antennae.sampleDirection;
        report.peakDirection = antennae.peakDirection;
    }
    return report;
}

std::string StatsJson(const StatsReport &report)
{
    JsonWriter json = Document("tessaro.stats/1");
    json.Key("file").String(report.file);
    json.Key("window").Integer(report.window);
    // Stored 0..6 is written as 1..7, so 2 becomes 3. For all antennae combined (-1) the sum would
    // be 0, which names no element, and OrNone drops it.
    json.Key("antenna").Integer(OrNone(report.antenna >= 0, report.antenna + 1));
    json.Key("range").BeginObject();
    json.Key("first").Integer(report.rangeFirst);
    json.Key("last").Integer(report.rangeLast);
    json.EndObject();
    json.Key("channels").BeginArray();
    for (const cSurveyPoint &point : report.channels)
        WritePoint(json, "channel", point);
    json.EndArray();
    json.Key("completedScans").Integer(report.completedScans);
    json.Key("selectedChannel");
    // The antenna points and directions sit inside this object, so they appear only along with the
    // channel they belong to.
    if (report.selectedChannel == -1) {
        json.Null();
    } else {
        json.BeginObject();
        json.Key("channel").Integer(report.selectedChannel);
        json.Key("scans").Integer(report.selectedChannelScans);
        json.Key("antennae").BeginArray();
        for (const cSurveyPoint &point : report.antennae)
            WritePoint(json, "antenna", point);
        json.EndArray();
        json.Key("sampleDirection");
        WriteDirection(json, report.sampleDirection);
        json.Key("peakDirection");
        WriteDirection(json, report.peakDirection);
        json.EndObject();
    }
    json.Key("summary");
    WriteSummary(json, report.summary);
    return Finished(json);
}

std::string SummaryJson(const SurveySummary &summary)
{
    JsonWriter json = Document("tessaro.summary/1");
    // The members go straight into the top-level object beside "schema", whereas the stats and
    // scan documents nest them under "summary".
    WriteSummaryMembers(json, summary);
    return Finished(json);
}

std::string ScanJson(const ScanReport &report)
{
    JsonWriter json = Document("tessaro.scan/1");
    json.Key("ended").String(EndingName(report.ending));
    // Both the ending and the exit status come from the report as they are; nothing here checks
    // that they agree, so whoever fills the report must keep them consistent.
    json.Key("exitStatus").Integer(report.exitStatus);
    // The number is written only for a scan ended by a signal; with any other ending report.signal
    // is ignored, whatever it holds.
    json.Key("signal").Integer(OrNone(report.ending == ScanReport::Ending::Signal, report.signal));
    json.Key("completedScans").Integer(report.completedScans);
    // This counts the samples taken, while "samples" under "file" is the file's own count, so the
    // two can differ.
    json.Key("samples").Integer((long long)report.samples);
    json.Key("file");
    if (report.file) {
        json.BeginObject();
        json.Key("path").String(report.file->path);
        json.Key("samples").Integer((long long)report.file->samples);
        json.Key("complete").Bool(report.file->complete);
        json.EndObject();
    } else {
        json.Null();
    }
    json.Key("summary");
    // Tested before the dereference: a scan without samples has no summary, and the member is then
    // null.
    if (report.summary)
        WriteSummary(json, *report.summary);
    else
        json.Null();
    return Finished(json);
}

std::string RenderJson(const RenderReport &report)
{
    JsonWriter json = Document("tessaro.render/1");
    json.Key("path").String(report.path);
    json.Key("width").Integer(report.width);
    json.Key("height").Integer(report.height);
    json.Key("bytes").Integer(report.bytes);
    // -1 stands for no selection inside the program only; OrNone keeps it from being written as a
    // channel number.
    json.Key("channel").Integer(OrNone(report.channel != -1, report.channel));
    return Finished(json);
}
