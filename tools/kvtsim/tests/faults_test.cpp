// SPDX-License-Identifier: MIT
#include "core/tpimessages.h"
#include "faults.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kvtsim {
namespace {

// Drives the fault injector directly, without a link or a simulator process. Reply faults are
// checked by passing the same reply through Shape again and again and comparing the resulting
// codes, and link faults by drawing many times and comparing the patterns. This sample reply
// stands for any answer the terminal might give, as only its first byte is compared.
const Bytes kRssi7(29, 0x1F);

// Shapes `count` replies to one command and gives the reply codes (0 for silence).
std::vector<uint8_t> ShapeMany(FaultInjector &faults, uint8_t command, const Bytes &reply, int count)
{
    std::vector<uint8_t> codes;
    for (int i = 0; i < count; ++i) {
        const auto shaped = faults.Shape(command, reply);
        codes.push_back(shaped ? shaped->front() : 0);
    }
    return codes;
}

TEST(Faults, ReplyFaults)
{
    // Options not named in a case keep their defaults, so each case turns on one fault at most.
    // With an error every 3, the third and sixth replies are replaced and the others pass
    // unchanged.
    const struct {
        const char *name;
        FaultOptions options;
        uint8_t command;
        std::vector<uint8_t> expected;
    } cases[] = {
        {"none", {}, kTpiAnt7, {0x1F, 0x1F, 0x1F}},
        {"silent after 2", {.silentAfter = 2}, kTpiAnt7, {0x1F, 0x1F, 0, 0}},
        {"silent after 0", {.silentAfter = 0}, kTpiAnt7, {0, 0}},
        {"silent only for ANT7", {.silentAfter = 0}, kTpiRqvn, {0x1F, 0x1F}},
        {"no identify", {.noIdentify = true}, kTpiRqvn, {0, 0}},
        {"no identify leaves ANT7", {.noIdentify = true}, kTpiAnt7, {0x1F}},
        {"error every 3", {.errorEvery = 3}, kTpiAnt7, {0x1F, 0x1F, kTpiEr01, 0x1F, 0x1F, kTpiEr01}},
        {"hang up after 2: nothing more", {.hangupAfter = 2}, kTpiAnt7, {0x1F, 0x1F, 0, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The injector counts replies, so every case needs a new one to start from zero.
        FaultInjector faults(c.options, 1, 0);
        EXPECT_EQ(ShapeMany(faults, c.command, kRssi7, static_cast<int>(c.expected.size())), c.expected);
    }
}

TEST(Faults, HangupIsDueAfterTheNthReply)
{
    FaultInjector faults({.hangupAfter = 2}, 1, 0);
    EXPECT_FALSE(faults.HangupDue());
    EXPECT_EQ(faults.Shape(kTpiRqvn, std::nullopt), std::nullopt);  // silence counts for nothing
    faults.Shape(kTpiAnt7, kRssi7);
    EXPECT_FALSE(faults.HangupDue());
    faults.Shape(kTpiAnt7, kRssi7);
    EXPECT_TRUE(faults.HangupDue());
}

TEST(Faults, LinkFaultsFollowProbabilityAndSeed)
{
    // The pattern of 1000 draws of one kind.
    auto draws = [](FaultOptions options, uint64_t seed, bool ack) {
        // A new injector for each run restarts the random sequence, which is what makes two runs
        // with one seed comparable.
        FaultInjector faults(options, seed, 0);
        std::vector<bool> hits;
        for (int i = 0; i < 1000; ++i)
            hits.push_back(ack ? faults.DropAck() : faults.Corrupt());
        return hits;
    };
    auto count = [](const std::vector<bool> &hits) { return std::count(hits.begin(), hits.end(), true); };
    EXPECT_EQ(count(draws({}, 1, true)), 0);
    EXPECT_EQ(count(draws({.dropAck = 1.0}, 1, true)), 1000);
    EXPECT_EQ(count(draws({.corrupt = 1.0}, 1, false)), 1000);
    EXPECT_EQ(count(draws({.corrupt = 1.0}, 1, true)), 0);
    const auto half = draws({.dropAck = 0.5}, 1, true);
    // 500 hits are expected with a standard deviation of about 16, so the limits lie some six
    // deviations away.
    EXPECT_GT(count(half), 400);
    EXPECT_LT(count(half), 600);
    EXPECT_EQ(draws({.dropAck = 0.5}, 1, true), half);  // the same seed replays
    EXPECT_NE(draws({.dropAck = 0.5}, 2, true), half);  // another seed does not
}

}  // namespace
}  // namespace kvtsim
