// SPDX-License-Identifier: MIT
#include "faultproxy.h"

#include "testsupport/loopback.h"

#include <cerrno>
#include <chrono>
#include <poll.h>
#include <random>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace linksoak {
namespace {

// The proxy ends by itself after this long, whatever its owner does.
constexpr auto kSafetyNet = std::chrono::hours(1);

using testsupport::ConnectLoopback;
using testsupport::SendAll;

// Applies faults to one chunk in a fixed order: delay, corrupt, drop, split. The yes/no draws,
// positions and pause lengths all come from one generator that both directions share, so the
// faults depend on the seed and on the order in which chunks arrive.
class Mischief {
public:
    Mischief(FaultRates rates, uint64_t seed, FaultCounts &counts) : rates_(rates), random_(seed), counts_(counts) {}

    // Forwards one chunk to `to`, with whatever faults the draws bring.
    bool Forward(std::vector<uint8_t> chunk, int to)
    {
        ++counts_.chunks;
        if (Draw(rates_.delay)) {
            ++counts_.delayed;
            // Sleeping 1..20 ms on the proxy's only thread holds up the other direction too.
            std::this_thread::sleep_for(std::chrono::milliseconds(1 + random_() % 20));
        }
        if (Draw(rates_.corrupt)) {
            ++counts_.corrupted;
            // The mask is 1..255, so the byte always changes. The modulo needs a chunk that is not
            // empty, which Run ensures by forwarding only what recv returned above 0.
            chunk[random_() % chunk.size()] ^= uint8_t(1 + random_() % 255);
        }
        if (Draw(rates_.drop)) {
            ++counts_.dropped;
            chunk.erase(chunk.begin() + std::ptrdiff_t(random_() % chunk.size()));
        }
        // The size test comes first because one byte has no split point and the modulo below would
        // divide by 0. With 10 bytes, first is 1..9, so neither part is empty.
        if (chunk.size() > 1 && Draw(rates_.split)) {
            ++counts_.split;
            const std::size_t first = 1 + random_() % (chunk.size() - 1);
            if (!SendAll(to, chunk.data(), first))
                return false;
            std::this_thread::sleep_for(std::chrono::microseconds(random_() % 2000));
            return SendAll(to, chunk.data() + first, chunk.size() - first);
        }
        // A one-byte chunk that lost its byte is empty here. That counts as success, so the
        // connection stays up.
        return chunk.empty() || SendAll(to, chunk.data(), chunk.size());
    }

private:
    // A rate of 0 takes no number from the generator.
    bool Draw(double probability) { return probability > 0 && std::uniform_real_distribution<>(0, 1)(random_) < probability; }

    FaultRates rates_;
    std::mt19937_64 random_;
    FaultCounts &counts_;
};

}  // namespace

FaultProxy::FaultProxy(uint16_t serverPort, FaultRates rates, uint64_t seed) : serverPort_(serverPort), rates_(rates)
{
    uint16_t port = 0;
    listenFd_ = testsupport::ListenLoopback(&port);
    stopFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    // On failure no thread starts and port_ stays 0, which is how Listening() reports it.
    if (listenFd_ < 0 || stopFd_ < 0)
        return;
    port_ = port;
    thread_ = std::thread([this, seed] { Run(seed); });
}

FaultProxy::~FaultProxy()
{
    const uint64_t one = 1;
    // The eventfd wakes poll at once. The thread must be joined before the descriptors are closed,
    // since Run still polls them.
    if (stopFd_ >= 0)
        [[maybe_unused]] ssize_t n = ::write(stopFd_, &one, sizeof one);
    if (thread_.joinable())
        thread_.join();
    for (int fd : {listenFd_, stopFd_})
        if (fd >= 0)
            ::close(fd);
}

void FaultProxy::Run(uint64_t seed)
{
    Mischief mischief(rates_, seed, counts_);
    int client = -1, server = -1;
    const auto closePair = [&] {
        for (int *fd : {&client, &server})
            if (*fd >= 0) {
                ::close(*fd);
                *fd = -1;
            }
    };
    std::vector<uint8_t> buffer(4096);
    const auto end = std::chrono::steady_clock::now() + kSafetyNet;
    while (std::chrono::steady_clock::now() < end) {
        // poll ignores negative descriptors, so without a pair only the first two entries can
        // fire.
        pollfd fds[4] = {{stopFd_, POLLIN, 0}, {listenFd_, POLLIN, 0}, {client, POLLIN, 0}, {server, POLLIN, 0}};
        if (::poll(fds, 4, 200) <= 0)
            continue;
        if (fds[0].revents)
            break;
        if (fds[1].revents & POLLIN) {
            const int fresh = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fresh >= 0) {
                closePair();
                client = fresh;
                testsupport::SetNoDelay(client);
                server = ConnectLoopback(serverPort_);
                if (server < 0)
                    closePair();
                // The revents for client and server belong to the pair just closed, so poll again
                // before reading.
                continue;
            }
        }
        for (int side = 0; side < 2; ++side) {
            const int from = side == 0 ? client : server, to = side == 0 ? server : client;
            if (from < 0 || !(fds[2 + side].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            const ssize_t n = ::recv(from, buffer.data(), buffer.size(), 0);
            if (n <= 0 || !mischief.Forward({buffer.begin(), buffer.begin() + n}, to)) {
                closePair();  // either end went away: the pair ends with it
                break;
            }
        }
    }
    closePair();
}

}  // namespace linksoak
