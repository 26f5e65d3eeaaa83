// SPDX-License-Identifier: MIT
#include "fastpeer.h"

#include "frame.h"
#include "sky.h"
#include "tpiresponder.h"

#include "testsupport/loopback.h"

#include <cerrno>
#include <chrono>
#include <poll.h>
#include <stdexcept>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace bench {
namespace {

namespace fr = tarvik::frame;

// The peer thread ends by itself after this long, whatever the benchmark does.
constexpr auto kSafetyNet = std::chrono::minutes(30);

// Splits a message into as many frames as it needs: each pass encodes from `offset` on, and `used`
// tells how many message bytes that frame took, so the next one starts right after them. An empty
// message appends nothing.
void AppendFrames(std::vector<uint8_t> &out, uint8_t type, const std::vector<uint8_t> &message)
{
    std::size_t offset = 0;
    while (offset < message.size()) {
        uint8_t frame[fr::kMaxFrame];
        std::size_t used = 0;
        const std::size_t size =
            fr::encodeNextFrame(type, message.data() + offset, message.size() - offset, frame, &used);
        out.insert(out.end(), frame, frame + size);
        offset += used;
    }
}

}  // namespace

FastPeer::FastPeer()
{
    listenFd_ = testsupport::ListenLoopback(&port_);
    stopFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (listenFd_ < 0 || stopFd_ < 0)
        throw std::runtime_error("fast peer: cannot listen on loopback");
    // Started last, because Run() reads both descriptors as soon as it begins.
    thread_ = std::thread([this] { Run(); });
}

FastPeer::~FastPeer()
{
    const uint64_t one = 1;
    // Nothing ever reads the eventfd, so this one write leaves it readable for good: Serve()
    // returns on it, and Run() then sees it too and ends the thread.
    [[maybe_unused]] ssize_t n = ::write(stopFd_, &one, sizeof one);
    // The join comes before the closes so that the thread never polls a descriptor number that is
    // already closed or reused.
    thread_.join();
    ::close(listenFd_);
    ::close(stopFd_);
}

void FastPeer::Run()
{
    const auto end = std::chrono::steady_clock::now() + kSafetyNet;
    while (std::chrono::steady_clock::now() < end) {
        pollfd fds[2] = {{stopFd_, POLLIN, 0}, {listenFd_, POLLIN, 0}};
        // The one-second timeout brings the loop back to its deadline check even when nothing
        // arrives.
        if (::poll(fds, 2, 1000) <= 0)
            continue;
        if (fds[0].revents)
            return;
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        testsupport::SetNoDelay(fd);
        Serve(fd);
        ::close(fd);
    }
}

void FastPeer::Serve(int fd)
{
    const kvtsim::SkyModel sky(kvtsim::SourceDirection{}, 1);
    kvtsim::TpiResponder terminal(kvtsim::TerminalIdentity{}, sky);
    fr::Parser parser;
    fr::Reassembler reassembler;
    std::vector<uint8_t> out;
    uint8_t in[4096];
    const auto end = std::chrono::steady_clock::now() + kSafetyNet;
    while (std::chrono::steady_clock::now() < end) {
        pollfd fds[2] = {{stopFd_, POLLIN, 0}, {fd, POLLIN, 0}};
        if (::poll(fds, 2, 1000) <= 0)
            continue;
        if (fds[0].revents)
            return;
        const ssize_t n = ::recv(fd, in, sizeof in, 0);
        // Zero means the client closed its side. An interrupted call passes with n = -1: the loop
        // below then runs no pass, `out` stays empty and polling resumes.
        if (n <= 0 && !(n < 0 && errno == EINTR))
            return;  // the client has gone
        out.clear();
        // The parser outlives each read, so a frame may be split over several reads, or several
        // may share one. If two frames arrive together and the second completes a command with a
        // reply, `out` holds ACK, ACK, reply.
        for (ssize_t i = 0; i < n; ++i) {
            const fr::ParseEvent event = parser.feed(in[i]);
            if (event == fr::ParseEvent::Damaged)
                out.push_back(fr::kNak);
            if (event != fr::ParseEvent::Frame)
                continue;
            out.push_back(fr::kAck);
            // Counted before the type is looked at, so frames that get only an ACK count as well.
            ++framesAnswered_;
            fr::Reassembler::Message message{};
            if (!reassembler.add(parser.type(), parser.lengthByte(), parser.payload(), &message) ||
                message.type != fr::kTypeTpi)
                continue;
            if (auto reply = terminal.Respond({message.bytes, message.length}))
                AppendFrames(out, fr::kTypeTpi, *reply);
        }
        if (!out.empty() && !testsupport::SendAll(fd, out.data(), out.size()))
            return;
    }
}

}  // namespace bench
