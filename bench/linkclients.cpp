// SPDX-License-Identifier: MIT
#include "linkclients.h"

#include "frame.h"
#include "tarvik.h"

#include "testsupport/loopback.h"

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <iterator>
#include <mutex>
#include <sys/socket.h>
#include <unistd.h>

namespace bench {
namespace {

namespace fr = tarvik::frame;
using namespace std::chrono_literals;

constexpr std::size_t kPingSize = 12;
constexpr int kWaitMs = 2000;  // no single step of a benchmark waits longer

const uint8_t kEtst[] = {0xC8};
const uint8_t kL1rxChannel1[] = {0x19, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1};
const uint8_t kAnt7[] = {0x1E, 0x00};

using testsupport::ConnectLoopback;
using testsupport::ReceiveAll;
using testsupport::SendAll;

// The whole seconds of kWaitMs become the limit, so 2000 gives 2 s and 2500 would still give 2 s.
// Keep it at 1000 or more: a zero timeval means no timeout at all.
void SetReceiveTimeout(int fd)
{
    const timeval limit{kWaitMs / 1000, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
}

// What the library's TPI callback has delivered so far, per link number.
struct Replies {
    std::mutex mutex;
    std::condition_variable arrived;
    uint64_t count = 0;
};
// Indexed directly by link number, 0 to 64. The counts outlive the clients and are never reset, so
// a reader compares against an earlier count, not against zero.
Replies replies[65];

// Counts every message delivered on the link without looking at its content; a link beyond the
// table is accepted but not counted.
int CountReply(uint8_t link, uint16_t, const uint8_t *)
{
    if (link >= std::size(replies))
        return 1;
    Replies &r = replies[link];
    {
        std::lock_guard lock(r.mutex);
        ++r.count;
    }
    // Notified after the lock is released, so the woken thread does not run straight into a held
    // mutex.
    r.arrived.notify_one();
    return 1;
}

// Writes one TPI message as its frame.
bool SendTpiFrame(int fd, const uint8_t *message, std::size_t length)
{
    uint8_t frame[fr::kMaxFrame];
    std::size_t used = 0;
    const std::size_t size = fr::encodeNextFrame(fr::kTypeTpi, message, length, frame, &used);
    return SendAll(fd, frame, size);
}

}  // namespace

RawPingPong::RawPingPong()
{
    uint16_t port = 0;
    const int listener = testsupport::ListenLoopback(&port, 1);
    if (listener >= 0) {
        client_ = ConnectLoopback(port);
        // The kernel completes a connection to a listening socket before it is accepted, so one
        // thread can connect first and accept afterwards.
        server_ = client_ >= 0 ? ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC) : -1;
    }
    if (listener >= 0)
        ::close(listener);
    if (server_ < 0)
        return;
    testsupport::SetNoDelay(server_);
    SetReceiveTimeout(server_);
    SetReceiveTimeout(client_);
    // Echoes until the client closes its end (or stays silent past the receive timeout).
    echo_ = std::thread([fd = server_] {
        uint8_t message[kPingSize];
        while (ReceiveAll(fd, message, sizeof message) && SendAll(fd, message, sizeof message)) {
        }
    });
}

// The shutdown ends the echo thread's blocked read. The descriptors are closed only after the
// join, since a closed number could be reused while the thread still reads from it.
RawPingPong::~RawPingPong()
{
    if (client_ >= 0)
        ::shutdown(client_, SHUT_RDWR);
    if (echo_.joinable())
        echo_.join();
    for (int fd : {client_, server_})
        if (fd >= 0)
            ::close(fd);
}

bool RawPingPong::RoundTrip()
{
    uint8_t message[kPingSize] = {0x02, 0x08};
    return server_ >= 0 && SendAll(client_, message, sizeof message) &&
           ReceiveAll(client_, message, sizeof message);
}

LibraryClient::LibraryClient(uint8_t link, uint16_t port) : link_(link)
{
    if (!Zel_SocketOpen(link, port, "127.0.0.1"))
        return;
    // Registered before the first message goes out; CountReply touches only the global table,
    // never this object.
    Zel_TpiRegisterCallback(link, CountReply);
    Zel_TpiSetAckResponse(link, 1);
    ready_ = Zel_TpiSendMsg(link, sizeof kEtst, kEtst) == 1 &&
             Zel_TpiSendMsg(link, sizeof kL1rxChannel1, kL1rxChannel1) == 1;
}

LibraryClient::~LibraryClient()
{
    Zel_TpiRegisterCallback(link_, nullptr);
    Zel_Close(link_);
}

bool LibraryClient::Exchange()
{
    if (link_ >= std::size(replies))
        return false;
    Replies &r = replies[link_];
    std::unique_lock lock(r.mutex);
    // Taken before the request is sent, so a reply that beats the wait still counts: with 7 here
    // and 8 by the time of the wait, the predicate holds at once. The lock is dropped for the send
    // because CountReply needs the same mutex.
    const uint64_t before = r.count;
    lock.unlock();
    if (Zel_TpiSendMsg(link_, sizeof kAnt7, kAnt7) != 1)
        return false;
    lock.lock();
    return r.arrived.wait_for(lock, std::chrono::milliseconds(kWaitMs),
                              [&] { return r.count != before; });
}

PlainClient::PlainClient(uint16_t port)
{
    fd_ = ConnectLoopback(port);
    if (fd_ < 0)
        return;
    SetReceiveTimeout(fd_);
    ready_ = Command(kEtst, sizeof kEtst, false) && Command(kL1rxChannel1, sizeof kL1rxChannel1, false);
}

PlainClient::~PlainClient()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool PlainClient::Exchange() { return ready_ && Command(kAnt7, sizeof kAnt7, true); }

// Reads until the ACK and, if expected, a frame have been seen, in either order and over up to 100
// reads; a timeout or a closed connection fails the command. The reply's own ACK goes out last.
bool PlainClient::Command(const uint8_t *message, std::size_t length, bool expectReply)
{
    if (!SendTpiFrame(fd_, message, length))
        return false;
    fr::Parser parser;
    bool acked = false;
    bool replied = !expectReply;
    uint8_t in[512];
    for (int reads = 0; reads < 100 && !(acked && replied); ++reads) {
        const ssize_t n = ::recv(fd_, in, sizeof in, 0);
        if (n <= 0)
            return false;
        for (ssize_t i = 0; i < n; ++i) {
            const fr::ParseEvent event = parser.feed(in[i]);
            if (event == fr::ParseEvent::AckByte)
                acked = true;
            else if (event == fr::ParseEvent::Frame)
                replied = true;
        }
    }
    return acked && replied && (!expectReply || SendAll(fd_, &fr::kAck, 1));
}

ReceiveThreadClient::ReceiveThreadClient(uint16_t port)
{
    fd_ = ConnectLoopback(port);
    if (fd_ < 0)
        return;
    SetReceiveTimeout(fd_);
    // Started before the first Command, which relies on this thread to see its ACK, and after fd_
    // is set, which the thread reads without a lock.
    receiver_ = std::thread([this] { Receive(); });
    ready_ =
        Command(kEtst, sizeof kEtst, false) && Command(kL1rxChannel1, sizeof kL1rxChannel1, false);
}

ReceiveThreadClient::~ReceiveThreadClient()
{
    // Without a connection no thread was started, and joining it would throw.
    if (fd_ < 0)
        return;
    ::shutdown(fd_, SHUT_RDWR);
    receiver_.join();
    ::close(fd_);
}

bool ReceiveThreadClient::Exchange() { return ready_ && Command(kAnt7, sizeof kAnt7, true); }

// Sets the targets before sending, so the receive thread cannot judge a fast answer by old ones.
// After the two setup commands acks_ is 2 and replies_ 0, so the first Exchange awaits 3 and 1.
// There is one set of targets, hence one caller at a time.
bool ReceiveThreadClient::Command(const uint8_t *message, std::size_t length, bool expectReply)
{
    std::unique_lock lock(mutex_);
    awaitedAcks_ = acks_ + 1;
    awaitedReplies_ = replies_ + (expectReply ? 1 : 0);
    lock.unlock();
    if (!SendTpiFrame(fd_, message, length))
        return false;
    lock.lock();
    return handed_.wait_for(lock, std::chrono::milliseconds(kWaitMs), [&] {
        return closed_ || (acks_ >= awaitedAcks_ && replies_ >= awaitedReplies_);
    }) && !closed_;
}

void ReceiveThreadClient::Receive()
{
    // Ends when the socket is shut down or fails, or after the peer's own safety net.
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(30);
    // Kept across reads, so a frame split between two of them is still completed.
    fr::Parser parser;
    uint8_t in[512];
    while (std::chrono::steady_clock::now() < end) {
        const ssize_t n = ::recv(fd_, in, sizeof in, 0);
        // The receive timeout lands here while the client is idle; it only leads back to the check
        // of the end time.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
            continue;
        if (n <= 0)
            break;
        // Gathered per read and added under one lock; the local `replies` hides the file's table
        // of that name. A reply counts only once its ACK has been sent.
        uint64_t acks = 0, replies = 0;
        for (ssize_t i = 0; i < n; ++i) {
            const fr::ParseEvent event = parser.feed(in[i]);
            if (event == fr::ParseEvent::AckByte)
                ++acks;
            else if (event == fr::ParseEvent::Frame && SendAll(fd_, &fr::kAck, 1))
                ++replies;
        }
        std::unique_lock lock(mutex_);
        acks_ += acks;
        replies_ += replies;
        // Only the awaited state wakes the caller: one wake-up per exchange.
        const bool awaited = acks_ >= awaitedAcks_ && replies_ >= awaitedReplies_;
        lock.unlock();
        if (awaited)
            handed_.notify_one();
    }
    std::lock_guard lock(mutex_);
    // Set on every way out of the loop, so a waiting Command fails at once instead of sitting out
    // its 2 s.
    closed_ = true;
    handed_.notify_one();
}

}  // namespace bench
