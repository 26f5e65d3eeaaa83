// SPDX-License-Identifier: MIT
// The timed document's numbered timers on the Qt event loop.
#include "sessiontestsupport.h"

#include "core/timeddocument.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <map>

namespace {

class RecordingDocument : public CTimedDocument {
public:
    void OnTimer(unsigned id) override { fired.push_back(id); }
    using CTimedDocument::KillTimer;
    using CTimedDocument::SetTimer;

    std::vector<unsigned> fired;
};

int CountOf(const std::vector<unsigned> &ids, unsigned id)
{
    return int(std::count(ids.begin(), ids.end(), id));
}

// Lets the event loop run for a while, timers firing as they will.
void RunEventsFor(int ms)
{
    RunEventsUntil([] { return false; }, ms);
}

// Runs first in its own process (ctest runs every case alone): no application yet.
TEST(TimedDocument, WithoutAnApplicationNoWindowIsCreated)
{
    if (QCoreApplication::instance())
        GTEST_SKIP() << "an earlier case in this process created the application";
    RecordingDocument doc;
    EXPECT_EQ(doc.SetTimer(1, 10), 0);
    doc.KillTimer(1);  // no window: no effect
    EnsureQtApplication();
    RunEventsFor(50);
    EXPECT_TRUE(doc.fired.empty()) << "the failed call started no timer";
    EXPECT_EQ(doc.SetTimer(2, 10), 1);  // creation is retried
    EXPECT_TRUE(RunEventsUntil([&] { return CountOf(doc.fired, 2) >= 1; }, 5000));
    EXPECT_EQ(CountOf(doc.fired, 1), 0);
}

// The first call starts its own timer as it creates the window; later ones each start
// theirs beside it, and killing one leaves the others running.
TEST(TimedDocument, EveryTimerRunsOnItsOwnUntilKilled)
{
    EnsureQtApplication();
    RecordingDocument doc;
    doc.KillTimer(1);  // before the window exists: no effect
    EXPECT_EQ(doc.SetTimer(1, 20), 1);
    EXPECT_EQ(doc.SetTimer(2, 30), 1);
    EXPECT_EQ(doc.SetTimer(3, 5000), 1);
    ASSERT_TRUE(RunEventsUntil(
        [&] { return CountOf(doc.fired, 1) >= 2 && CountOf(doc.fired, 2) >= 2; }, 5000));
    doc.KillTimer(1);
    doc.KillTimer(1);  // already stopped: no effect
    doc.fired.clear();
    ASSERT_TRUE(RunEventsUntil([&] { return CountOf(doc.fired, 2) >= 3; }, 5000));
    EXPECT_EQ(CountOf(doc.fired, 1), 0);
    EXPECT_EQ(CountOf(doc.fired, 3), 0);
}

TEST(TimedDocument, TimersRepeatUntilKilledAndReportTheirId)
{
    EnsureQtApplication();
    RecordingDocument doc;
    doc.SetTimer(1, 20);
    doc.SetTimer(2, 5000);
    ASSERT_TRUE(RunEventsUntil([&] { return CountOf(doc.fired, 1) >= 3; }, 5000));
    doc.KillTimer(1);
    const size_t firedBefore = doc.fired.size();
    RunEventsFor(100);
    EXPECT_EQ(doc.fired.size(), firedBefore);
    EXPECT_EQ(CountOf(doc.fired, 2), 0);
}

TEST(TimedDocument, SettingARunningTimerRestartsItsFullPeriod)
{
    EnsureQtApplication();
    RecordingDocument doc;
    // Wide margins: either wait may overrun by a few hundred milliseconds on a busy machine.
    doc.SetTimer(1, 1000);
    RunEventsFor(500);
    doc.SetTimer(1, 1000);  // would have fired 500 ms from now
    RunEventsFor(600);
    EXPECT_EQ(CountOf(doc.fired, 1), 0);
    EXPECT_TRUE(RunEventsUntil([&] { return CountOf(doc.fired, 1) == 1; }, 5000));
}

TEST(TimedDocument, NoTimerFiresBeforeItsFullPeriod)
{
    EnsureQtApplication();
    // Records when each timer first fires, counted from before it was set.
    class StopwatchDocument : public CTimedDocument {
    public:
        void OnTimer(unsigned id) override
        {
            KillTimer(id);
            firedAfterMs[id] = clock.elapsed();
        }
        using CTimedDocument::SetTimer;
        QElapsedTimer clock;
        std::map<unsigned, qint64> firedAfterMs;
    } doc;
    // Odd periods, so that no timer falls on a round boundary by chance.
    const std::map<unsigned, unsigned> periods = {{1, 203}, {2, 251}, {3, 277}, {4, 300},
                                                  {5, 319}, {6, 347}, {7, 389}, {8, 420}};
    doc.clock.start();
    for (const auto &[id, period] : periods)
        doc.SetTimer(id, period);
    ASSERT_TRUE(RunEventsUntil([&] { return doc.firedAfterMs.size() == periods.size(); }, 5000));
    for (const auto &[id, period] : periods)
        EXPECT_GE(doc.firedAfterMs[id], qint64(period)) << "timer " << id;
}

TEST(TimedDocument, ClosingStopsEveryTimer)
{
    EnsureQtApplication();
    RecordingDocument doc;
    doc.SetTimer(1, 10);
    doc.SetTimer(2, 15);
    doc.OnCloseDocument();
    RunEventsFor(100);
    EXPECT_TRUE(doc.fired.empty());
    // A later SetTimer makes the window again.
    EXPECT_EQ(doc.SetTimer(3, 10), 1);
    EXPECT_TRUE(RunEventsUntil([&] { return CountOf(doc.fired, 3) >= 1; }, 5000));
    EXPECT_EQ(CountOf(doc.fired, 1) + CountOf(doc.fired, 2), 0);
}

TEST(TimedDocument, ATimerMayBeRestartedFromItsOwnEvent)
{
    EnsureQtApplication();
    // Acts once per SetTimer, as the survey document does.
    class OneShotDocument : public CTimedDocument {
    public:
        void OnTimer(unsigned id) override
        {
            KillTimer(id);
            if (++count < 3)
                SetTimer(id, 10);
        }
        int count = 0;
        using CTimedDocument::SetTimer;
    } doc;
    doc.SetTimer(4, 10);
    EXPECT_TRUE(RunEventsUntil([&] { return doc.count == 3; }, 5000));
    RunEventsFor(80);
    EXPECT_EQ(doc.count, 3);
}

}  // namespace
