// SPDX-License-Identifier: MIT
#include "core/tpimessages.h"
#include "tpiresponder.h"
#include "tpitestmessages.h"

#include <gtest/gtest.h>

namespace kvtsim {
namespace {

using namespace kvtsimtest;

// Each test gets a fresh fixture, so it starts outside test mode, with no channel tuned and no
// reports made.
class Responder : public ::testing::Test {
protected:
    // Declared before the responder, which keeps a reference to it: members are destroyed in
    // reverse order, so the sky outlives its user.
    SkyModel sky{SourceDirection{0.0, 45.0}, 7};
    TpiResponder responder{TerminalIdentity{"CP 1.2", "DSP 3.4", "356938035643809"}, sky};
};

TEST_F(Responder, IdentifiesWithExactReplyLayouts)
{
    EXPECT_EQ(responder.Respond(kExst), std::nullopt);
    const Bytes rsvn{0xD8, 'C', 'P', ' ', '1', '.', '2', 0, 'D', 'S', 'P', ' ', '3', '.', '4', 0};
    EXPECT_EQ(responder.Respond(kRqvn), rsvn);
    // After the code, 0x08 counts the octets that follow. 0x3A holds the first digit, 3, above the
    // odd flag and type; each later octet holds two digits, the earlier one in the low nibble, so
    // 5 and 6 give 0x65.
    const Bytes rsee{0xDA, 0x08, 0x3A, 0x65, 0x39, 0x08, 0x53, 0x46, 0x83, 0x90};
    EXPECT_EQ(responder.Respond(kRqee), rsee);
}

TEST_F(Responder, FollowsTestModeAndTunedChannel)
{
    // Each step: command, the code of the reply (0 for none), test mode, tuned channel.
    const struct {
        // One responder runs through all steps, so each row depends on the state left by the rows
        // before it; insert new steps with that in mind.
        Bytes command;
        uint8_t replyCode;
        bool testMode;
        int channel;
    } steps[] = {
        {kAnt7, kTpiEr02, false, 0},         // not in test mode
        {kEtst, 0, true, 0},
        {kAnt7, kTpiEr02, true, 0},          // no channel tuned yet
        {L1rx(37), 0, true, 37},
        {kAnt7, kTpiRssi7, true, 37},
        {L1rx(0), kTpiEr02, true, 37},       // outside 1..251: refused, tuning kept
        {L1rx(252), kTpiEr02, true, 37},
        {Bytes{0x19, 0, 0}, kTpiEr02, true, 37},
        {L1rx(251), 0, true, 251},
        {kExst, 0, false, 251},
        {kAnt7, kTpiEr02, false, 251},
        {kUift, 0, true, 251},
        {kAnt7, kTpiRssi7, true, 251},
        {Bytes{0x42}, kTpiEr01, true, 251},  // unknown command
    };
    int index = 0;
    for (const auto &step : steps) {
        SCOPED_TRACE(index++);
        const auto reply = responder.Respond(step.command);
        if (step.replyCode == 0) {
            EXPECT_EQ(reply, std::nullopt);
        } else {
            // Stops the test before an empty reply is dereferenced.
            ASSERT_TRUE(reply.has_value());
            EXPECT_EQ(reply->front(), step.replyCode);
        }
        EXPECT_EQ(responder.InTestMode(), step.testMode);
        EXPECT_EQ(responder.TunedChannel(), step.channel);
    }
}

TEST_F(Responder, Rssi7CarriesTheSkyAsRawValues)
{
    responder.Respond(kEtst);
    responder.Respond(L1rx(120));
    const auto reply = responder.Respond(kAnt7);
    ASSERT_TRUE(reply.has_value());
    ASSERT_EQ(reply->size(), kRssi7Length);
    // The responder passes its report count to the sky before raising it, so the first report uses
    // moment 0.
    const auto expected = sky.ElementRssiDb(120, 0);  // the first report of this responder
    const auto values = Rssi7Values(*reply);
    // Raw values move in steps of 1/64 dB, so the tolerance is one such step.
    for (int k = 0; k < 7; ++k)
        EXPECT_NEAR(values[k], expected[k], 1.0 / 64) << "element " << k + 1;
}

}  // namespace
}  // namespace kvtsim
