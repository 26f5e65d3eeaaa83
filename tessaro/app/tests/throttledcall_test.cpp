// SPDX-License-Identifier: MIT
// An action run by the refresh rule on a clock of the test's own: a burst of changes costs
// one run at once and one when the interval ends, a change after the interval runs at once
// also when the event loop has not run the scheduled one, a run on demand takes the place
// of the scheduled one, and after a cancel the next change is scheduled again.
#include "widgettesting.h"

#include "app/throttledcall.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

using Millis = ThrottledCall::Millis;

// A call counting its runs, on a clock the test moves.
class ThrottledCallTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureWidgetApplication(); }
    ThrottledCallTest() { call.SetClockForTesting([this] { return now; }); }

    Millis now{1000};
    int runs = 0;
    ThrottledCall call{Millis(16), [this] { ++runs; }};
};

TEST_F(ThrottledCallTest, ABurstCostsOneRunAtOnceAndOneWhenTheIntervalEnds)
{
    call.Request();  // after a quiet spell
    EXPECT_EQ(runs, 1);
    now += Millis(5);
    for (int i = 0; i < 100; ++i)
        call.Request();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(call.Scheduled());
    // The last change shows when the interval ends.
    QTRY_COMPARE_WITH_TIMEOUT(runs, 2, 5000);
    EXPECT_FALSE(call.Scheduled());
    EXPECT_EQ(call.Runs(), 2);
}

TEST_F(ThrottledCallTest, AChangeAfterTheIntervalRunsAtOnceWhileTheEventLoopIsBusy)
{
    call.Request();
    now += Millis(5);
    call.Request();
    ASSERT_TRUE(call.Scheduled());
    // No event loop runs between the changes, so the scheduled run has not come.
    now += Millis(20);
    call.Request();
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(call.Scheduled());
}

TEST_F(ThrottledCallTest, ARunOnDemandTakesThePlaceOfTheScheduledOne)
{
    call.Request();
    now += Millis(1);
    call.Request();
    ASSERT_TRUE(call.Scheduled());
    call.RunNow();
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(call.Scheduled());
    QTest::qWait(40);
    EXPECT_EQ(runs, 2);
}

TEST_F(ThrottledCallTest, AfterACancelTheNextChangeIsScheduledAgain)
{
    call.Request();
    now += Millis(1);
    call.Request();
    call.Cancel();
    EXPECT_FALSE(call.Scheduled());
    now += Millis(1);
    call.Request();
    EXPECT_TRUE(call.Scheduled());
    QTRY_COMPARE_WITH_TIMEOUT(runs, 2, 5000);
}

}  // namespace
