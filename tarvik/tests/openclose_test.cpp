// SPDX-License-Identifier: MIT
// Opening and closing a link while other threads open or close it, or while its
// callbacks run.
#include "linktest.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <latch>
#include <thread>
#include <vector>

namespace tarvik::test {
namespace {

using Clock = std::chrono::steady_clock;
using frame::kTypeTpi;

constexpr int kCallers = 16;

// Threads of this process, the library's link threads among them.
long threadCount()
{
    long n = 0;
    for ([[maybe_unused]] const auto &entry :
         std::filesystem::directory_iterator("/proc/self/task"))
        ++n;
    return n;
}

// Runs `call` on kCallers threads released at the same moment; returns how many got 1.
int successesOfSimultaneous(const std::function<int()> &call)
{
    std::latch start(kCallers);
    std::atomic<int> successes{0};
    std::vector<std::thread> callers;
    for (int i = 0; i < kCallers; ++i)
        callers.emplace_back([&] {
            start.arrive_and_wait();
            successes += call() == 1 ? 1 : 0;
        });
    for (auto &t : callers)
        t.join();
    return successes;
}

TEST(LinkOpenClose, OfManyThreadsOpeningOneLinkExactlyOneOpensItAndStartsItsThreads)
{
    auto peer = TestPeer::tcp();
    const struct {
        const char *name;
        uint8_t link;
        std::function<int()> open;
    } cases[] = {
        {"socket link", 57, [&] { return int(Zel_SocketOpen(57, peer->port(), kLoopback)); }},
        {"null link", 0, [] { return Zel_Open(0, 9600); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const long threadsBefore = threadCount();
        EXPECT_EQ(successesOfSimultaneous(c.open), 1);
        EXPECT_EQ(Zel_IsOpen(c.link), 1);
        // A receive and a dispatch thread, unless an earlier test started them already.
        EXPECT_LE(threadCount() - threadsBefore, 2);
        EXPECT_EQ(successesOfSimultaneous([&] { return Zel_Close(c.link); }), 1);
        EXPECT_EQ(Zel_IsOpen(c.link), 0);
    }
    EXPECT_EQ(peer->connectionsAccepted(), 1);
}

TEST(LinkOpenClose, ALinkOpenedByManyThreadsAtOnceHasOneReaderOfItsConnection)
{
    auto peer = TestPeer::tcp();
    ASSERT_EQ(
        successesOfSimultaneous([&] { return int(Zel_SocketOpen(58, peer->port(), kLoopback)); }),
        1);
    ASSERT_TRUE(peer->waitFor([&] { return peer->connectionsAccepted() == 1; }));
    ASSERT_EQ(Zel_TpiSetAckResponse(58, 1), 1);
    StatsSince since(58);
    // Each message goes out and comes back; a second reader of the connection would
    // take bytes of the frames or the ACKs from the first.
    constexpr int kExchanges = 200;
    int sent = 0;
    int polledIntact = 0;
    for (int i = 0; i < kExchanges; ++i) {
        const Bytes message = {0x40, static_cast<uint8_t>(i)};
        peer->sendMessage(kTypeTpi, message);
        ASSERT_TRUE(peer->waitForControls(static_cast<std::size_t>(i + 1)));
        sent += Zel_TpiSendMsg(58, message.size(), message.data());
        uint8_t buffer[510];
        uint16_t length = 0;
        if (Zel_TpiPollMsg(58, &length, buffer) == 1 && Bytes(buffer, buffer + length) == message)
            ++polledIntact;
    }
    EXPECT_EQ(sent, kExchanges);
    EXPECT_EQ(polledIntact, kExchanges);
    EXPECT_EQ(peer->controls(), std::string(kExchanges, 'A'));
    EXPECT_EQ(since.delta(), (Counts{.framesAcked = kExchanges, .framesReceived = kExchanges}));
    EXPECT_EQ(peer->damagedFrames(), 0);
    EXPECT_EQ(Zel_Close(58), 1);
}

// Opens a socket link to the peer with `callback` taking its TPI messages.
void openWithTpiCallback(uint8_t link, TestPeer &peer, ZelMsgCallback callback)
{
    openSocketLink(link, peer);
    ASSERT_EQ(Zel_TpiRegisterCallback(link, callback), 1);
    ASSERT_EQ(Zel_TpiSetAckResponse(link, 1), 1);
}

// A callback that outlasts the close's wait for the link threads (5.1 s), then tries to
// close its own link, which another thread is closing.
std::atomic<bool> slowEntered{false};
std::atomic<bool> slowReturned{false};
std::atomic<int> nestedCloseResult{-1};

int slowCallback(uint8_t link, uint16_t, const uint8_t *)
{
    slowEntered = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5600));
    nestedCloseResult = Zel_Close(link);
    slowReturned = true;
    return 0;
}

TEST(LinkOpenClose, CloseReturnsOnlyOnceARunningCallbackHasReturned)
{
    auto peer = TestPeer::tcp();
    ASSERT_NO_FATAL_FAILURE(openWithTpiCallback(59, *peer, slowCallback));
    peer->sendMessage(kTypeTpi, {0x1F});
    ASSERT_TRUE(peer->waitFor([] { return slowEntered.load(); }));

    EXPECT_EQ(Zel_Close(59), 1);
    EXPECT_TRUE(slowReturned) << "Close returned while the callback was still running";
    EXPECT_EQ(nestedCloseResult, 0) << "the link was being closed by another thread";
    EXPECT_EQ(Zel_IsOpen(59), 0);
}

std::atomic<int> ownCloseResult{-1};
std::atomic<int> callsAfterOwnClose{0};

int closeOwnLink(uint8_t link, uint16_t, const uint8_t *)
{
    if (ownCloseResult != -1) {
        ++callsAfterOwnClose;
        return 0;
    }
    ownCloseResult = Zel_Close(link);
    return 0;
}

TEST(LinkOpenClose, ACallbackClosesItsOwnLinkWithoutWaitingForItself)
{
    auto peer = TestPeer::tcp();
    ASSERT_NO_FATAL_FAILURE(openWithTpiCallback(51, *peer, closeOwnLink));
    const auto start = Clock::now();
    peer->sendMessage(kTypeTpi, {0x01});
    peer->sendMessage(kTypeTpi, {0x02});
    ASSERT_TRUE(peer->waitFor([] { return ownCloseResult.load() != -1; }));
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(ownCloseResult, 1);
    EXPECT_EQ(Zel_IsOpen(51), 0);
    // The close removed the callback: nothing more is delivered to it.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(callsAfterOwnClose, 0);
}

}  // namespace
}  // namespace tarvik::test
