// SPDX-License-Identifier: MIT
// TCP transport for links 33..64: one client connection per link, repaired once by a
// write that finds it broken.
#include "socket.h"

#include "export.h"
#include "link.h"
#include "sender.h"
#include "tarvik.h"
#include "timedsend.h"

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace tarvik {
namespace {

// A connected socket. Shared between the threads using it so that its descriptor is
// closed only after the last user (for example a read blocked on it) has let go.
struct Connection {
    explicit Connection(int fd) : fd(fd) {}
    ~Connection() { ::close(fd); }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;
    const int fd;
    // The peer ended or reset the connection, or stopped reading: the next write
    // reconnects at once instead of sending into a connection that can no longer answer.
    std::atomic<bool> broken{false};
    // Held for each whole write, so that an ACK byte of the receive thread never lands
    // inside a frame that went out in pieces.
    std::mutex writeLock;
};

struct SocketSlot {
    std::mutex mutex;  // guards every field
    std::shared_ptr<Connection> connection;
    // Counts the changes of `connection`, so that bytes read ahead can be told apart
    // from those of a newer connection. Written under the mutex.
    std::atomic<uint32_t> generation{0};
    bool wanted = false;  // connected and not closed on purpose: a failed write reconnects
    // Connections made again after the old one broke, for the life of the process.
    std::atomic<uint32_t> reconnects{0};
    uint16_t savedPort = 0;
    char savedAddress[16] = {};
};

SocketSlot &slotOf(uint8_t link)
{
    static SocketSlot *const slots = new SocketSlot[kHighestLink - kHighestSerialLink];
    return slots[link - kFirstSocketLink];
}

std::shared_ptr<Connection> currentConnection(uint8_t link)
{
    SocketSlot &slot = slotOf(link);
    std::lock_guard lock(slot.mutex);
    return slot.connection;
}

// Waits for a connect under way to finish, at most kConnectTimeoutMs. A signal that
// interrupts the wait does not end it: the wait goes on with the time that remains.
// Returns 0 or the connect's error.
int waitForConnect(int fd)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(kConnectTimeoutMs);
    for (int pass = 0; pass < 100000; ++pass) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd p{fd, POLLOUT, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(std::max<long long>(left.count(), 0)));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready != 1)
            return ready == 0 ? ETIMEDOUT : errno;
        int error = 0;
        socklen_t len = sizeof error;
        if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len) != 0)
            return errno;
        return error;
    }
    return ETIMEDOUT;
}

// Connects with a bounded wait; returns the blocking socket or -1.
int connectTo(const sockaddr_in &peer)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return -1;
    int rc = ::connect(fd, reinterpret_cast<const sockaddr *>(&peer), sizeof peer);
    if (rc != 0 && errno == EINPROGRESS)
        rc = waitForConnect(fd) == 0 ? 0 : -1;
    if (rc != 0 || ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return -1;
    }
    // Stop-and-wait sends small frames right behind a one-byte ACK; without this the
    // frame would wait for the peer's delayed TCP acknowledgement on every exchange.
    const int noDelay = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
    return fd;
}

// Writes all bytes. A peer that takes nothing for the link's ACK wait has stopped
// reading: the connection is ended as a hang-up ends it (a blocked read returns, the next
// write reconnects) and the write fails.
SendResult sendAll(uint8_t link, Connection &c, const uint8_t *bytes, uint16_t count)
{
    SendResult result;
    {
        std::lock_guard lock(c.writeLock);
        result = sendWithStallLimit(c.fd, bytes, count, linkAt(link).ackWait);
    }
    if (result == SendResult::Stalled) {
        c.broken = true;
        ::shutdown(c.fd, SHUT_RDWR);
    }
    return result;
}

// Drops the slot's connection, waking any read on it. `onPurpose` also stops later
// writes from reconnecting. Returns whether there was a connection.
bool dropConnection(uint8_t link, bool onPurpose)
{
    SocketSlot &slot = slotOf(link);
    std::shared_ptr<Connection> old;
    {
        std::lock_guard lock(slot.mutex);
        old.swap(slot.connection);
        ++slot.generation;
        if (onPurpose)
            slot.wanted = false;
    }
    if (!old)
        return false;
    ::shutdown(old->fd, SHUT_RDWR);
    return true;
}

// Whether the text has only the characters of the dotted forms (digits, hexadecimal
// digits after 0x, dots). inet_addr stops at a blank and ignores whatever follows it, so
// "127.0.0.1 " or "127.0.0.1 junk" would pass as an address.
bool dottedAddressCharacters(const char *text)
{
    for (; *text != '\0'; ++text)
        if (!std::isxdigit(static_cast<unsigned char>(*text)) && *text != '.' && *text != 'x'
            && *text != 'X')
            return false;
    return true;
}

}  // namespace

