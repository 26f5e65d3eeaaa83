// SPDX-License-Identifier: MIT
#include "loopback.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

namespace {

// Moves all `count` bytes with `transfer` (send or recv), going on after a signal; false
// when the connection ended or failed first.
template <class Byte, class Transfer>
bool TransferAll(Byte *bytes, std::size_t count, Transfer transfer)
{
    // The cap bounds the number of calls, not the time; interrupted and partial transfers both use
    // up attempts. A count of 0 succeeds without a call.
    for (int attempt = 0; count > 0 && attempt < 1000; ++attempt) {
        const ssize_t n = transfer(bytes, count);
        if (n < 0 && errno == EINTR)
            continue;
        // For recv, 0 means the peer closed its side. An expired receive timeout sets EAGAIN, not
        // EINTR, so it ends here too.
        if (n <= 0)
            return false;
        // After 4 of 10 bytes, the next call starts at offset 4 and asks for 6.
        bytes += n;
        count -= std::size_t(n);
    }
    return count == 0;
}

}  // namespace

int ListenLoopback(uint16_t *port, int backlog)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The zeroed port makes bind pick a free one, which getsockname then reads back into addr.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0 &&
        ::listen(fd, backlog) == 0 && ::getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len) == 0) {
        *port = ntohs(addr.sin_port);
        return fd;
    }
    if (fd >= 0)
        ::close(fd);
    return -1;
}

int ConnectLoopback(uint16_t port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(port);
    // The kernel completes the handshake from the listener's queue, so this can succeed before the
    // peer calls accept.
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0) {
        SetNoDelay(fd);
        return fd;
    }
    if (fd >= 0)
        ::close(fd);
    return -1;
}

void SetNoDelay(int fd)
{
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

bool SendAll(int fd, const uint8_t *bytes, std::size_t count)
{
    return TransferAll(bytes, count, [fd](const uint8_t *at, std::size_t left) {
        // MSG_NOSIGNAL turns a broken connection into an EPIPE error, which TransferAll returns as
        // false.
        return ::send(fd, at, left, MSG_NOSIGNAL);
    });
}

bool ReceiveAll(int fd, uint8_t *bytes, std::size_t count)
{
    return TransferAll(bytes, count, [fd](uint8_t *at, std::size_t left) {
        return ::recv(fd, at, left, 0);
    });
}

}  // namespace testsupport
