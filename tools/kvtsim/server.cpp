// SPDX-License-Identifier: MIT
#include "server.h"

#include "clientsession.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kvtsim {
namespace {

// Owns the listening socket and serves clients one after another on the calling thread. Listen has
// to succeed before Endpoint or Run, which both work on the bound socket; OpenOutputs comes first
// if files are wanted. Each connection gets a ClientSession of its own with a running number,
// while the terminal state and its output files are shared by all sessions. The options are held
// by reference and must outlive the Server.
constexpr int kPollSliceMs = 100;
constexpr int kBacklog = 4;

}  // namespace

Server::Server(const SimOptions &options)
    : options_(options),
      trace_(options.verbose),
      terminal_(options)
{
}

Server::~Server()
{
    if (listenFd_ >= 0)
        close(listenFd_);
}

bool Server::OpenOutputs(std::string &error)
{
    for (const auto &[path, file] : {std::pair{options_.dlogDump, &terminal_.dlogDump},
                                     std::pair{options_.recordFile, &terminal_.replyRecord}}) {
        // An empty path means that this output was not asked for.
        if (!path.empty() && !file->Open(path)) {
            error = "cannot write " + path + ": " + std::strerror(errno);
            return false;
        }
    }
    return true;
}

bool Server::Listen(std::string &error)
{
    addrinfo hints{};
    // AI_NUMERICHOST rules out a name lookup, so the address must be numeric by now; option
    // parsing has resolved any name.
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV | AI_PASSIVE;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    const std::string port = std::to_string(options_.port);
    if (const int rc = getaddrinfo(options_.listenAddress.c_str(), port.c_str(), &hints, &found); rc != 0) {
        error = "bad address " + options_.listenAddress + ": " + gai_strerror(rc);
        return false;
    }
    listenFd_ = socket(found->ai_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // SO_REUSEADDR lets a restarted simulator bind its port while old connections linger in
    // TIME_WAIT.
    const int one = 1;
    const bool ok = listenFd_ >= 0 && setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one) == 0 &&
                    bind(listenFd_, found->ai_addr, found->ai_addrlen) == 0 && listen(listenFd_, kBacklog) == 0;
    freeaddrinfo(found);
    if (!ok) {
        error = "cannot listen on " + options_.listenAddress + ":" + port + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

std::string Server::Endpoint() const
{
    // Asking the socket gives the real port when 0 was configured; sockaddr_storage has room for
    // either address family.
    sockaddr_storage address{};
    socklen_t size = sizeof address;
    if (getsockname(listenFd_, reinterpret_cast<sockaddr *>(&address), &size) != 0)
        return {};
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET6) {
        const auto &v6 = reinterpret_cast<const sockaddr_in6 &>(address);
        inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
        return std::string("[") + text + "]:" + std::to_string(ntohs(v6.sin6_port));
    }
    const auto &v4 = reinterpret_cast<const sockaddr_in &>(address);
    inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
    return std::string(text) + ":" + std::to_string(ntohs(v4.sin_port));
}

void Server::Run(const std::atomic<bool> &stop, Clock::time_point deadline)
{
    while (!stop.load() && Clock::now() < deadline) {
        pollfd pfd{listenFd_, POLLIN, 0};
        // The short slice gets `stop` and `deadline` looked at about ten times a second while
        // nobody connects. A timeout and an interrupted poll both just go round again.
        if (poll(&pfd, 1, kPollSliceMs) <= 0)
            continue;
        const int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        const int one = 1;
        // Small frames leave at once instead of being held back by Nagle's algorithm.
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        trace_.Line("client connected");
        ClientSession session(fd, options_, terminal_, connections_++, trace_);
        // Blocks until the session ends; a second client waits in the listen backlog meanwhile.
        session.Run(stop, deadline);
        close(fd);
        trace_.Line("client gone");
    }
}

}  // namespace kvtsim
