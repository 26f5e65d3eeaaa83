// SPDX-License-Identifier: MIT
#include "core/surveystore.h"

#include "core/sessiontypes.h"
#include "core/version.h"

#include <algorithm>
#include <cassert>

namespace {

// Keeps the samples in the order they came in and computes statistics from them on demand. New
// samples go in at the back with their scan number, StartNewScan advances that number and drops
// old samples from the front, and the queries walk back from the newest until the window is left.
// Scan numbers are eight bits wide, so an age is a difference modulo 256. Both the dropping and
// the walk stop at the first sample that fails their age test, which relies on the samples lying
// in scan order.
bool IsChannel(int32_t channel)
{
    return channel >= kFirstChannel && channel <= kLastChannel;
}

} // namespace

void SurveyStore::SetUpdateViewsHandler(std::function<void()> handler)
{
    updateViewsHandler = std::move(handler);
}

void SurveyStore::SetTitleHandler(std::function<void(const std::string &)> handler)
{
    titleHandler = std::move(handler);
}

void SurveyStore::UpdateAllViews() const
{
    if (updateViewsHandler)
        updateViewsHandler();
}

// The current channel and both handlers survive a reset. The views are told last, when the
// parameters and the title are in place again.
void SurveyStore::ResetSurvey()
{
    params.clear();
    samples.clear();
    fromFile = false;
    imei = "Unknown IMEI";
    currentScan = 0;
    AddParam("TessaroVersion", kTessaroBuildText);
    AddParam("TestStartTime", FormatLocalTime(CurrentTime(), "%Y-%m-%dT%H:%M:%S"));
    AddParam("Timezone", FormatLocalTime(CurrentTime(), "%Z"));
    if (titleHandler)
        titleHandler("Untitled");
    UpdateAllViews();
}

void SurveyStore::AdoptSurvey(SurveyStore &&read)
{
    samples = std::move(read.samples);
    params = std::move(read.params);
    currentScan = read.currentScan;
    currentChannel = read.currentChannel;
    imei = std::move(read.imei);
    fromFile = read.fromFile;
    // A moved-from container may still hold elements; clearing makes sure that `read` ends up
    // empty.
    read.samples.clear();
    read.params.clear();
}

void SurveyStore::AddParam(const std::string &key, const std::string &value)
{
    params.emplace_back(key, value);
}

// AddParam can leave several parameters with one key; the later ones keep their values here.
void SurveyStore::SetParam(const std::string &key, const std::string &value)
{
    const auto found = std::find_if(params.begin(), params.end(),
                                    [&](const cParam &param) { return param.key == key; });
    if (found == params.end())
        AddParam(key, value);
    else
        found->value = value;
}

void SurveyStore::AddSample(SampleTime time, uint8_t scan, int32_t channel,
                            const RssiValues &values, bool updateViews)
{
    // Callers check the channel first; a stray one must not reach the statistics,
    // which index their points by it.
    assert(IsChannel(channel) && "surveystore: sample channel out of range");
    if (!IsChannel(channel))
        return;
    samples.push_back(cRssi(scan, time, channel, values));
    if (updateViews)
        UpdateAllViews();
}

void SurveyStore::AddSampleOfTenths(SampleTime time, uint8_t scan, int32_t channel, const RssiTenths &tenths)
{
    assert(IsChannel(channel) && "surveystore: sample channel out of range");
    if (!IsChannel(channel))
        return;
    samples.PushTenths(time, scan, channel, tenths);
}

void SurveyStore::StartNewScan()
{
    ++currentScan;  // wraps from 255 to 0
    // Seen from scan 2, a sample of scan 250 has the age uint8_t(2 - 250) = 8, so the wrap does no
    // harm.
    while (!samples.empty() && AgeOf(samples.front()) > kKeptScanAge)
        samples.pop_front();
    // No shrink_to_fit here: the deque hands back each block as its last sample is
    // popped, while shrink_to_fit would copy the whole store once per scan.
}

