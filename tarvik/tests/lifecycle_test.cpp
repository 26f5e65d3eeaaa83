// SPDX-License-Identifier: MIT
// Link numbers, opening and closing, counters and version.
#include "linktest.h"
#include "testsupport/crowdedlistener.h"

#include <arpa/inet.h>
#include <atomic>
#include <csignal>
#include <pthread.h>
#include <chrono>
#include <ctime>
#include <thread>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tarvik::test {
namespace {

using Clock = std::chrono::steady_clock;

int noteTpi(uint8_t, uint16_t, const uint8_t *) { return 0; }

TEST(LinkLifecycle, LinkNumbersOutsideTheirRangeAreRefused)
{
    uint8_t buffer[510];
    uint16_t length = 0;
    uint8_t iface = 0;
    ZelStats stats{};
    const uint8_t one = 1;
    // The calls run while this table is being built, in the order written; the loop below only
    // compares the stored results. Serial links end at 32 and sockets cover 33 to 64, so 33 and 32
    // are each refused by the other kind's open. Link 60 is in range but not open, so its entries
    // fail for reasons other than the number.
    const struct {
        const char *call;
        int result;
    } cases[] = {
        {"Zel_Open 33", Zel_Open(33, 115200)},
        {"Zel_Open 65", Zel_Open(65, 115200)},
        {"Zel_SocketOpen 32", Zel_SocketOpen(32, 1, kLoopback)},
        {"Zel_SocketOpen 65", Zel_SocketOpen(65, 1, kLoopback)},
        {"Zel_SocketOpen null address", Zel_SocketOpen(60, 1, nullptr)},
        {"Zel_IsOpen 65", Zel_IsOpen(65)},
        {"Zel_Close 65", Zel_Close(65)},
        {"Zel_Close never opened", Zel_Close(60)},
        {"Zel_GetStats 65", Zel_GetStats(65, &stats)},
        {"Zel_TpiSendMsg 65", Zel_TpiSendMsg(65, 1, &one)},
        {"Zel_TpiSendMsg closed", Zel_TpiSendMsg(60, 1, &one)},
        {"Zel_IpSendMsg interface 0", Zel_IpSendMsg(60, 0, 1, &one)},
        {"Zel_IpSendMsg interface 8", Zel_IpSendMsg(60, 8, 1, &one)},
        {"Zel_TpiRegisterCallback 65", Zel_TpiRegisterCallback(65, noteTpi)},
        {"Zel_TpiPollMsg 65", Zel_TpiPollMsg(65, &length, buffer)},
        {"Zel_IpPollMsg 65", Zel_IpPollMsg(65, &iface, &length, buffer)},
        {"Zel_DlogSetAckResponse 65", Zel_DlogSetAckResponse(65, 1)},
        {"Zel_IpSetAckResponse 65", Zel_IpSetAckResponse(65, 1, 1)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.result, 0) << c.call;
}

TEST(LinkLifecycle, VersionIsTheHeadersWithTheAbiTwo)
{
    uint16_t major = 0, minor = 0;
    Tarvik_GetVer(&major, &minor);
    EXPECT_EQ(major, 2);
    EXPECT_EQ(major, TARVIK_VERSION_MAJOR);
    EXPECT_EQ(minor, TARVIK_VERSION_MINOR);
    EXPECT_GE(TARVIK_VERSION, 20400);
    Tarvik_GetVer(nullptr, nullptr);
    // Cleared first, so that the value left by the earlier call cannot satisfy the check.
    minor = 0;
    Tarvik_GetVer(nullptr, &minor);
    EXPECT_EQ(minor, TARVIK_VERSION_MINOR);
}

TEST(LinkLifecycle, NullLinkNeverAcknowledgesAndCountersSurviveReopening)
{
    // Counters are compared as differences from this point, so traffic of earlier tests on link 0
    // does not matter.
    StatsSince since(0);
    ASSERT_EQ(Zel_Open(0, 9600), 1);
    EXPECT_EQ(Zel_Open(0, 9600), 0) << "second open of an open link";
    EXPECT_EQ(Zel_IsOpen(0), 1);

    const uint8_t message[] = {0x10, 0x20};
    EXPECT_EQ(Zel_TpiSendMsg(0, 0, message), 0) << "an empty message is not sent";
    EXPECT_EQ(Zel_TpiSendMsg(0, sizeof message, message), 0);
    // Both sends have run by now, yet only one failed frame is counted: the empty message touched
    // no counter. The other was sent once and retried three times before it was given up.
    EXPECT_EQ(since.delta(), (Counts{.retries = 3, .framesFailed = 1}));

    const auto start = Clock::now();
    EXPECT_EQ(Zel_Close(0), 1);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(1)) << "a null link closes at once";
    EXPECT_EQ(Zel_IsOpen(0), 0);
    EXPECT_EQ(Zel_Close(0), 0);
    EXPECT_EQ(since.delta(), (Counts{.retries = 3, .framesFailed = 1})) << "closed link";

    ASSERT_EQ(Zel_Open(0, 9600), 1);
    EXPECT_EQ(Zel_TpiSendMsg(0, sizeof message, message), 0);
    // The baseline still dates from before the first open, so the two failed messages add up: 3 +
    // 3 retries and 1 + 1 failed frames.
    EXPECT_EQ(since.delta(), (Counts{.retries = 6, .framesFailed = 2}));
    EXPECT_EQ(Zel_Close(0), 1);
}

TEST(LinkLifecycle, SocketOpenFailsWhereNothingListens)
{
    // A bound socket that does not listen keeps the port taken and refuses connections.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port in addr is 0, so the system picks a free one; getsockname then reads back which it
    // was, in network byte order.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    ASSERT_EQ(::getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len), 0);

    EXPECT_EQ(Zel_SocketOpen(34, ntohs(addr.sin_port), kLoopback), 0);
    EXPECT_EQ(Zel_IsOpen(34), 0);
    ::close(fd);
}

// A signal handler receives nothing but the signal number, so its count has to be global. It is
// atomic because the handler runs on the connecting thread while the test reads it.
std::atomic<int> interruptions{0};
extern "C" void countInterruption(int) { ++interruptions; }

TEST(LinkLifecycle, ASignalDuringTheConnectDoesNotEndIt)
{
    // A handler without SA_RESTART: every signal interrupts the wait of the connect.
    struct sigaction counting {}, before {};
    counting.sa_handler = countInterruption;
    sigemptyset(&counting.sa_mask);
    ASSERT_EQ(::sigaction(SIGUSR1, &counting, &before), 0);
    testsupport::CrowdedListener listener;
    ASSERT_NE(listener.Port(), 0);

    // The value -1 means that the open has not returned yet, which sets it apart from both
    // results, 0 and 1.
    std::atomic<int> opened{-1};
    std::thread opener([&] { opened = Zel_SocketOpen(37, listener.Port(), kLoopback); });
    // Five signals at 60 ms intervals take about 300 ms, well inside the three seconds after which
    // a connect gives up, so a result at this stage could only come from an interruption.
    for (int i = 0; i < 5; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        ::pthread_kill(opener.native_handle(), SIGUSR1);
    }
    EXPECT_EQ(opened.load(), -1) << "still connecting";
    listener.MakeRoom();
    opener.join();
    EXPECT_EQ(opened.load(), 1);
    // Signals of the same kind do not queue up, so several may merge into one; only a single
    // interruption is certain enough to require.
    EXPECT_GE(interruptions.load(), 1);
    EXPECT_EQ(Zel_Close(37), 1);
    ::sigaction(SIGUSR1, &before, nullptr);
}

TEST(LinkLifecycle, AConnectThatIsNeverAnsweredGivesUpAfterThreeSeconds)
{
    testsupport::CrowdedListener listener;
    ASSERT_NE(listener.Port(), 0);
    const auto start = Clock::now();
    EXPECT_EQ(Zel_SocketOpen(38, listener.Port(), kLoopback), 0);
    const auto elapsed = Clock::now() - start;
    // The lower bound proves that the connect really waited and was not refused at once; the upper
    // one leaves room for a loaded machine.
    EXPECT_GE(elapsed, std::chrono::milliseconds(2900));
    EXPECT_LT(elapsed, std::chrono::milliseconds(5000));
    EXPECT_EQ(Zel_IsOpen(38), 0);
}

TEST(LinkLifecycle, AddressTextIsReadWithinItsBounds)
{
    auto peer = TestPeer::tcp();
    // Sixteen digits with no terminating zero. The longest plain dotted address has 15 characters,
    // so a reader has to give up by the 16th and must not look for the end beyond the array.
    char unterminated[16];
    std::fill(std::begin(unterminated), std::end(unterminated), '1');
    // Several entries are a valid address with something added. Some system address parsers stop
    // at white space and accept what came before it, so the blank, tab and newline forms check
    // that the whole text has to match.
    const char *const cases[] = {"127.0.0.1.127.0.0.1", "not an address", "",
                                 "127.0.0.256",         "127.0.0.1 ",     "127.0.0.1\t",
                                 "127.0.0.1\n",         "127.0.0.1 x",    " 127.0.0.1"};
    EXPECT_EQ(Zel_SocketOpen(35, peer->port(), unterminated), 0);
    for (const char *address : cases)
        EXPECT_EQ(Zel_SocketOpen(35, peer->port(), address), 0) << address;
    EXPECT_EQ(Zel_IsOpen(35), 0);
    // No connection was made at all, so the bad texts were refused before any attempt to reach the
    // peer.
    EXPECT_EQ(peer->connectionsAccepted(), 0);
}

TEST(LinkLifecycle, ClassicDottedAddressFormsReachTheTerminal)
{
    auto peer = TestPeer::tcp();
    // Shortened, zero-padded, octal and hexadecimal parts: all of them name 127.0.0.1.
    for (const char *address : {"127.1", "127.0.1", "127.000.000.001", "0177.0.0.1", "0x7f.0.0.1"}) {
        SCOPED_TRACE(address);
        // The peer may notice a connection later than the open returns, so the test waits for the
        // count to rise above the value taken here. Comparing with the previous count keeps the
        // five rounds independent.
        const int before = peer->connectionsAccepted();
        ASSERT_EQ(Zel_SocketOpen(63, peer->port(), address), 1);
        EXPECT_TRUE(peer->waitFor([&] { return peer->connectionsAccepted() > before; }));
        EXPECT_EQ(Zel_Close(63), 1);
    }
}

TEST(LinkLifecycle, CloseWakesAQuietLinkAndReopeningCarriesOn)
{
    auto tcp = TestPeer::tcp();
    auto pty = TestPeer::pty();
    const struct {
        uint8_t link;
        TestPeer &peer;
    } cases[] = {{36, *tcp}, {2, *pty}};
    const Bytes message = {0x41, 0x42};
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.link));
        StatsSince since(c.link);
        // The second round opens the same link number again, so anything the first close left
        // behind would show up here.
        for (int round = 0; round < 2; ++round) {
            openLinkOn(c.link, c.peer);
            EXPECT_EQ(Zel_TpiSendMsg(c.link, message.size(), message.data()), 1);
            // The receive thread is now blocked reading a peer that says nothing.
            const auto start = Clock::now();
            EXPECT_EQ(Zel_Close(c.link), 1);
            EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(900));
        }
        // Each message is accounted for once (a pseudo-terminal under heavy load may
        // miss its 100 ms ACK wait; a socket link waits a second).
        const Counts counts = since.delta();
        // The counters are read after the second close and cover both rounds, one message each.
        EXPECT_EQ(counts.framesAcked + counts.framesFailed, 2u);
        // Numbers from 33 up are sockets, where the longer wait makes a missed ACK unlikely enough
        // to demand exact counts with no retries.
        if (c.link >= 33) {
            EXPECT_EQ(counts, (Counts{.framesAcked = 2}));
        }
    }
}