std::size_t socketReceive(uint8_t link, uint8_t *buffer, std::size_t capacity, uint32_t *generation)
{
    if (!isSocketLink(link))
        return 0;
    std::shared_ptr<Connection> c;
    {
        SocketSlot &slot = slotOf(link);
        std::lock_guard lock(slot.mutex);
        c = slot.connection;
        if (generation)
            *generation = slot.generation;
    }
    if (!c)
        return 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const ssize_t n = ::recv(c->fd, buffer, capacity, 0);
        if (n > 0)
            return static_cast<std::size_t>(n);
        if (n == 0 || errno != EINTR) {
            c->broken = true;
            return 0;
        }
    }
    return 0;
}

uint32_t socketGeneration(uint8_t link)
{
    return isSocketLink(link) ? slotOf(link).generation.load() : 0;
}

bool socketConnectionLost(uint8_t link, uint32_t generation)
{
    if (!isSocketLink(link))
        return false;
    SocketSlot &slot = slotOf(link);
    std::lock_guard lock(slot.mutex);
    return slot.generation != generation || !slot.connection || slot.connection->broken;
}

void socketWakeReader(uint8_t link)
{
    if (!isSocketLink(link))
        return;
    if (auto c = currentConnection(link))
        ::shutdown(c->fd, SHUT_RD);
}

}  // namespace tarvik

using namespace tarvik;

TARVIK_EXPORT int socket_connect(uint8_t link, uint16_t port, const char *address)
{
    if (!isSocketLink(link) || address == nullptr)
        return 0;
    // Dotted IPv4 text is at most 15 characters; never read beyond 16 bytes.
    const std::size_t length = ::strnlen(address, 16);
    if (length >= 16)
        return 0;
    char text[16] = {};
    std::memcpy(text, address, length);
    if (!dottedAddressCharacters(text))
        return 0;
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(port);
    // The classic dotted forms are accepted ("127.1", octal or hexadecimal parts, as
    // inet_addr reads them); the all-ones address doubles as its failure value.
    peer.sin_addr.s_addr = ::inet_addr(text);
    if (peer.sin_addr.s_addr == INADDR_NONE)
        return 0;
    const int fd = connectTo(peer);
    if (fd < 0)
        return 0;

    auto fresh = std::make_shared<Connection>(fd);
    std::shared_ptr<Connection> old;
    {
        SocketSlot &slot = slotOf(link);
        std::lock_guard lock(slot.mutex);
        old = std::exchange(slot.connection, fresh);
        ++slot.generation;
        slot.wanted = true;
        slot.savedPort = port;
        std::memcpy(slot.savedAddress, text, sizeof text);
    }
    if (old)
        ::shutdown(old->fd, SHUT_RDWR);
    return 1;
}

TARVIK_EXPORT int socket_close(uint8_t link)
{
    if (!isSocketLink(link))
        return 0;
    return dropConnection(link, true) ? 1 : 0;
}

TARVIK_EXPORT int socket_send_data(uint8_t link, uint16_t count, const uint8_t *bytes)
{
    if (!isSocketLink(link) || (bytes == nullptr && count > 0))
        return 0;
    if (auto c = currentConnection(link); c && !c->broken) {
        const SendResult result = sendAll(link, *c, bytes, count);
        if (result == SendResult::Sent)
            return 1;
        // A peer that stopped reading may still take a new connection without reading
        // that one either; this write fails, and the next one reconnects.
        if (result == SendResult::Stalled)
            return 0;
    }

    // The connection is broken: reconnect once to the saved endpoint and send again,
    // unless the socket was closed on purpose.
    SocketSlot &slot = slotOf(link);
    uint16_t port = 0;
    char address[16] = {};
    {
        std::lock_guard lock(slot.mutex);
        if (!slot.wanted)
            return 0;
        port = slot.savedPort;
        std::memcpy(address, slot.savedAddress, sizeof address);
    }
    dropConnection(link, false);
    if (!socket_connect(link, port, address))
        return 0;
    slot.reconnects.fetch_add(1);
    auto c = currentConnection(link);
    if (!c || sendAll(link, *c, bytes, count) != SendResult::Sent)
        return 0;
    Zel_TpiSetAckResponse(link, 1);
    requestLogAfterReconnect(link);
    return 1;
}

TARVIK_EXPORT int socket_get_reconnects(uint8_t link, uint32_t *count)
{
    if (!isSocketLink(link) || count == nullptr)
        return 0;
    *count = slotOf(link).reconnects.load();
    return 1;
}

TARVIK_EXPORT int socket_recv_data(uint8_t link, uint16_t count, uint8_t *buffer)
{
    if (!isSocketLink(link) || buffer == nullptr || count == 0)
        return 0;
    return socketReceive(link, buffer, count, nullptr) > 0 ? 1 : 0;
}
