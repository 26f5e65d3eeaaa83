// SPDX-License-Identifier: MIT
// The fixture of the session tests: a survey document against the journaling fake link,
// with helpers to identify the terminal and to read the commanded channels back.
#pragma once

#include "sessiontestsupport.h"

#include "core/tessarodoc.h"

#include <gtest/gtest.h>

inline const uint32_t kLoopback = 0x7F000001;
inline const Bytes kRsvn = RsvnReply("CP 4.2.1", "DSP 7.0");
inline const std::string kImei = "353456789012345";

class SessionTest : public ::testing::Test, protected JournaledDocument {
protected:
    void SetUp() override
    {
        EnsureQtApplication();
        // Long enough never to fire unless a test waits for them.
        doc.SetTimeoutsForTesting(60000, 60000);
        doc.SetMessageView(&view);
    }

    // Connects and identifies; the journal then starts empty in state Connected.
    void ConnectAndIdentify()
    {
        doc.Connect(kLoopback);
        Deliver(kRsvn);
        Deliver(RseeReply(kImei));
        ASSERT_EQ(doc.GetState(), ConnectionState::Connected);
        journal.clear();
    }

    // The channels of the L1RX commands in the journal, in order.
    std::vector<int> CommandedChannels() const
    {
        std::vector<int> channels;
        const std::string prefix = "Information: Sending TPI L1RX channel ";
        for (const auto &line : journal)
            if (line.rfind(prefix, 0) == 0)
                channels.push_back(std::stoi(line.substr(prefix.size())));
        return channels;
    }

    std::vector<std::string> ParamKeys() const
    {
        std::vector<std::string> keys;
        for (const auto &param : doc.Store().GetParams())
            keys.push_back(param.key);
        return keys;
    }
};
