// SPDX-License-Identifier: MIT
// View > Summary: the throttle's rule on a clock of the test's own (at most one refresh per
// second, the last change always shown), and the pane in the main window counting its
// refreshes while samples arrive.
#include "shelltesting.h"

#include "app/refreshthrottle.h"
#include "app/summarypane.h"
#include "core/surveysummary.h"

#include <QAction>
#include <QTest>

#include <vector>

namespace {

using Millis = RefreshThrottle::Millis;

// Runs the rule over changes at the given times, with a timer that fires when it is due,
// and answers when the refreshes happened.
std::vector<long> RefreshTimes(const std::vector<long> &changes)
{
    RefreshThrottle throttle(Millis(1000));
    std::vector<long> refreshes;
    constexpr long kNone = -1;
    long due = kNone;
    const auto refresh = [&](long at) {
        refreshes.push_back(at);
        throttle.OnRefreshed(Millis(at));
    };
    for (long at : changes) {
        if (due != kNone && due <= at) {
            refresh(due);
            due = kNone;
        }
        const std::optional<Millis> wait = throttle.OnChange(Millis(at));
        if (wait && wait->count() == 0)
            refresh(at);
        else if (wait)
            due = at + wait->count();
    }
    if (due != kNone)
        refresh(due);
    return refreshes;
}

std::vector<long> Every(long step, long from, long to)
{
    std::vector<long> times;
    for (long at = from; at <= to; at += step)
        times.push_back(at);
    return times;
}

TEST(RefreshThrottleTest, AtMostOncePerIntervalAndTheLastChangeShown)
{
    const struct {
        const char *what;
        std::vector<long> changes;
        std::vector<long> refreshes;
    } cases[] = {
        {"one change", {0}, {0}},
        {"a sweep, a change every 10 ms", Every(10, 0, 2990), {0, 1000, 2000, 3000}},
        {"two changes a quiet spell apart", {0, 5000}, {0, 5000}},
        {"a second change soon after", {0, 500}, {0, 1000}},
        {"a change just after the interval", {0, 1000, 1001}, {0, 1000, 2000}},
        {"the clock goes back", {5000, 10}, {5000, 10}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RefreshTimes(c.changes), c.refreshes) << c.what;

    // Whatever the pattern, refreshes keep their distance and one follows the last change.
    const std::vector<long> bursty = {0, 1, 2, 999, 1000, 1500, 1501, 4000, 4001, 4002, 4999};
    const std::vector<long> times = RefreshTimes(bursty);
    for (size_t i = 1; i < times.size(); ++i)
        EXPECT_GE(times[i] - times[i - 1], 1000) << i;
    EXPECT_GE(times.back(), bursty.back());
}

class SummaryPaneTest : public ShellTest {
protected:
    SummaryPaneTest()
    {
        pane = frame->SummaryPane();
        pane->SetClockForTesting([this] { return now; });
        frame->show();
    }
    // The frame outlives this fixture's members; its pane goes back to the real clock.
    ~SummaryPaneTest() override { pane->SetClockForTesting(nullptr); }

    std::string Expected() const
    {
        return FormatSurveySummary(SummarizeSurvey(doc->Store(), StatsSettingsOf(*frame)));
    }

    CSummaryPane *pane = nullptr;
    Millis now{0};
};

TEST_F(SummaryPaneTest, HiddenAtStartAndShownByTheViewMenu)
{
    QAction *command = frame->Action(CSummaryPane::ID_VIEW_SUMMARY);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->text(), "S&ummary");
    EXPECT_TRUE(command->isCheckable());
    EXPECT_FALSE(command->isChecked());
    EXPECT_TRUE(pane->isHidden());

    SurveyAndStop(6);
    EXPECT_EQ(pane->Refreshes(), 0);  // a hidden pane does not compute
    command->trigger();
    EXPECT_FALSE(pane->isHidden());
    EXPECT_TRUE(command->isChecked());
    EXPECT_EQ(pane->Refreshes(), 1);
    EXPECT_EQ(pane->Text().toStdString(), Expected());
    EXPECT_NE(Expected().find("Strongest channels by mean:"), std::string::npos);
}

TEST_F(SummaryPaneTest, WhileSweepingRefreshesAtMostOnceASecond)
{
    StartAndIdentify();
    frame->Action(CSummaryPane::ID_VIEW_SUMMARY)->trigger();
    const int first = pane->Refreshes() + 1;
    now = Millis(2000);
    ReceiveSamples(1);
    EXPECT_EQ(pane->Refreshes(), first);
    EXPECT_EQ(pane->Text().toStdString(), Expected());

    // Fifty samples within the same second: no refresh yet, one scheduled.
    now = Millis(2100);
    ReceiveSamples(50);
    EXPECT_EQ(pane->Refreshes(), first);
    EXPECT_NE(pane->Text().toStdString(), Expected());
    // The scheduled one comes, once, and shows the latest samples.
    QTRY_COMPARE(pane->Refreshes(), first + 1);
    EXPECT_EQ(pane->Text().toStdString(), Expected());

    // After a quiet spell a change shows at once.
    now = Millis(7000);
    ReceiveSamples(1);
    EXPECT_EQ(pane->Refreshes(), first + 2);
    EXPECT_EQ(pane->Text().toStdString(), Expected());
}

TEST_F(SummaryPaneTest, ChangesWhileHiddenShowWhenShownAgain)
{
    QAction *command = frame->Action(CSummaryPane::ID_VIEW_SUMMARY);
    command->trigger();
    SurveyAndStop(3);
    command->trigger();  // hidden
    const int refreshes = pane->Refreshes();
    frame->OnAntenna(2);
    EXPECT_EQ(pane->Refreshes(), refreshes);
    now = Millis(10000);
    command->trigger();  // shown
    EXPECT_EQ(pane->Refreshes(), refreshes + 1);
    EXPECT_EQ(pane->Text().toStdString(), Expected());
}

}  // namespace
