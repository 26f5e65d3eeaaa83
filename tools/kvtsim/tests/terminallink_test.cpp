// SPDX-License-Identifier: MIT
#include "terminallink.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kvtsim {
namespace {

namespace fr = tarvik::frame;
using namespace std::chrono_literals;

// Returns only the first frame of `payload`: 300 bytes give a frame with the first 255, and the
// caller builds the next frame from the remaining 45.
Bytes Frame(uint8_t type, const Bytes &payload)
{
    uint8_t out[fr::kMaxFrame];
    std::size_t consumed = 0;
    const std::size_t size = fr::encodeNextFrame(type, payload.data(), payload.size(), out, &consumed);
    return Bytes(out, out + size);
}

// The terminal's link on one end of a socket pair; the test plays the client on the other.
class Link : public ::testing::Test {
protected:
    // Each test calls this first with its own faults and timing, which is why it is not SetUp().
    void Start(FaultOptions faultOptions, LinkTiming timing)
    {
        ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
        faults = std::make_unique<FaultInjector>(faultOptions, 1, 0);
        link = std::make_unique<TerminalLink>(fds[0], timing, *faults, trace);
        // Of each finished message only the acknowledged flag is kept, in the order in which the
        // messages finish.
        link->OnFinished([this](uint8_t, const Bytes &, bool acknowledged) { finished.push_back(acknowledged); });
    }
    void TearDown() override
    {
        // The link goes before the descriptor it works on is closed. A descriptor of -1 was never
        // opened or was already closed by the test.
        link.reset();
        for (int fd : fds)
            if (fd >= 0)
                close(fd);
    }
    void ClientSends(const Bytes &bytes) { ASSERT_EQ(write(fds[1], bytes.data(), bytes.size()), ssize_t(bytes.size())); }
    // Runs the link for about `duration` (bounded passes).
    void PumpFor(std::chrono::milliseconds duration)
    {
        const auto end = Clock::now() + duration;
        // Each pass gets at most 10 ms and never runs beyond `end`. A false return means the link
        // has ended, which is a failure for the tests that use this helper.
        for (int pass = 0; pass < 10000 && Clock::now() < end; ++pass)
            ASSERT_TRUE(link->Pump(std::min(end, Clock::now() + 10ms), received));
    }
    // What the client has received so far.
    Bytes ClientReads()
    {
        Bytes bytes;
        uint8_t buffer[1024];
        for (int pass = 0; pass < 100; ++pass) {
            // A zero timeout takes what is already there without waiting, so call PumpFor() first
            // to give the link time to write.
            pollfd pfd{fds[1], POLLIN, 0};
            if (poll(&pfd, 1, 0) <= 0)
                break;
            const ssize_t n = read(fds[1], buffer, sizeof buffer);
            if (n <= 0)
                break;
            bytes.insert(bytes.end(), buffer, buffer + n);
        }
        return bytes;
    }