// Counts the processor time of all threads in the process, so the library's own threads are
// included, while time spent sleeping is not.
std::chrono::nanoseconds processCpuTime()
{
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

TEST(LinkLifecycle, IdleLinksDoNotKeepTheProcessorBusy)
{
    // Reads that fail at once (the null link, a peer that has gone) and parked threads
    // of closed links must wait, not spin.
    auto peer = TestPeer::tcp();
    ASSERT_EQ(Zel_Open(0, 9600), 1);
    openSocketLink(61, *peer);
    openSocketLink(62, *peer);
    // Link 62 is closed before the peer drops its connection, so the three links end up in
    // different idle states: a null link, a link whose peer is gone and a closed link.
    ASSERT_EQ(Zel_Close(62), 1);
    peer->dropConnection(true);

    const auto cpuBefore = processCpuTime();
    std::this_thread::sleep_for(500ms);
    const auto cpuUsed = processCpuTime() - cpuBefore;
    // This thread sleeps during the measurement and uses next to nothing. One spinning thread
    // would use up to 500 ms in that time, twice the limit.
    EXPECT_LT(cpuUsed, 250ms) << "idle link threads are using the processor";
    EXPECT_EQ(Zel_Close(0), 1);
    EXPECT_EQ(Zel_Close(61), 1);
}

}  // namespace
}  // namespace tarvik::test