template <typename TakeSample>
void SurveyStore::AddWindow(int window, std::vector<cSurveyPoint> &points,
                            TakeSample takeSample) const
{
    // The scan number in a local: the stores into the points could otherwise alias it,
    // and it would be read again for every sample.
    const uint8_t current = currentScan;
    samples.VisitNewestFirst([&](const auto &sample) {
        // The cast is needed because the subtraction is done in int and would go negative after a
        // wrap. Ages 0 to `window` pass, one scan more than the window, so a channel that the
        // running scan has not reached yet can still fill its window: with window 3 in scan 10,
        // scans 7 to 10 are looked at.
        if (uint8_t(current - sample.Scan()) > window)
            return false;
        cSurveyPoint &point = points[sample.Channel() - 1];
        // A full channel is passed over rather than ending the walk, since others may still lack
        // samples.
        if (point.GetSampleCount() >= window)
            return true;
        takeSample(point, sample);
        // The index makes the point valid; a channel without samples in the window keeps -1.
        point.SetIndex(sample.Channel());
        return true;
    });
}

ChannelStats SurveyStore::GetChannelStats(const StatsSettings &settings,
                                          int32_t selectedChannel) const
{
    ChannelStats stats;
    std::vector<cSurveyPoint> &points = stats.points;
    points.assign(kChannelCount, cSurveyPoint{});
    const int window = settings.windowSize;
    int antenna = settings.selectedAntenna;
    assert(antenna >= kAllAntennae && antenna < kElementCount && "surveystore: antenna out of range");
    if (antenna < kAllAntennae || antenna >= kElementCount)
        antenna = kAllAntennae;

    // The antenna is chosen once, outside the walk, not for each sample. Seven values added
    // together still count as one sample, so the window limit works alike in both branches.
    if (antenna == kAllAntennae)
        AddWindow(window, points, [](cSurveyPoint &point, const auto &sample) {
            point.AddValues(sample.Values().data(), kElementCount);
        });
    else
        AddWindow(window, points, [antenna](cSurveyPoint &point, const auto &sample) {
            point.AddValue(sample.Value(std::size_t(antenna)));
        });

    // Only the channels that the sweep visits make a scan: with a step above 1 the ones
    // between them never get a sample.
    const int first = std::clamp(settings.rangeFirst, kFirstChannel, kLastChannel);
    // Clamping from `first` upwards reduces a reversed range to its first channel: 20 to 10
    // becomes 20 to 20.
    const int last = std::clamp(settings.rangeLast, first, kLastChannel);
    const int stride = SweepStride(settings.step);
    // For the range 10 to 20 with step 4 this is the smallest count among channels 10, 14 and 18.
    int completed = points[first - 1].GetSampleCount();
    for (int channel = first + stride; channel <= last; channel += stride)
        completed = std::min(completed, points[channel - 1].GetSampleCount());
    stats.completedScans = completed;

    stats.selectedChannelScans =
        IsChannel(selectedChannel) ? points[selectedChannel - 1].GetSampleCount() : 0;

    // The channel sampled last is flagged whether or not its point is valid.
    if (!samples.empty())
        points[samples.back().channel - 1].SetFlagged(true);
    return stats;
}

AntennaStats SurveyStore::GetAntennaStats(const StatsSettings &settings, int32_t channel) const
{
    AntennaStats stats;
    std::vector<cSurveyPoint> &points = stats.points;
    points.assign(kElementCount, cSurveyPoint{});
    // Set up front, so a point becomes valid with its first value.
    for (int k = 0; k < kElementCount; ++k)
        points[k].SetIndex(k + 1);
    const int window = settings.windowSize;

    const uint8_t current = currentScan;
    samples.VisitNewestFirst([&](const auto &sample) {
        if (uint8_t(current - sample.Scan()) > window)
            return false;
        // Only the age limits what is taken here; there is no cap on the sample count as in
        // AddWindow.
        if (sample.Channel() != channel)
            return true;
        const auto &values = sample.Values();
        for (int k = 0; k < kElementCount; ++k)
            points[k].AddValue(values[k]);
        stats.sampleDirection.Accumulate(values);
        return true;
    });

    RssiValues peaks{};
    for (int k = 0; k < kElementCount; ++k) {
        // All seven points are fed from the same samples, so this returns at the first one when
        // the channel had none, leaving the peak direction without input.
        if (!points[k].IsValid())
            return stats;
        peaks[k] = points[k].GetPeak();
    }
    // The seven peaks go in as if they were one sample, though they may stem from different ones.
    stats.peakDirection.Accumulate(peaks);
    return stats;
}

SampleTime SurveyStore::GetFirstSampleTime() const
{
    assert(!samples.empty() && "surveystore: GetFirstSampleTime without data");
    return samples.empty() ? 0 : samples.front().time;
}