    // fds[0] belongs to the link, fds[1] to the client played by the test.
    int fds[2] = {-1, -1};
    Trace trace{false};
    std::unique_ptr<FaultInjector> faults;
    std::unique_ptr<TerminalLink> link;
    // Pump() adds to this list across passes, so a test that checks several inputs clears it in
    // between.
    std::vector<ReceivedMessage> received;
    std::vector<bool> finished;  // one entry per message done with: acknowledged or not
};

TEST_F(Link, AnswersEachIncomingFrameOrByte)
{
    Start({}, {});
    // A frame with a one-byte payload is five bytes long: type, length, payload, check byte,
    // trailer. Index 3 is therefore the check byte and index 4 the trailer.
    Bytes badCheck = Frame(0x02, {0xD7});
    badCheck[3] ^= 1;
    Bytes badTrailer = Frame(0x02, {0xD7});
    badTrailer[4] = 0x04;
    const struct {
        const char *name;
        Bytes in;
        Bytes answer;
        std::size_t messages;
    } cases[] = {
        {"good TPI frame", Frame(0x02, {0x10, 0x20, 0x30}), {fr::kAck}, 1},
        {"good IP frame", Frame(0x83, {0x41}), {fr::kAck}, 1},
        {"wrong check byte", badCheck, {fr::kNak}, 0},
        {"wrong trailer", badTrailer, {fr::kNak}, 0},
        {"bytes between frames", {0x03, 0xFF, 0x00}, {}, 0},
        {"stray ACK and NAK", {fr::kAck, fr::kNak}, {}, 0},
    };
    // One link serves all cases in turn, so a frame left half parsed by one case would disturb the
    // next.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        received.clear();
        ClientSends(c.in);
        PumpFor(30ms);
        EXPECT_EQ(ClientReads(), c.answer);
        EXPECT_EQ(received.size(), c.messages);
    }
    // The counters are totals over the whole table: the two damaged frames were answered with a
    // NAK, and one stray NAK came in.
    EXPECT_EQ(link->Counters().naksSent, 2u);
    EXPECT_EQ(link->Counters().naksReceived, 1u);
}

TEST_F(Link, PutsATwoFrameMessageTogether)
{
    Start({}, {});
    Bytes message(300);
    // Counting byte values reveal a lost, repeated or swapped part. The message splits into 255 +
    // 45 bytes.
    for (std::size_t i = 0; i < message.size(); ++i)
        message[i] = static_cast<uint8_t>(i);
    Bytes first = Frame(0x01, message);  // the continued frame with 255 bytes
    // A length byte of 0 marks a full frame that is continued by the next one.
    ASSERT_EQ(first[1], 0);
    ClientSends(first);
    ClientSends(Frame(0x01, Bytes(message.begin() + 255, message.end())));
    PumpFor(30ms);
    // Every frame gets its own ACK, although the two frames yield a single message.
    EXPECT_EQ(ClientReads(), (Bytes{fr::kAck, fr::kAck}));
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].type, 0x01);
    EXPECT_EQ(received[0].bytes, message);
}

TEST_F(Link, SendsAReplyAndFinishesOnTheClientsAck)
{
    Start({}, {});
    link->Queue(0x02, {0xD8, 'A', 0, 'B', 0}, Clock::now());
    PumpFor(20ms);
    EXPECT_EQ(ClientReads(), Frame(0x02, {0xD8, 'A', 0, 'B', 0}));
    // Having sent the frame is not enough; the link stays busy until the client's ACK arrives.
    EXPECT_FALSE(link->Idle());
    ClientSends({fr::kAck});
    PumpFor(20ms);
    EXPECT_TRUE(link->Idle());
    EXPECT_EQ(link->Counters().messagesDelivered, 1u);
    EXPECT_EQ(link->Counters().transmissions, 1u);
    EXPECT_EQ(finished, std::vector<bool>{true});
}

TEST_F(Link, SendsTheSecondFrameOfALongMessageOnlyAfterTheFirstAck)
{
    Start({}, {});
    const Bytes message(300, 0x5A);
    link->Queue(0x01, message, Clock::now());
    PumpFor(20ms);
    EXPECT_EQ(ClientReads(), Frame(0x01, message));
    ClientSends({fr::kAck});
    PumpFor(20ms);
    EXPECT_EQ(ClientReads(), Frame(0x01, Bytes(45, 0x5A)));
    // The first ACK only releases the second frame; the message is reported as finished after the
    // last one.
    EXPECT_TRUE(finished.empty());
    ClientSends({fr::kAck});
    PumpFor(20ms);
    EXPECT_TRUE(link->Idle());
    EXPECT_EQ(finished, std::vector<bool>{true});
}

