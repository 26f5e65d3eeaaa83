// SPDX-License-Identifier: MIT
// The simulator as a child process, driven through the link library on loopback.
#include "core/elementdirections.h"
#include "rawclient.h"
#include "tarvik.h"
#include "testsupport/childprocess.h"
#include "testsupport/kvtsimprocess.h"
#include "tpitestmessages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <numbers>
#include <optional>
#include <thread>
#include <unistd.h>

namespace {

using namespace kvtsimtest;
using namespace std::chrono_literals;

// Runs the simulator with chosen options and compares its replies, files and exit status with what
// those options ask for. Where the library is the client, its callbacks put each message into a
// static inbox on the dispatch thread, and the test thread takes it out with a time limit. Connect
// has to come before Ask, Tell and Growth, which all work on this one link number. Tests that must
// withhold an ACK or watch the connection close start their own simulator and speak frames through
// RawClient instead.
constexpr uint8_t kLink = 33;

// The built simulator on a free loopback port, ending by itself after a minute at the latest.
struct SimProcess : testsupport::KvtsimProcess {
    explicit SimProcess(const std::vector<std::string> &args) : KvtsimProcess(KVTSIM_PATH, args, 60s) {}
};

// What the library's dispatch thread delivers, one queue per kind of callback.
template <typename Item, int Kind>
class Inbox {
public:
    // Static because the library's callbacks are plain function pointers, with no argument that
    // could carry an inbox object.
    static void Put(Item item)
    {
        std::lock_guard lock(mutex_);
        items_.push_back(std::move(item));
        arrived_.notify_all();
    }
    // Returns at once if an item is already queued, since the predicate is tested before the first
    // wait. An empty result means that nothing came within the timeout, which tests also use to
    // prove silence.
    static std::optional<Item> Next(std::chrono::milliseconds timeout)
    {
        std::unique_lock lock(mutex_);
        if (!arrived_.wait_for(lock, timeout, [] { return !items_.empty(); }))
            return std::nullopt;
        Item item = std::move(items_.front());
        items_.pop_front();
        return item;
    }
    // The queues live as long as the process, so items left by an earlier test or connection have
    // to be thrown away before a new one begins.
    static void Clear()
    {
        std::lock_guard lock(mutex_);
        items_.clear();
    }

private:
    // Each instantiation has its own set of these. Kind is what keeps the TPI and IP inboxes
    // apart, as both hold Bytes and would otherwise be one queue.
    static inline std::mutex mutex_;
    static inline std::condition_variable arrived_;
    static inline std::deque<Item> items_;
};

using TpiInbox = Inbox<Bytes, 0>;
using IpInbox = Inbox<Bytes, 1>;
struct LogRecord {
    uint16_t id;
    uint8_t iface, primitive;
};
using RecordInbox = Inbox<LogRecord, 2>;

int DeliverTpi(uint8_t, uint16_t length, const uint8_t *bytes)
{
    // Copies the bytes, so the queued message does not depend on the library's buffer after the
    // callback returns.
    TpiInbox::Put(Bytes(bytes, bytes + length));
    return 1;
}

int DeliverIp(uint16_t length, const uint8_t *bytes)
{
    IpInbox::Put(Bytes(bytes, bytes + length));
    return 1;
}

int DeliverRecord(uint8_t, uint16_t id, const uint8_t *header)
{
    RecordInbox::Put(LogRecord{id, header[0], header[1]});
    return 1;
}

Bytes ReadFile(const std::filesystem::path &path)
{
    // A file that does not exist yet reads as empty, which lets callers poll for output the
    // simulator has still to write.
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A fresh directory under the system's temporary directory, removed at the end.
struct ScratchDir {
    ScratchDir()
        : path(std::filesystem::temp_directory_path() /
               ("kvtsim-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++)))
    {
        // The process id and counter keep directories of running tests apart, but an id can come
        // round again, so leftovers under the same name are cleared first.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~ScratchDir() { std::filesystem::remove_all(path); }
    static inline int counter = 0;
    std::filesystem::path path;
};

class Terminal : public ::testing::Test {
protected:
    void Connect(const std::vector<std::string> &args)
    {
        // Ends the previous simulator and frees the link number, so one test can connect several
        // times with different options. The inbox is cleared only after that, when the old
        // connection can add nothing more.
        Disconnect();
        TpiInbox::Clear();
        sim_ = std::make_unique<SimProcess>(args);
        ASSERT_TRUE(sim_->Started()) << "listening line: " << sim_->ListeningLine();
        ASSERT_EQ(Zel_SocketOpen(kLink, sim_->Port(), "127.0.0.1"), 1);
        ASSERT_EQ(Zel_TpiRegisterCallback(kLink, &DeliverTpi), 1);
        Zel_TpiSetAckResponse(kLink, 1);
        // Taken once the link is open, as the baseline that Growth subtracts.
        Zel_GetStats(kLink, &before_);
    }
    // The simulator goes first, so that the library's reader sees the connection end.
    void Disconnect()
    {
        // Tests that keep their simulator in a local variable leave sim_ empty, so TearDown does
        // nothing for them.
        if (!sim_)
            return;
        sim_.reset();
        Dlog_Close(kLink);
        Zel_TpiRegisterCallback(kLink, nullptr);
        Zel_Close(kLink);
    }
    void TearDown() override { Disconnect(); }

    std::optional<Bytes> Ask(const Bytes &command, std::chrono::milliseconds wait = 2000ms)
    {
        // The reply is simply the next message in the inbox, not one matched to the command. A
        // reply left unread by an earlier step would therefore be taken for this one's.
        EXPECT_EQ(Zel_TpiSendMsg(kLink, static_cast<uint16_t>(command.size()), command.data()), 1);
        return TpiInbox::Next(wait);
    }
    void Tell(const Bytes &command)
    {
        // For commands that get no reply: success means only that the frame was acknowledged, and
        // the inbox is not looked at.
        EXPECT_EQ(Zel_TpiSendMsg(kLink, static_cast<uint16_t>(command.size()), command.data()), 1);
    }
    void EnterTestModeOn(int channel)
    {
        Tell(kEtst);
        Tell(kUift);
        Tell(L1rx(channel));
    }
    // Counter growth since Connect.
    ZelStats Growth()
    {
        ZelStats now{};
        Zel_GetStats(kLink, &now);
        // The values are matched to the members by position, so their order must follow the
        // declaration of ZelStats.
        return ZelStats{now.dlogOverflows - before_.dlogOverflows, now.tpiOverflows - before_.tpiOverflows,
                        now.ipOverflows - before_.ipOverflows, now.framesAcked - before_.framesAcked,
                        now.retries - before_.retries, now.framesFailed - before_.framesFailed,
                        now.framesReceived - before_.framesReceived, now.rxErrors - before_.rxErrors,
                        now.naksReceived - before_.naksReceived};
    }

    std::unique_ptr<SimProcess> sim_;
    ZelStats before_{};
};

TEST_F(Terminal, IdentifiesAndReportsChannelsWithExactLayouts)
{
    Connect({"--cp-version", "CP 9.1", "--dsp-version", "DSP 4", "--imei", "490154203237518"});
    Tell(kExst);
    // The code 0xD8 is followed by both version texts, each closed by a zero byte.
    EXPECT_EQ(Ask(kRqvn), (Bytes{0xD8, 'C', 'P', ' ', '9', '.', '1', 0, 'D', 'S', 'P', ' ', '4', 0}));
    // Digit 1 beside the odd flag and type, then two digits an octet, the even-numbered one low.
    EXPECT_EQ(Ask(kRqee), (Bytes{0xDA, 0x08, 0x4A, 0x09, 0x51, 0x24, 0x30, 0x32, 0x57, 0x81}));
    Tell(kEtst);
    Tell(kUift);
    for (int channel : {1, 37, 251}) {
        SCOPED_TRACE(channel);
        Tell(L1rx(channel));
        const auto reply = Ask(kAnt7);
        ASSERT_TRUE(reply.has_value());
        ASSERT_EQ(reply->size(), 29u);
        EXPECT_EQ(reply->front(), 0x1F);
        for (double v : Rssi7Values(*reply)) {
            EXPECT_GE(v, -140.0);
            EXPECT_LE(v, -50.0);
        }
    }
    Tell(kExst);
    EXPECT_EQ(Ask(kAnt7), Bytes{0xF2});  // outside test mode
    const ZelStats growth = Growth();
    EXPECT_EQ(growth.framesFailed, 0u);
    EXPECT_EQ(growth.rxErrors, 0u);
    // One frame for each command: 5 before the loop, 2 for each of the 3 channels and 2 after it,
    // 5 + 6 + 2 = 13. Adding or removing a command changes this number.
    EXPECT_EQ(growth.framesAcked, 13u);
}

TEST_F(Terminal, SameSeedGivesTheSameReplies)
{
    auto survey = [this](const char *seed) {
        Connect({"--seed", seed});
        EnterTestModeOn(10);
        std::vector<Bytes> replies;
        for (int channel : {10, 20, 30}) {
            Tell(L1rx(channel));
            // A missing reply becomes an empty entry, so the survey still returns one entry per
            // channel for the comparison.
            replies.push_back(Ask(kAnt7).value_or(Bytes{}));
        }
        return replies;
    };
    const auto first = survey("17");
    // Without this check, surveys that both got no replies would count as equal below.
    EXPECT_EQ(first.at(0).size(), 29u);
    EXPECT_EQ(survey("17"), first);
    EXPECT_NE(survey("18"), first);
}

TEST_F(Terminal, EachFaultOnce)
{
    struct Step {
        Bytes command;
        int sendResult;
        uint8_t replyCode;  // 0: no reply arrives
    };
    // Each case gets a fresh simulator, so its counts start from zero. With "silent after 2" the
    // first two ANT7 commands are answered and the third is not, while RQVN still is. With every
    // ACK dropped the send itself fails, hence the expected result 0; with every frame corrupted
    // the send succeeds but no reply gets through.
    const struct {
        const char *name;
        std::vector<std::string> args;
        std::vector<Step> steps;
        uint32_t ZelStats::*counter;  // a counter that must have grown, or null
    } cases[] = {
        {"no identify", {"--no-identify"}, {{kRqvn, 1, 0}, {kRqee, 1, 0xDA}}, nullptr},
        {"error every 2", {"--error-every", "2"}, {{kRqvn, 1, 0xD8}, {kRqee, 1, 0xF1}, {kRqvn, 1, 0xD8}}, nullptr},
        {"silent after 2",
         {"--silent-after", "2"},
         {{kEtst, 1, 0}, {L1rx(5), 1, 0}, {kAnt7, 1, 0x1F}, {kAnt7, 1, 0x1F}, {kAnt7, 1, 0}, {kRqvn, 1, 0xD8}},
         nullptr},
        {"drop ack", {"--drop-ack", "1"}, {{kRqvn, 0, 0}}, &ZelStats::framesFailed},
        {"corrupt", {"--corrupt", "1"}, {{kRqvn, 1, 0}}, &ZelStats::rxErrors},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Connect(c.args);
        for (const auto &step : c.steps) {
            SCOPED_TRACE(static_cast<int>(step.command[0]));
            EXPECT_EQ(Zel_TpiSendMsg(kLink, static_cast<uint16_t>(step.command.size()), step.command.data()),
                      step.sendResult);
            // Silence can only be shown by waiting out the whole timeout, so those steps use a
            // shorter one.
            const auto reply = TpiInbox::Next(step.replyCode ? 2000ms : 1200ms);
            if (step.replyCode) {
                // A missing reply turns into code 0, which fails the comparison instead of reading
                // an empty optional.
                EXPECT_EQ(reply.value_or(Bytes{0}).front(), step.replyCode);
            } else {
                EXPECT_EQ(reply, std::nullopt);
            }
        }
        if (c.counter) {
            EXPECT_GE(Growth().*c.counter, 1u);
        }
    }
}

TEST_F(Terminal, ReplyDelayHoldsEachReplyBack)
{
    Connect({"--reply-delay", "300"});
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(Ask(kRqvn).has_value());
    // The bound lies 50 ms below the configured 300 ms to leave room for timing differences.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 250ms);
}

TEST_F(Terminal, HangsUpAfterTheNthReplyAndServesTheNextClient)
{
    SimProcess sim({"--hangup-after", "2"});
    ASSERT_TRUE(sim.Started());
    {
        // The inner scope ends the first client before the second connects. That the second is
        // served shows that hanging up closes the connection and not the simulator.
        RawClient client(sim.Port());
        ASSERT_TRUE(client.Connected());
        for (int reply = 0; reply < 2; ++reply) {
            EXPECT_EQ(client.SendFrame(0x02, kRqvn), 0x06);
            EXPECT_EQ(client.ReceiveFrame(2000ms).value_or(Bytes{0}).front(), 0xD8);
        }
        EXPECT_TRUE(client.PeerCloses(3000ms));
    }
    RawClient next(sim.Port());
    ASSERT_TRUE(next.Connected());
    EXPECT_EQ(next.SendFrame(0x02, kRqvn), 0x06);
    EXPECT_EQ(next.ReceiveFrame(2000ms).value_or(Bytes{0}).front(), 0xD8);
}

TEST_F(Terminal, ExitStatusSaysHowItEnded)
{
    for (const int signal : {SIGTERM, SIGINT}) {
        testsupport::ChildProcess sim(KVTSIM_PATH, {"--port", "0", "--max-seconds", "60"});
        // Waiting for the listening line makes sure the simulator is up before it is signalled.
        // The expected status is then 128 + 15 = 143 for SIGTERM and 128 + 2 = 130 for SIGINT.
        ASSERT_EQ(sim.ReadLines(1, 10s).size(), 1u) << "listening";
        EXPECT_EQ(sim.Stop(signal, 15s), 128 + signal);
    }
    SimProcess timed({"--max-seconds", "1"});
    ASSERT_TRUE(timed.Started());
    EXPECT_EQ(timed.WaitForExit(10s), 0);

    const ScratchDir dir;
    const std::string errors = (dir.path / "stderr.txt").string();
    // The directories "no/such" are never created, so the record file cannot be opened.
    testsupport::ChildProcess unwritable(
        KVTSIM_PATH, {"--port", "0", "--record", (dir.path / "no" / "such" / "r.csv").string()},
        errors);
    EXPECT_EQ(unwritable.Wait(10s), 2) << "an output that cannot be written";
    // Has to stay alive until the second process has ended, as it holds the port that one is told
    // to use.
    SimProcess listening({});
    ASSERT_TRUE(listening.Started());
    testsupport::ChildProcess portTaken(KVTSIM_PATH, {"--port", std::to_string(listening.Port())},
                                        errors);
    EXPECT_EQ(portTaken.Wait(10s), 1) << "cannot listen";
}

// A short survey of the whole band with the source at azimuth 0, 45 degrees up: element 5 must be the strongest and the power-weighted direction must point there.
TEST_F(Terminal, SurveyPointsAtTheSource)
{
    Connect({"--source", "0,45", "--seed", "3"});
    Tell(kExst);
    ASSERT_TRUE(Ask(kRqvn).has_value());
    ASSERT_TRUE(Ask(kRqee).has_value());
    EnterTestModeOn(1);
    std::array<double, 7> power{};
    double x = 0, y = 0;
    for (int channel = 1; channel <= 251; ++channel) {
        Tell(L1rx(channel));
        const auto reply = Ask(kAnt7);
        ASSERT_TRUE(reply && reply->size() == 29u) << "channel " << channel;
        const auto values = Rssi7Values(*reply);
        for (int k = 0; k < 7; ++k) {
            // Turns decibels into linear power before summing: -60 gives 1e-6 and -90 gives 1e-9,
            // so the strong elements decide the direction. The same power weights each element's x
            // and y.
            const double p = std::pow(10.0, values[k] / 10.0);
            power[k] += p;
            x += p * kElementDirections[k][0];
            y += p * kElementDirections[k][1];
        }
    }
    EXPECT_EQ(std::max_element(power.begin(), power.end()) - power.begin(), 4);  // element 5
    // atan2 jumps between -180 and 180 degrees, far from the expected 0, so a plain difference is
    // enough here.
    EXPECT_NEAR(std::atan2(y, x) * 180.0 / std::numbers::pi, 0.0, 10.0);
}

TEST_F(Terminal, StreamsItsLogAfterTheNotificationAndDumpsWhatWasSent)
{
    constexpr int kRecords = 30;
    const ScratchDir dir;
    const auto dump = dir.path / "sent.bin";
    const auto pattern = (dir.path / "log-%Y%m%d-%H%M%S.bin").string();
    RecordInbox::Clear();
    // Connect is not used because the link is opened through Dlog_SocketOpen here. Storing the
    // simulator in sim_ still lets TearDown close everything.
    sim_ = std::make_unique<SimProcess>(std::vector<std::string>{
        "--dlog-records", std::to_string(kRecords), "--dlog-interval", "5", "--dlog-dump", dump.string()});
    ASSERT_TRUE(sim_->Started());
    ASSERT_EQ(Dlog_SocketOpen(kLink, sim_->Port(), "127.0.0.1", pattern.c_str(), 0), 1);
    ASSERT_EQ(Dlog_RegisterCallback(kLink, &DeliverRecord), 1);
    EXPECT_EQ(RecordInbox::Next(300ms), std::nullopt) << "no log before the notification";

    ASSERT_EQ(Dlog_NotifyKvt(kLink), 1);
    for (uint16_t id = 1; id <= kRecords; ++id) {
        const auto record = RecordInbox::Next(3000ms);
        ASSERT_TRUE(record.has_value()) << "record " << id;
        // Identifiers must run from 1 without a gap, so a lost, repeated or reordered record fails
        // at once.
        EXPECT_EQ(record->id, id);
        EXPECT_TRUE(record->iface == 0 || record->iface == 4 || record->iface == 47) << int(record->iface);
        EXPECT_LT(record->primitive, 7);
    }
    Dlog_Close(kLink);  // the log file is complete now

    std::vector<std::filesystem::path> logs;
    for (const auto &entry : std::filesystem::directory_iterator(dir.path))
        if (entry.path().filename().string().rfind("log-", 0) == 0)
            logs.push_back(entry.path());
    ASSERT_EQ(logs.size(), 1u);
    const Bytes logged = ReadFile(logs[0]);
    // The simulator dumps a message once it has read the ACK, which may still be on its way.
    Bytes sent;
    // Polls for up to 150 * 20 ms = 3 s, until the dump is at least as long as the log.
    for (int pass = 0; pass < 150 && (sent = ReadFile(dump)).size() < logged.size(); ++pass)
        std::this_thread::sleep_for(20ms);
    EXPECT_EQ(sim_->Terminate(), 128 + SIGTERM);
    // At least 30 * 24 = 720 bytes, so two empty files cannot pass as equal.
    EXPECT_GT(sent.size(), kRecords * 24u);
    EXPECT_EQ(logged, sent);
}

TEST_F(Terminal, RecordsEveryReportWithTheChannelItMeasured)
{
    const ScratchDir dir;
    const auto record = dir.path / "replies.txt";
    Connect({"--record", record.string()});
    Tell(kEtst);
    Tell(kUift);
    std::string expected;
    int report = 0;
    for (int channel : {3, 100, 100, 251}) {
        Tell(L1rx(channel));
        const auto reply = Ask(kAnt7);
        ASSERT_TRUE(reply.has_value());
        // A line holds the report's number, the channel, a 1 and seven values with one decimal.
        // Channel 100 is measured twice and must give two lines, numbered 2 and 3.
        expected += std::to_string(++report) + "," + std::to_string(channel) + ",1";
        char value[32];
        for (double v : Rssi7Values(*reply)) {
            std::snprintf(value, sizeof value, ",%.1f", v);
            expected += value;
        }
        expected += "\n";
    }
    EXPECT_EQ(Ask(kRqvn).value_or(Bytes{}).at(0), 0xD8);  // other replies leave no line
    // A line is written once the simulator has read the ACK, which may still be on its way.
    std::string recorded;
    for (int pass = 0; pass < 150 && recorded.size() < expected.size(); ++pass) {
        std::this_thread::sleep_for(20ms);
        const Bytes bytes = ReadFile(record);
        recorded.assign(bytes.begin(), bytes.end());
    }
    EXPECT_EQ(recorded, expected);
}

TEST_F(Terminal, StopsItsLogWhenNobodyTakesItUntilTheNextNotification)
{
    SimProcess sim({"--dlog-interval", "10", "--ack-wait", "100"});
    ASSERT_TRUE(sim.Started());
    RawClient client(sim.Port());
    ASSERT_TRUE(client.Connected());
    Bytes notification(21, 0);
    notification[1] = 0xA7;
    notification[2] = 0x13;
    const Bytes sync{0x12, 0x34, 0x56, 0x78};

    ASSERT_EQ(client.SendFrame(0x01, notification), 0x06);
    // The false leaves the frame unacknowledged, so the simulator's 100 ms wait for an ACK runs
    // out.
    const auto first = client.ReceiveFrame(2000ms, false);
    ASSERT_TRUE(first && first->size() > 6);
    EXPECT_EQ(Bytes(first->begin(), first->begin() + 4), sync);
    // With a record due every 10 ms, a log still running would send something within these 600 ms.
    EXPECT_EQ(client.ReceiveFrame(600ms, false), std::nullopt) << "the log goes on unacknowledged";

    ASSERT_EQ(client.SendFrame(0x01, notification), 0x06);
    const auto next = client.ReceiveFrame(2000ms);
    ASSERT_TRUE(next && next->size() > 6);
    EXPECT_EQ(Bytes(next->begin(), next->begin() + 4), sync);
    EXPECT_EQ((*next)[4], 2);  // the log carries on where it stopped
}

TEST_F(Terminal, EchoesIpMessagesWithItsOwnSequenceNumbers)
{
    Connect({});
    IpInbox::Clear();
    ASSERT_EQ(Ip_Open(kLink, 2, &DeliverIp), 1);
    const Bytes message{0x37, 'e', 'c', 'h', 'o'};  // the same sequence number each time
    for (uint8_t expected = 0; expected < 3; ++expected) {
        ASSERT_EQ(Ip_Send(kLink, 2, static_cast<uint16_t>(message.size()), message.data()), 1);
        const auto echo = IpInbox::Next(2000ms);
        ASSERT_TRUE(echo.has_value()) << "echo " << int(expected);
        // The upper four bits, 3, come from the message and the lower four from the echo's own
        // count, so 0x37 comes back as 0x30, 0x31 and 0x32.
        EXPECT_EQ((*echo)[0], 0x30 | expected);
        EXPECT_EQ(Bytes(echo->begin() + 1, echo->end()), Bytes(message.begin() + 1, message.end()));
    }
    Ip_Close(kLink, 2);
}

}  // namespace
