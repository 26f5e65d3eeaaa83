// SPDX-License-Identifier: MIT
// The link library through a loopback proxy that corrupts, drops, splits and delays bytes
// in both directions: many messages on several links at once, each sent on an IP
// interface to a simulated terminal that echoes it back. At the end one table says what
// became of them: delivered intact, failed and reported by the library, lost without a
// report, delivered twice, and delivered with content other than what was sent (the XOR
// check byte lets some double errors through: they are counted, not hidden). It exits 1
// when something hangs: no progress for a minute, or a close that does not return.
#include "faultproxy.h"
#include "tarvik.h"
#include "testsupport/kvtsimprocess.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Links are numbered upwards from here: with the maximum of 32, the last one is 64.
constexpr uint8_t kFirstLink = 33;
constexpr int kMaxLinks = 32;
// Used twice: as each sender's limit for one echo, and once more after all senders have ended.
constexpr auto kReplyWait = 600ms;
constexpr auto kStallLimit = 60s;
constexpr auto kCloseLimit = 6s;

struct Options {
    std::string kvtsim = KVTSIM_PATH;
    long messages = 100000;
    int links = 16;
    uint64_t seed = 1;
    linksoak::FaultRates rates{0.002, 0.002, 0.05, 0.01};
};

// Message `seq`: byte 0 is 0x50 (the terminal puts its own sequence number into the low
// nibble), bytes 1..4 the number, then a pattern; every 97th message needs two frames.
std::size_t LengthOf(uint32_t seq) { return seq % 97 == 0 ? 300 + seq % 211 : 6 + seq % 200; }
// Spreads the messages over interfaces 1..7. IntactEcho recomputes the value, so an echo on
// another interface does not count as intact.
uint8_t InterfaceOf(uint32_t seq) { return uint8_t(1 + seq % 7); }
// Depends on the number and the position, modulo 256: message 3 has 3 * 31 + 5 * 7 = 128 at byte
// 5. Neighbouring bytes differ by 7, so a shifted pattern does not match.
uint8_t PatternByte(uint32_t seq, std::size_t at) { return uint8_t(seq * 31 + at * 7); }

std::vector<uint8_t> MessageFor(uint32_t seq)
{
    // The shortest length is 6, so the header byte and the four number bytes fit. Message 100 has
    // 6 + 100 = 106 bytes, message 97 has 300 + 97 = 397.
    std::vector<uint8_t> bytes(LengthOf(seq));
    bytes[0] = 0x50;
    // Host byte order is enough, because IntactEcho reads the number back in this same process.
    std::memcpy(&bytes[1], &seq, 4);
    for (std::size_t at = 5; at < bytes.size(); ++at)
        bytes[at] = PatternByte(seq, at);
    return bytes;
}

// The number of the message that this echo is intact for, or -1.
long IntactEcho(uint8_t iface, const uint8_t *bytes, std::size_t length, long messages)
{
    // At least five bytes are needed before the number can be read. The low nibble is masked out
    // since the terminal changes it.
    if (length < 5 || (bytes[0] & 0xF0) != 0x50)
        return -1;
    uint32_t seq = 0;
    std::memcpy(&seq, bytes + 1, 4);
    // The range check also protects the arrays: OnIp uses the returned number as an index. A
    // damaged number that is still in range must then match in length, interface and pattern as
    // well.
    if (seq >= uint32_t(messages) || LengthOf(seq) != length || InterfaceOf(seq) != iface)
        return -1;
    for (std::size_t at = 5; at < length; ++at)
        if (bytes[at] != PatternByte(seq, at))
            return -1;
    return long(seq);
}

// Shared by the sender threads, the receive callback and main. Both arrays have one slot per
// message number and are allocated before the first link opens.
struct Soak {
    long messages = 0;
    std::unique_ptr<std::atomic<int>[]> sendResult;  // -1 not sent, 0 failed, 1 acknowledged
    std::unique_ptr<std::atomic<int>[]> intact;      // intact echoes received
    std::atomic<uint64_t> different{0};              // echoes whose content is not what was sent
    std::atomic<uint64_t> progress{0};               // messages done with by the senders
    std::mutex mutex;
    std::condition_variable arrived;
};
Soak soak;

int OnIp(uint8_t, uint8_t iface, uint16_t length, const uint8_t *bytes)
{
    const long seq = IntactEcho(iface, bytes, length, soak.messages);
    {
        // The count changes under the mutex that the senders wait with. Otherwise an echo could
        // land between a sender's test and its sleep, and the sender would miss the wakeup.
        std::lock_guard lock(soak.mutex);
        if (seq >= 0)
            ++soak.intact[seq];
        else
            ++soak.different;
    }
    // All senders wait on one condition variable, so waking just one could pick a sender whose
    // echo this is not.
    soak.arrived.notify_all();
    return 1;
}

