// SPDX-License-Identifier: MIT
// A peer that stops reading: no write of the library waits for it longer than about the
// link's ACK wait, and the connection is then ended as a hang-up ends it.
#include "linktest.h"

#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace tarvik::test {
namespace {

using Clock = std::chrono::steady_clock;

// A loopback listener that accepts connections and never reads from them. With a
// `flood` frame it writes that frame over and over into the first connection once told
// to, as a terminal does that keeps replying but has stopped reading.
class SilentPeer {
public:
    explicit SilentPeer(Bytes flood = {}) : flood_(std::move(flood))
    {
        listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // A small receive window and small segments (both inherited by accepted sockets)
        // keep the buffers on both sides small, so that they fill quickly.
        const int small = 4096, smallSegments = 536;
        ::setsockopt(listenFd_, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        ::setsockopt(listenFd_, IPPROTO_TCP, TCP_MAXSEG, &smallSegments, sizeof smallSegments);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (::bind(listenFd_, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0
            && ::listen(listenFd_, 4) == 0
            && ::getsockname(listenFd_, reinterpret_cast<sockaddr *>(&addr), &len) == 0)
            port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { run(); });
    }
    ~SilentPeer()
    {
        stop_ = true;
        thread_.join();
        for (int fd : accepted_)
            ::close(fd);
        ::close(listenFd_);
    }
    uint16_t port() const { return port_; }
    int connections() const { return connections_; }
    void startFlood() { flooding_ = true; }

private:
    void run()
    {
        Bytes burst;
        for (int i = 0; i < 200; ++i)
            burst.insert(burst.end(), flood_.begin(), flood_.end());
        std::size_t offset = 0;
        // Bounded: ends after 30 s at the latest.
        const auto end = Clock::now() + 30s;
        while (!stop_ && Clock::now() < end) {
            pollfd fds[2] = {{listenFd_, POLLIN, 0}, {flooded(), POLLOUT, 0}};
            if (::poll(fds, flooded() >= 0 ? 2 : 1, 10) <= 0)
                continue;
            if (fds[0].revents & POLLIN) {
                const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
                if (fd >= 0) {
                    accepted_.push_back(fd);
                    ++connections_;
                }
            }
            if (flooded() >= 0 && (fds[1].revents & POLLOUT)) {
                const ssize_t n = ::send(flooded(), burst.data() + offset, burst.size() - offset, MSG_NOSIGNAL);
                if (n > 0)
                    offset = (offset + std::size_t(n)) % burst.size();
                else if (n < 0 && errno != EAGAIN && errno != EINTR)
                    flood_.clear();  // the library ended the connection
            }
        }
    }
    int flooded() const { return flooding_ && !flood_.empty() && !accepted_.empty() ? accepted_.front() : -1; }

    Bytes flood_;
    int listenFd_ = -1;
    uint16_t port_ = 0;
    std::vector<int> accepted_;  // the peer thread's own
    std::atomic<int> connections_{0};
    std::atomic<bool> stop_{false};
    std::atomic<bool> flooding_{false};

    std::thread thread_;
};

TEST(StalledPeer, AWriteThatMakesNoProgressFailsAfterTheAckWaitAndEndsTheConnection)
{
    SilentPeer peer;
    ASSERT_NE(peer.port(), 0);
    ASSERT_EQ(socket_connect(40, peer.port(), kLoopback), 1);
    const Bytes chunk(65535, 0x5A);
    int result = 1;
    Clock::duration lastWrite{};
    // The buffers on both sides hold a few megabytes at most.
    for (int i = 0; i < 1000 && result == 1; ++i) {
        const auto start = Clock::now();
        result = socket_send_data(40, uint16_t(chunk.size()), chunk.data());
        lastWrite = Clock::now() - start;
    }
    EXPECT_EQ(result, 0);
    EXPECT_GE(lastWrite, std::chrono::milliseconds(900)) << "the peer had the ACK wait to take something";
    EXPECT_LT(lastWrite, 5s);

    // Ended as by a hang-up: a read fails at once, and the next write connects afresh.
    uint8_t byte = 0;
    EXPECT_EQ(socket_recv_data(40, 1, &byte), 0);
    EXPECT_EQ(socket_send_data(40, 1, &byte), 1);
    for (int i = 0; i < 300 && peer.connections() < 2; ++i)
        std::this_thread::sleep_for(10ms);
    EXPECT_EQ(peer.connections(), 2);
    EXPECT_EQ(socket_close(40), 1);
}

TEST(StalledPeer, ALinkFloodedByAPeerThatNeverReadsStillSendsAndCloses)
{
    // TPI replies without end; the library's answers to them pile up unread.
    SilentPeer peer({frame::kTypeTpi, 0x01, 0x1F, frame::kTypeTpi ^ 0x01 ^ 0x1F, frame::kTrailer});
    ASSERT_NE(peer.port(), 0);
    ASSERT_EQ(Zel_SocketOpen(41, peer.port(), kLoopback), 1);
    ASSERT_EQ(Zel_TpiSetAckResponse(41, 1), 1);
    // Bytes that fill the peer's window first, so that the connection's send buffer
    // stays small and the answers fill it in a moment (as about a megabyte does otherwise).
    const Bytes junk(6000, 0);
    ASSERT_EQ(socket_send_data(41, uint16_t(junk.size()), junk.data()), 1);
    std::this_thread::sleep_for(100ms);
    peer.startFlood();

    // Wait until the receive thread no longer takes frames: its answers found no room.
    uint32_t received = 0;
    bool settled = false;
    for (int i = 0; i < 100 && !settled; ++i) {
        std::this_thread::sleep_for(200ms);
        const uint32_t now = statsOf(41).framesReceived;
        settled = now > 1000 && now == received;
        received = now;
    }
    ASSERT_TRUE(settled);

    // A send neither hangs nor is acknowledged, and closing is prompt.
    const uint8_t ant7[] = {0x1E, 0x00};
    auto start = Clock::now();
    EXPECT_EQ(Zel_TpiSendMsg(41, sizeof ant7, ant7), 0);
    EXPECT_LT(Clock::now() - start, 5s);
    start = Clock::now();
    EXPECT_EQ(Zel_Close(41), 1);
    EXPECT_LT(Clock::now() - start, 3s);
}

}  // namespace
}  // namespace tarvik::test
