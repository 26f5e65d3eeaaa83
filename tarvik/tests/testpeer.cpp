// SPDX-License-Identifier: MIT
#include "testpeer.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <pty.h>
#include <stdexcept>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

namespace tarvik::test {
namespace {

// The peer thread stops by itself after this many poll rounds of at most 20 ms.
constexpr int kMaxRounds = 30000;

// Throws instead of using a test assertion, so a factory that cannot set up its peer never returns
// one; the half-built object is released on the way out.
void require(bool ok, const char *what)
{
    if (!ok)
        throw std::runtime_error(what);
}

}  // namespace

// The socket already listens before the thread starts, so a client may connect as soon as this
// returns: the connection waits in the backlog until run() accepts it.
std::unique_ptr<TestPeer> TestPeer::tcp()
{
    std::unique_ptr<TestPeer> peer(new TestPeer);
    peer->tcp_ = true;
    peer->listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    require(peer->listenFd_ >= 0, "socket");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname reads back after the bind.
    addr.sin_port = 0;
    require(::bind(peer->listenFd_, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0, "bind");
    require(::listen(peer->listenFd_, 4) == 0, "listen");
    socklen_t len = sizeof addr;
    require(::getsockname(peer->listenFd_, reinterpret_cast<sockaddr *>(&addr), &len) == 0,
            "getsockname");
    peer->port_ = ntohs(addr.sin_port);
    peer->start();
    return peer;
}

std::unique_ptr<TestPeer> TestPeer::pty()
{
    std::unique_ptr<TestPeer> peer(new TestPeer);
    int master = -1;
    char name[256] = {};
    require(::openpty(&master, &peer->ptySlaveFd_, name, nullptr, nullptr) == 0, "openpty");
    // A new terminal echoes and translates by default. Unless it is made raw, the peer's own bytes
    // could come back to it as if the library had sent them.
    termios t{};
    ::tcgetattr(peer->ptySlaveFd_, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(peer->ptySlaveFd_, TCSANOW, &t);
    peer->devicePath_ = name;
    peer->ioFd_ = master;
    peer->start();
    return peer;
}

// The stop descriptor must exist before the thread, which polls it from its first round. The
// factories likewise fill in the other descriptors before they call this.
void TestPeer::start()
{
    stopFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    require(stopFd_ >= 0, "eventfd");
    thread_ = std::thread([this] { run(); });
}

// The order matters: the write wakes the poll at once, the join waits for run() to leave, and only
// then are the descriptors it uses closed. A factory may have failed before the thread began,
// hence the joinable check.
TestPeer::~TestPeer()
{
    const uint64_t one = 1;
    [[maybe_unused]] ssize_t n = ::write(stopFd_, &one, sizeof one);
    if (thread_.joinable())
        thread_.join();
    for (int fd : {listenFd_, ioFd_, ptySlaveFd_, stopFd_})
        if (fd >= 0)
            ::close(fd);
}

// After the start only this thread changes ioFd_, so it reads it without the lock. It takes the
// lock to change it, because writeBytes() and dropConnection() use it from other threads.
void TestPeer::run()
{
    uint8_t buffer[512];
    for (int round = 0; round < kMaxRounds; ++round) {
        // The listener is closed here and not in dropConnection(), since this thread polls it. The
        // flag is set after the close, so whoever waits for it knows that new connections are
        // refused.
        if (stopListening_ && listenFd_ >= 0) {
            ::close(listenFd_);  // connecting is refused from now on
            listenFd_ = -1;
            listenerClosed_ = true;
        }
        // poll skips negative descriptors and reports no events for them, so a missing listener or
        // connection needs no special case.
        pollfd fds[3] = {{stopFd_, POLLIN, 0},
                         {listenFd_, POLLIN, 0},
                         {ioFd_, POLLIN, 0}};
        if (::poll(fds, 3, 20) <= 0)
            continue;
        if (fds[0].revents)
            return;
        if (fds[1].revents & POLLIN) {
            const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0) {
                // A terminal answers at once: no waiting for the client's delayed TCP
                // acknowledgement before a one-byte ACK leaves.
                const int noDelay = 1;
                ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
                std::lock_guard lock(mutex_);
                // A new connection replaces the old one. The parser starts afresh so that half a
                // frame from the old connection cannot swallow the first bytes of the new one.
                if (ioFd_ >= 0)
                    ::close(ioFd_);
                ioFd_ = fd;
                parser_.reset();
                ++accepted_;
            }
        }
        // Hang-ups and errors go through read as well, whose result of 0 or -1 then marks the end
        // of the connection.
        if (fds[2].revents & (POLLIN | POLLHUP | POLLERR)) {
            const ssize_t n = ::read(ioFd_, buffer, sizeof buffer);
            if (n > 0) {
                onBytes(buffer, static_cast<std::size_t>(n));
            } else if (tcp_) {
                std::lock_guard lock(mutex_);  // the library closed the connection
                ::close(ioFd_);
                // From here on writeBytes() drops its bytes until another connection is accepted.
                ioFd_ = -1;
            } else {
                ::usleep(20'000);  // pty without a reader on the other side
            }
        }
    }
}

// Replies are collected under the lock and sent after it is released, because writeBytes() takes
// the same lock. A frame is thus on record before its ACK leaves, so a sender that has seen the
// ACK can look it up at once. Two frames in one read give two reply bytes in one write.
void TestPeer::onBytes(const uint8_t *bytes, std::size_t count)
{
    Bytes replies;
    {
        std::lock_guard lock(mutex_);
        for (std::size_t i = 0; i < count; ++i) {
            switch (parser_.feed(bytes[i])) {
            case frame::ParseEvent::None:
                break;
            case frame::ParseEvent::AckByte:
                controls_ += 'A';
                break;
            case frame::ParseEvent::NakByte:
                controls_ += 'N';
                break;
            case frame::ParseEvent::Damaged:
                ++damaged_;
                break;
            case frame::ParseEvent::Frame: {
                // Each intact frame is recorded whatever the reply mode; a message is added only
                // once the reassembler reports it complete.
                frames_.push_back({parser_.type(), parser_.lengthByte(),
                                   Bytes(parser_.payload(), parser_.payload() + parser_.payloadSize())});
                frame::Reassembler::Message m{};
                if (reassembler_.add(parser_.type(), parser_.lengthByte(), parser_.payload(), &m))
                    messages_.emplace_back(m.bytes, m.bytes + m.length);
                if (reply_ == Reply::Ack)
                    replies.push_back(frame::kAck);
                else if (reply_ == Reply::Nak)
                    replies.push_back(frame::kNak);
                break;
            }
            }
        }
    }
    if (!replies.empty())
        writeBytes(replies.data(), replies.size());
}

// Called from the peer thread and from tests; holding the lock throughout keeps the bytes of one
// call together. After a partial write it goes on from there: if 6 of 10 bytes were taken, the
// next attempt offers the last 4.
void TestPeer::writeBytes(const uint8_t *bytes, std::size_t count)
{
    std::lock_guard lock(mutex_);
    std::size_t done = 0;
    for (int attempt = 0; ioFd_ >= 0 && done < count && attempt < 1000; ++attempt) {
        // send works only on sockets, so the terminal needs write. MSG_NOSIGNAL turns a broken
        // connection into an error instead of a signal that would end the test process.
        const ssize_t n = tcp_ ? ::send(ioFd_, bytes + done, count - done, MSG_NOSIGNAL)
                                         : ::write(ioFd_, bytes + done, count - done);
        if (n < 0 && errno != EINTR && errno != EAGAIN)
            return;
        if (n > 0)
            done += static_cast<std::size_t>(n);
    }
}

// Splits the message into as many frames as it needs, with used telling how much of it each frame
// took. An empty message sends nothing, and the guard ends the loop should no progress be made.
void TestPeer::sendMessage(uint8_t type, const Bytes &message)
{
    std::size_t offset = 0;
    for (int guard = 0; offset < message.size() && guard < 300; ++guard) {
        uint8_t out[frame::kMaxFrame];
        std::size_t used = 0;
        const std::size_t size = frame::encodeNextFrame(type, message.data() + offset,
                                                        message.size() - offset, out, &used);
        writeBytes(out, size);
        offset += used;
    }
}

void TestPeer::sendFrame(uint8_t type, const Bytes &payload)
{
    sendMessage(type, payload);
}

// Adds no framing, so tests can send bare control bytes or a frame that breaks off.
void TestPeer::sendRaw(const Bytes &bytes) { writeBytes(bytes.data(), bytes.size()); }

// Only shuts the socket down, which wakes run() to close it; the zero linger time makes that close
// a reset. A pseudo-terminal peer is left as it is.
void TestPeer::dropConnection(bool stopListening)
{
    {
        std::lock_guard lock(mutex_);
        if (ioFd_ >= 0 && tcp_) {
            // Reset rather than a polite close, so the library's next write fails.
            const linger hard{1, 0};
            ::setsockopt(ioFd_, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
            ::shutdown(ioFd_, SHUT_RDWR);
        }
    }
    // Waits with the lock released, because run() may need it before it gets round to closing the
    // listener.
    if (stopListening && tcp_) {
        stopListening_ = true;
        waitFor([this] { return listenerClosed_.load(); });
    }
}

std::vector<PeerFrame> TestPeer::frames() const
{
    std::lock_guard lock(mutex_);
    return frames_;
}

std::vector<Bytes> TestPeer::messages() const
{
    std::lock_guard lock(mutex_);
    return messages_;
}

std::string TestPeer::controls() const
{
    std::lock_guard lock(mutex_);
    return controls_;
}

int TestPeer::damagedFrames() const
{
    std::lock_guard lock(mutex_);
    return damaged_;
}

// The condition is tested before the deadline, so it gets at least one try even with a limit of
// zero.
bool TestPeer::waitFor(const std::function<bool()> &condition, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The condition may take the peer's lock itself, so poll it in short steps.
    for (int step = 0; step < 100000; ++step) {
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(2ms);
    }
    return false;
}

// Counts frames since the peer was created, not since this call, and a message split over three
// frames counts as three.
bool TestPeer::waitForFrames(std::size_t count, std::chrono::milliseconds limit)
{
    return waitFor([&] { return frames().size() >= count; }, limit);
}

bool TestPeer::waitForControls(std::size_t count, std::chrono::milliseconds limit)
{
    return waitFor([&] { return controls().size() >= count; }, limit);
}

}  // namespace tarvik::test
