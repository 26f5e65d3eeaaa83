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
    using CTimedDocument::GetTimerWnd;
    using CTimedDocument::KillTimer;
    using CTimedDocument::SetTimer;

    std::vector<unsigned> fired;
};

int CountOf(const std::vector<unsigned> &ids, unsigned id)
{
    return int(std::count(ids.begin(), ids.end(), id));
}

// Runs first in its own process (ctest runs every case alone): no application yet.
TEST(TimedDocument, WithoutAnApplicationNoWindowIsCreated)
{
    if (QCoreApplication::instance())
        GTEST_SKIP() << "an earlier case in this process created the application";
    RecordingDocument doc;
    EXPECT_EQ(doc.SetTimer(1, 10), 0);
    EXPECT_FALSE(doc.GetTimerWnd().IsCreated());
    doc.KillTimer(1);  // no window: no effect
    EnsureQtApplication();
    EXPECT_EQ(doc.SetTimer(2, 10), 1);  // creation is retried
    EXPECT_EQ(doc.GetTimerWnd().GetControlId(), 20002);
}

TEST(TimedDocument, FirstSetTimerCreatesTheWindowLaterOnesOnlyStartTimers)
{
    EnsureQtApplication();
    RecordingDocument doc;
    doc.KillTimer(1);  // before the window exists: no effect
    EXPECT_FALSE(doc.GetTimerWnd().IsCreated());
    EXPECT_EQ(doc.SetTimer(1, 5000), 1);
    const CTimerWnd &wnd = doc.GetTimerWnd();
    EXPECT_TRUE(wnd.IsCreated());
    EXPECT_EQ(wnd.GetControlId(), 20001);
    EXPECT_TRUE(wnd.IsTimerRunning(1));
    EXPECT_EQ(doc.SetTimer(2, 10000), 1);
    EXPECT_EQ(wnd.GetControlId(), 20001);
    EXPECT_TRUE(wnd.IsTimerRunning(2));
    EXPECT_EQ(wnd.GetLastTimerId(), 2u);
    EXPECT_EQ(wnd.GetLastPeriod(), 10000u);
    doc.KillTimer(1);
    doc.KillTimer(1);  // already stopped: no effect
    EXPECT_FALSE(wnd.IsTimerRunning(1));
    EXPECT_TRUE(wnd.IsTimerRunning(2));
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
    RunEventsUntil([] { return false; }, 100);
    EXPECT_EQ(doc.fired.size(), firedBefore);
    EXPECT_EQ(CountOf(doc.fired, 2), 0);
}

TEST(TimedDocument, SettingARunningTimerRestartsItsFullPeriod)
{
    EnsureQtApplication();
    RecordingDocument doc;
    // Wide margins: either wait may overrun by a few hundred milliseconds on a busy machine.
    doc.SetTimer(1, 1000);
    RunEventsUntil([] { return false; }, 500);
    doc.SetTimer(1, 1000);  // would have fired 500 ms from now
    RunEventsUntil([] { return false; }, 600);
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
    EXPECT_FALSE(doc.GetTimerWnd().IsCreated());
    RunEventsUntil([] { return false; }, 100);
    EXPECT_TRUE(doc.fired.empty());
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
    RunEventsUntil([] { return false; }, 80);
    EXPECT_EQ(doc.count, 3);
}

}  // namespace
