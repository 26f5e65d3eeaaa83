// SPDX-License-Identifier: MIT
// Runs the plain C client against the test peer.
#include "linktest.h"

#include <future>

// Plays the peer's part for the C client: takes its request, sends the reply and checks the result
// the client returns.
extern "C" int tarvik_c_client_exchange(uint8_t link, uint16_t port, const char *message,
                                        const char *expected);

namespace tarvik::test {
namespace {

TEST(CClient, ExchangesAMessageWithThePeer)
{
    auto peer = TestPeer::tcp();
    // The client blocks while it polls for the answer, so it needs its own thread; this one must
    // stay free to send that answer.
    auto client = std::async(std::launch::async, [&] {
        return tarvik_c_client_exchange(58, peer->port(), "RQVN", "RSVN 2.4");
    });
    ASSERT_TRUE(peer->waitFor([&] { return !peer->messages().empty(); }));
    EXPECT_EQ(peer->messages()[0], (Bytes{'R', 'Q', 'V', 'N'}));
    const std::string reply = "RSVN 2.4";
    peer->sendMessage(frame::kTypeTpi, Bytes(reply.begin(), reply.end()));
    EXPECT_EQ(client.get(), 1);
    EXPECT_EQ(peer->controls(), "A");
}

}  // namespace
}  // namespace tarvik::test