// Sends every step-th message, starting at first: with 16 links, the sender at 2 takes 2, 18, 34
// and so on. No two senders share a number, so each result slot has one writer.
void RunSender(uint8_t link, long first, long step)
{
    for (long seq = first; seq < soak.messages; seq += step) {
        const std::vector<uint8_t> message = MessageFor(uint32_t(seq));
        soak.sendResult[seq] = Zel_IpSendMsg(link, InterfaceOf(uint32_t(seq)), uint16_t(message.size()), message.data());
        std::unique_lock lock(soak.mutex);
        // Waits even when the send returned 0, since the message may have arrived and only its ACK
        // been lost. An echo that came before this line satisfies the test at once, and running
        // out of time is no error here: main sorts the outcomes later.
        soak.arrived.wait_for(lock, kReplyWait, [&] { return soak.intact[seq] > 0; });
        lock.unlock();
        // Grows whatever became of the message, so losses alone do not look like a stall.
        ++soak.progress;
    }
}

bool ParseOptions(int argc, char **argv, Options &o)
{
    // Options come in name and value pairs. A last name without a value never enters the loop, and
    // the argument count below rejects it.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i], value = argv[i + 1];
        if (name == "--kvtsim") o.kvtsim = value;
        else if (name == "--messages") o.messages = std::strtol(value.c_str(), nullptr, 10);
        else if (name == "--links") o.links = std::atoi(value.c_str());
        else if (name == "--seed") o.seed = std::strtoull(value.c_str(), nullptr, 10);
        else if (name == "--corrupt") o.rates.corrupt = std::atof(value.c_str());
        else if (name == "--drop") o.rates.drop = std::atof(value.c_str());
        else if (name == "--split") o.rates.split = std::atof(value.c_str());
        else if (name == "--delay") o.rates.delay = std::atof(value.c_str());
        else return false;
    }
    // argc includes the program name, so complete pairs make it odd. A count that is not a number
    // parses as 0 and fails the lower limits, and the upper limit keeps message numbers within 32
    // bits.
    return argc % 2 == 1 && o.messages > 0 && o.messages <= 10'000'000 && o.links >= 1 && o.links <= kMaxLinks;
}

void Row(const char *what, uint64_t count) { std::printf("  %-58s %9llu\n", what, (unsigned long long)count); }

}  // namespace

