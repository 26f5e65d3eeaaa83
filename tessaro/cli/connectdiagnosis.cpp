// SPDX-License-Identifier: MIT
#include "connectdiagnosis.h"

#include "core/ipv4text.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Connects once with a bounded wait; 0 when connected, else the error.
int TryConnect(uint32_t address, uint16_t port, std::chrono::milliseconds wait)
{
    // Non-blocking, so that connect returns at once with EINPROGRESS and poll below sets the limit
    // on the wait.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return errno;
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(port);
    peer.sin_addr.s_addr = htonl(address);
    int error = 0;
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&peer), sizeof peer) != 0) {
        error = errno;
        if (error == EINPROGRESS) {
            pollfd p{fd, POLLOUT, 0};
            int ready;
            while ((ready = ::poll(&p, 1, int(wait.count()))) < 0 && errno == EINTR) {
            }
            // A ready socket only means that the attempt has ended. SO_ERROR tells how, and
            // overwrites EINPROGRESS with 0 on success or with the reason of the failure.
            socklen_t length = sizeof error;
            if (ready == 0)
                error = ETIMEDOUT;
            else if (ready < 0 || ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
                error = errno;
        }
    }
    ::close(fd);
    return error;
}

}  // namespace

std::string WhyConnectFailed(uint32_t address, uint16_t port, std::chrono::milliseconds openTook)
{
    const std::string where = FormatIpv4(address) + ":" + std::to_string(port);
    // An open that took seconds has waited out the connect time-out.
    if (openTook >= std::chrono::seconds(2)) {
        // Rounds to the nearest second: 2600 ms gives 3100 / 1000 = 3, and 2400 ms gives 2.
        const long long seconds = (openTook.count() + 500) / 1000;
        return "no answer from " + where + " within " + std::to_string(seconds) + " seconds";
    }
    const int error = TryConnect(address, port, std::chrono::seconds(1));
    if (error == ECONNREFUSED)
        return "connection refused by " + where;
    if (error == ETIMEDOUT)
        return "no answer from " + where + " within a second";
    // This second attempt got through, so there is no system error to quote for the first one.
    if (error == 0)
        return "no connection to " + where + " at the first try";
    std::string reason = std::strerror(error);  // "No route to host", ...
    if (!reason.empty() && reason[0] >= 'A' && reason[0] <= 'Z')
        reason[0] = char(reason[0] - 'A' + 'a');
    return reason + " (" + where + ")";
}
