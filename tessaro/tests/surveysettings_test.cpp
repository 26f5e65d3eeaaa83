// SPDX-License-Identifier: MIT
#include "core/surveysettings.h"

#include <gtest/gtest.h>

// Covers the settings holder and its text helpers: the initial values, the reading of a step typed
// as text, the antenna label and the connection state. One call of SetConnectionState changes the
// label, the status text and the flags together.
TEST(SurveySettings, StartsWithTheInitialValues)
{
    SurveySettingsHolder settings;
    int first = 0, last = 0;
    settings.GetRange(first, last);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 251);
    EXPECT_EQ(settings.GetStep(), 1);
    EXPECT_EQ(settings.GetWindowSize(), 10);
    EXPECT_EQ(settings.GetSelectedAntenna(), -1);
    EXPECT_EQ(settings.GetAntennaText(), "All");
}

TEST(SurveySettings, StepTextIsReadLikeANumberPrefix)
{
    // Leading blanks and one sign are accepted, then digits up to the first other character, so "
    // 2 7" gives 2. Text without digits gives 0, and values too large for an int stop at its
    // limits.
    const struct { const char *text; int step; } cases[] = {
        {"  +5x", 5}, {"", 0}, {"abc", 0}, {"10", 10}, {"-3", -3}, {" 2 7", 2},
        {"+", 0}, {"99999999999999", 2147483647}, {"-99999999999999", -2147483647 - 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ParseStepText(c.text), c.step) << '"' << c.text << '"';
}

TEST(SurveySettings, AntennaTextNamesTheElement)
{
    // Elements count from 0 inside the program and from 1 in the text.
    EXPECT_EQ(AntennaText(2), "3");
    EXPECT_EQ(AntennaText(0), "1");
    EXPECT_EQ(AntennaText(6), "7");
}

TEST(SurveySettings, ConnectionStateSetsLabelStatusAndFlags)
{
    SurveySettingsHolder settings;
    settings.SetConnectionState(ConnectionState::Connecting);
    EXPECT_TRUE(settings.startStopEnabled) << "Stop ends the identification";
    // An attempt to connect already counts as busy, so the button offers Stop before the
    // connection stands.
    EXPECT_FALSE(settings.idle);
    EXPECT_EQ(settings.startStopLabel, "Stop");
    EXPECT_EQ(settings.statusText, "Connecting");
    settings.SetConnectionState(ConnectionState::Connected);
    EXPECT_TRUE(settings.startStopEnabled);
    EXPECT_EQ(settings.statusText, "Connected");
    settings.SetConnectionState(ConnectionState::Disconnected);
    EXPECT_TRUE(settings.idle);
    EXPECT_EQ(settings.startStopLabel, "Start");
    EXPECT_EQ(settings.statusText, "Disconnected");
}