int main(int argc, char **argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: linksoak [--kvtsim PATH] [--messages N] [--links 1..32] [--seed S]\n"
                             "                [--corrupt P] [--drop P] [--split P] [--delay P]  (P per chunk)\n");
        return 2;
    }
    soak.messages = options.messages;
    soak.sendResult = std::make_unique<std::atomic<int>[]>(std::size_t(options.messages));
    soak.intact = std::make_unique<std::atomic<int>[]>(std::size_t(options.messages));
    // make_unique leaves the slots at 0, which is right for intact, but in sendResult 0 means a
    // failed send.
    for (long i = 0; i < options.messages; ++i)
        soak.sendResult[i] = -1;

    // Generous for the whole run: a stalled one ends through the progress check first.
    const auto safetyNet = std::chrono::seconds(3600);
    // Declared before the proxies, so on return the proxies are destroyed first, while their
    // terminals still exist.
    std::vector<std::unique_ptr<testsupport::KvtsimProcess>> terminals;
    std::vector<std::unique_ptr<linksoak::FaultProxy>> proxies;
    for (int i = 0; i < options.links; ++i) {
        const uint8_t link = uint8_t(kFirstLink + i);
        terminals.push_back(std::make_unique<testsupport::KvtsimProcess>(
            options.kvtsim, std::vector<std::string>{"--tries", "5", "--ack-wait", "100", "--seed", std::to_string(options.seed + i)},
            safetyNet));
        if (!terminals.back()->Started()) {
            std::fprintf(stderr, "linksoak: the terminal simulator did not start\n");
            return 1;
        }
        // Each link has its own terminal and proxy with separate seeds: seed 1 gives link index 2
        // the terminal seed 3 and the proxy seed 1002.
        proxies.push_back(std::make_unique<linksoak::FaultProxy>(terminals.back()->Port(), options.rates, options.seed * 1000 + i));
        // The link connects to the proxy's port, not the terminal's, so its traffic passes through
        // the faults.
        if (!proxies.back()->Listening() || !Zel_SocketOpen(link, proxies.back()->Port(), "127.0.0.1")) {
            std::fprintf(stderr, "linksoak: cannot open link %d through the proxy\n", link);
            return 1;
        }
        Zel_IpRegisterCallback(link, OnIp);
        Zel_IpSetAckResponse(link, 0x7F, 1);
    }

    const auto start = Clock::now();
    std::vector<std::thread> senders;
    for (int i = 0; i < options.links; ++i)
        senders.emplace_back(RunSender, uint8_t(kFirstLink + i), long(i), long(options.links));
    uint64_t seen = 0;
    auto lastProgress = Clock::now();
    bool stalled = false;
    while (soak.progress < uint64_t(options.messages)) {
        std::this_thread::sleep_for(200ms);
        // Progress is the sum over all links, so one sender finishing a message restarts the stall
        // clock.
        if (soak.progress != seen) {
            seen = soak.progress;
            lastProgress = Clock::now();
        } else if (Clock::now() - lastProgress > kStallLimit) {
            stalled = true;
            break;
        }
    }
    if (stalled) {
        std::fprintf(stderr, "linksoak: no progress for %lld s after %llu messages: a deadlock\n",
                     (long long)std::chrono::duration_cast<std::chrono::seconds>(kStallLimit).count(),
                     (unsigned long long)seen);
        std::fflush(stderr);
        // Joining would wait for the stuck senders, and returning with joinable threads would end
        // in std::terminate. _Exit does neither and runs no destructors.
        std::_Exit(1);
    }
    for (std::thread &t : senders)
        t.join();
    // Taken before the extra wait, so the time printed covers the senders alone.
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::this_thread::sleep_for(kReplyWait);  // late echoes still count

    ZelStats total{};
    bool closeHung = false;
    for (int i = 0; i < options.links; ++i) {
        const uint8_t link = uint8_t(kFirstLink + i);
        ZelStats s{};
        Zel_GetStats(link, &s);
        total.framesAcked += s.framesAcked;
        total.retries += s.retries;
        total.framesFailed += s.framesFailed;
        total.framesReceived += s.framesReceived;
        total.rxErrors += s.rxErrors;
        total.naksReceived += s.naksReceived;
        total.ipOverflows += s.ipOverflows;
        Zel_IpRegisterCallback(link, nullptr);
        const auto closing = Clock::now();
        Zel_Close(link);
        // Catches a close that is slow but does return. The remaining links are still closed and
        // the table is printed before the exit status becomes 1.
        closeHung = closeHung || Clock::now() - closing > kCloseLimit;
    }

    uint64_t delivered = 0, deliveredDespiteFailure = 0, failed = 0, lost = 0, twice = 0;
    for (long seq = 0; seq < options.messages; ++seq) {
        const int copies = soak.intact[seq];
        // Every message lands in exactly one of delivered, failed and lost, so the three add up to
        // the number sent. With two copies and a send result of 0, delivered, twice and
        // deliveredDespiteFailure each grow by 1.
        if (copies > 0) {
            ++delivered;
            twice += uint64_t(copies - 1);
            deliveredDespiteFailure += soak.sendResult[seq] == 0;
        } else if (soak.sendResult[seq] == 0) {
            ++failed;
        } else {
            ++lost;
        }
    }
    uint64_t chunks = 0, corrupted = 0, dropped = 0, split = 0, delayed = 0;
    for (const auto &proxy : proxies) {
        chunks += proxy->Counts().chunks;
        corrupted += proxy->Counts().corrupted;
        dropped += proxy->Counts().dropped;
        split += proxy->Counts().split;
        delayed += proxy->Counts().delayed;
    }

    std::printf("link soak: %ld messages on %d links in %.1f s, seed %llu; per chunk: corrupt %g, drop %g, "
                "split %g, delay %g\n",
                options.messages, options.links, seconds, (unsigned long long)options.seed, options.rates.corrupt,
                options.rates.drop, options.rates.split, options.rates.delay);
    Row("delivered intact", delivered);
    Row("  of them after the send had reported a failure (ACK lost)", deliveredDespiteFailure);
    Row("failed and reported (the send returned 0)", failed);
    Row("lost without a report (acknowledged, no echo came back)", lost);
    Row("extra intact copies (a reply sent again after a lost ACK)", twice);
    Row("delivered with content other than sent", soak.different);
    Row("proxy chunks forwarded", chunks);
    // A chunk that had a byte both corrupted and dropped counts twice in this sum; the split and
    // delayed row adds up the same way.
    Row("proxy chunks corrupted / dropped a byte", corrupted + dropped);
    Row("proxy chunks split / delayed", split + delayed);
    Row("library: frames acknowledged", total.framesAcked);
    Row("library: ACK waits run out", total.retries);
    Row("library: frames failed", total.framesFailed);
    Row("library: frames received", total.framesReceived);
    Row("library: NAKs sent (damaged frames)", total.rxErrors);
    Row("library: NAKs received", total.naksReceived);
    Row("library: IP messages dropped on a full queue", total.ipOverflows);
    // Only a hang changes the exit status; lost or altered messages just appear in the table.
    if (closeHung) {
        std::printf("a link close took longer than %lld s\n", (long long)std::chrono::duration_cast<std::chrono::seconds>(kCloseLimit).count());
        return 1;
    }
    return 0;
}