TEST_F(Link, RetransmitsAfterTheWaitAndGivesUpAfterTheLastTry)
{
    // `tries` counts the first transmission too, so 2 allows one retransmission.
    Start({}, {.tries = 2, .ackWait = 300ms});
    const Bytes frame = Frame(0x02, {0xF1});
    link->Queue(0x02, {0xF1}, Clock::now());
    PumpFor(20ms);
    EXPECT_EQ(ClientReads(), frame);
    ClientSends({fr::kNak});  // a NAK does not shorten the wait
    // About 70 ms have passed by now, well inside the 300 ms wait, so nothing may have been sent
    // again.
    PumpFor(50ms);
    EXPECT_EQ(ClientReads(), Bytes{});
    PumpFor(600ms);
    EXPECT_EQ(ClientReads(), frame);  // the one retransmission
    // Leaves ample time for the wait after the last try to run out, upon which the message is
    // given up.
    PumpFor(400ms);
    EXPECT_TRUE(link->Idle());
    EXPECT_EQ(link->Counters().messagesFailed, 1u);
    EXPECT_EQ(link->Counters().transmissions, 2u);
    EXPECT_EQ(finished, std::vector<bool>{false});
    EXPECT_EQ(ClientReads(), Bytes{});
}

TEST_F(Link, CorruptFaultDamagesTheCheckByte)
{
    Start({.corrupt = 1.0}, {});
    link->Queue(0x02, {0x1F, 1, 2, 3}, Clock::now());
    PumpFor(20ms);
    const Bytes sent = ClientReads();
    fr::Parser parser;
    // Collects just the events that end a frame, good or damaged; None is what the parser returns
    // in between.
    std::vector<fr::ParseEvent> events;
    for (uint8_t b : sent)
        if (const auto event = parser.feed(b); event != fr::ParseEvent::None)
            events.push_back(event);
    // Type, length, four payload bytes, check byte and trailer make 8: the damaged frame keeps its
    // full length.
    EXPECT_EQ(sent.size(), 8u);
    EXPECT_EQ(events, std::vector{fr::ParseEvent::Damaged});
    EXPECT_EQ(link->Counters().corrupted, 1u);
}

TEST_F(Link, DropAckFaultLeavesAGoodFrameUnansweredAndUntaken)
{
    // A probability of 1.0 makes the fault certain, so the result does not depend on the random
    // seed.
    Start({.dropAck = 1.0}, {});
    ClientSends(Frame(0x02, {0xD7}));
    PumpFor(30ms);
    EXPECT_EQ(ClientReads(), Bytes{});
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(link->Counters().acksWithheld, 1u);
}

TEST_F(Link, AClientThatStopsReadingEndsThePumpInsteadOfBlockingIt)
{
    Start({}, {});
    // A flood of frames that the link answers one ACK byte each, to a client that reads
    // none of them: the socket's buffer fills and a write stops making progress.
    Bytes flood;
    // 2000 frames of five bytes are 10,000 bytes, all written before the link runs, and would call
    // for 2000 separate ACKs.
    for (int i = 0; i < 2000; ++i) {
        const Bytes frame = Frame(0x02, {0xD7});
        flood.insert(flood.end(), frame.begin(), frame.end());
    }
    ClientSends(flood);
    const auto start = Clock::now();
    bool pumping = true;
    // Pump() is called directly because PumpFor() would treat the expected false as a failure. The
    // pass and time limits end the loop if the link keeps returning true.
    for (int pass = 0; pass < 10000 && pumping && Clock::now() - start < 20s; ++pass)
        pumping = link->Pump(Clock::now() + 10ms, received);
    EXPECT_FALSE(pumping);
    // The 3 s on top of the stall limit allow for a slow machine.
    EXPECT_LT(Clock::now() - start, kStallLimit + 3s);
    // Messages taken before the stall remain available to the caller.
    EXPECT_GT(received.size(), 10u);
}

TEST_F(Link, ClientLeavingEndsThePump)
{
    Start({}, {});
    close(fds[1]);
    // Keeps TearDown() from closing the same number twice.
    fds[1] = -1;
    EXPECT_FALSE(link->Pump(Clock::now() + 100ms, received));
}

}  // namespace
}  // namespace kvtsim
