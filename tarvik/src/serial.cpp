// SPDX-License-Identifier: MIT
// Serial transport for links 0..32 on POSIX terminals: port n opens /dev/ttyS<n-1>,
// TARVIK_COM<n> or the path given to Com_SetDevicePath; port 0 is a null device.
#include "serial.h"

#include "export.h"
#include "link.h"
#include "tarvik.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <shared_mutex>
#include <string>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace tarvik {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr uint8_t kHighestPort = kHighestSerialLink;
constexpr std::size_t kMaxDevicePath = 256;

// Read timeouts, as a serial port counts them: the gap allowed between two bytes, and
// a total of perByte * count + constant.
struct ReadTimeouts {
    std::atomic<uint32_t> interval{1000}, perByte{200}, constant{1000};
    void set(uint32_t i, uint32_t p, uint32_t c)
    {
        interval = i;
        perByte = p;
        constant = c;
    }
};
constexpr uint32_t kWritePerByteMs = 1000;
constexpr uint32_t kWriteConstantMs = 1000;

struct SerialPort {
    std::shared_mutex io;  // shared while reading or writing, exclusive to open or close
    std::atomic<bool> open{false};
    int fd = -1;           // guarded by io
    uint32_t baud = 0;     // guarded by io
    int wakeFd = -1;       // eventfd that ends a waiting read; lives for the process
    std::atomic<int> readsWaiting{0};
    ReadTimeouts timeouts;
    std::mutex pathMutex;
    std::string pathOverride;  // guarded by pathMutex
};

SerialPort &portAt(uint8_t port)
{
    static SerialPort *const ports = [] {
        auto *p = new SerialPort[kHighestPort + 1];
        for (int i = 0; i <= kHighestPort; ++i)
            p[i].wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        return p;
    }();
    return ports[port];
}

std::string devicePath(uint8_t port)
{
    SerialPort &p = portAt(port);
    {
        std::lock_guard lock(p.pathMutex);
        if (!p.pathOverride.empty())
            return p.pathOverride;
    }
    const std::string variable = "TARVIK_COM" + std::to_string(port);
    if (const char *env = std::getenv(variable.c_str()); env && *env)
        return env;
    return "/dev/ttyS" + std::to_string(port - 1);
}

// Every rate the terminal interface can name; a rate outside the list is refused.
speed_t speedFor(uint32_t baud)
{
    static constexpr struct {
        uint32_t baud;
        speed_t speed;
    } kRates[] = {
        {50, B50}, {75, B75}, {110, B110}, {134, B134}, {150, B150}, {200, B200},
        {300, B300}, {600, B600}, {1200, B1200}, {1800, B1800}, {2400, B2400},
        {4800, B4800}, {9600, B9600}, {19200, B19200}, {38400, B38400}, {57600, B57600},
        {115200, B115200}, {230400, B230400}, {460800, B460800}, {921600, B921600},
#ifdef B4000000
        {500000, B500000}, {576000, B576000}, {1000000, B1000000}, {1152000, B1152000},
        {1500000, B1500000}, {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000},
        {3500000, B3500000}, {4000000, B4000000},
#endif
    };
    for (const auto &rate : kRates)
        if (rate.baud == baud)
            return rate.speed;
    return B0;
}

void drainWake(int wakeFd)
{
    uint64_t value = 0;
    while (::read(wakeFd, &value, sizeof value) == sizeof value) {
    }
}

// Raw 8-bit, no parity, no flow control of any kind; stop bits stay as they were.
bool applyLineSettings(int fd, uint32_t baud)
{
    const speed_t speed = speedFor(baud);
    termios t{};
    if (speed == B0 || ::tcgetattr(fd, &t) != 0)
        return false;
    t.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF |
                   IXANY | INPCK | IGNPAR);
    t.c_oflag &= ~OPOST;
    t.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    t.c_cflag &= ~(CSIZE | PARENB | CRTSCTS);
    t.c_cflag |= CS8 | CREAD | CLOCAL;
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    if (::cfsetispeed(&t, speed) != 0 || ::cfsetospeed(&t, speed) != 0)
        return false;
    ::tcflush(fd, TCIOFLUSH);
    return ::tcsetattr(fd, TCSANOW, &t) == 0;
}

int openDevice(uint8_t port, uint32_t baud)
{
    const int fd = ::open(devicePath(port).c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (::ioctl(fd, TIOCEXCL) != 0 || !applyLineSettings(fd, baud)) {
        ::close(fd);
        return -1;
    }
    // DTR and RTS start low. Devices without modem lines (pseudo-terminals) refuse this,
    // which is harmless.
    int lines = TIOCM_DTR | TIOCM_RTS;
    ::ioctl(fd, TIOCMBIC, &lines);
    ::tcflush(fd, TCIOFLUSH);
    return fd;
}

long long millisLeft(Clock::time_point deadline)
{
    return std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
}

enum class ReadResult { Complete, TimedOut, Woken, LineError };

// Reads at least `wanted` bytes and at most `capacity` into `buffer`, under the port's
// read timeouts for `wanted` bytes; `*got` tells how many came.
ReadResult readWithTimeouts(SerialPort &p, uint16_t wanted, std::size_t capacity, uint8_t *buffer,
                            std::size_t *got)
{
    struct Waiting {
        std::atomic<int> &n;
        explicit Waiting(std::atomic<int> &n) : n(n) { ++n; }
        ~Waiting() { --n; }
    } waiting(p.readsWaiting);
    // A timeout of 0 is not used, as a serial port counts them: with all of them 0 a
    // read waits until its bytes come (or the port is purged or closed).
    const uint32_t interval = p.timeouts.interval;
    const uint64_t totalMs = uint64_t{p.timeouts.perByte} * wanted + p.timeouts.constant;
    const auto deadline = totalMs == 0 ? Clock::time_point::max() : Clock::now() + milliseconds(totalMs);
    *got = 0;
    auto gapDeadline = Clock::time_point::max();
    // Bounded by time: every pass either reads, or waits until a deadline.
    for (int guard = 0; guard < 1'000'000 && *got < wanted; ++guard) {
        const auto until = std::min(deadline, gapDeadline);
        const long long left = millisLeft(until);
        if (left <= 0 && Clock::now() >= until)
            return ReadResult::TimedOut;
        pollfd fds[2] = {{p.fd, POLLIN, 0}, {p.wakeFd, POLLIN, 0}};
        const int ready = ::poll(fds, 2, static_cast<int>(std::max(0LL, std::min(left, 60'000LL))));
        if (ready < 0 && errno != EINTR)
            return ReadResult::LineError;
        if (ready <= 0)
            continue;
        if (fds[1].revents & POLLIN) {
            drainWake(p.wakeFd);
            return ReadResult::Woken;
        }
        if (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL) && !(fds[0].revents & POLLIN))
            return ReadResult::LineError;
        const ssize_t n = ::read(p.fd, buffer + *got, capacity - *got);
        if (n > 0) {
            *got += static_cast<std::size_t>(n);
            if (interval != 0)
                gapDeadline = Clock::now() + milliseconds(interval);
        } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
            return ReadResult::LineError;
        }
    }
    return *got >= wanted ? ReadResult::Complete : ReadResult::TimedOut;
}

// The read of Com_Read and of the link's receive thread: true when at least `wanted`
// bytes came. A line error starts the port afresh (that read still fails).
bool readPort(uint8_t port, uint16_t wanted, std::size_t capacity, uint8_t *buffer, std::size_t *got)
{
    *got = 0;
    if (port == 0 || port > kHighestPort || buffer == nullptr)
        return false;
    SerialPort &p = portAt(port);
    ReadResult result;
    uint32_t baud = 0;
    {
        std::shared_lock lock(p.io);
        if (!p.open || p.fd < 0)
            return false;
        result = readWithTimeouts(p, wanted, capacity, buffer, got);
        baud = p.baud;
    }
    if (result == ReadResult::LineError) {
        Com_Close(port);
        Com_Open(port, baud);
    }
    return result == ReadResult::Complete;
}

bool writeWithTimeout(int fd, uint16_t count, const uint8_t *bytes)
{
    const auto deadline =
        Clock::now() + milliseconds(uint64_t{kWritePerByteMs} * count + kWriteConstantMs);
    std::size_t sent = 0;
    for (int guard = 0; guard < 1'000'000 && sent < count; ++guard) {
        const ssize_t n = ::write(fd, bytes + sent, count - sent);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        const long long left = millisLeft(deadline);
        if (left <= 0)
            return false;
        pollfd out{fd, POLLOUT, 0};
        ::poll(&out, 1, static_cast<int>(std::min(left, 60'000LL)));
    }
    return sent == count;
}

// Runs `action(fd)` on an open port under the shared lock; 0 when it is not open.
template <typename Action>
int withOpenPort(uint8_t port, Action action)
{
    SerialPort &p = portAt(port);
    std::shared_lock lock(p.io);
    if (!p.open || p.fd < 0)
        return 0;
    return action(p.fd);
}

int setModemLine(uint8_t port, int line, int on)
{
    if (port == 0)
        return 1;
    if (port > kHighestPort)
        return 0;
    return withOpenPort(port, [&](int fd) {
        return ::ioctl(fd, on ? TIOCMBIS : TIOCMBIC, &line) == 0 ? 1 : 0;
    });
}

int getModemLine(uint8_t port, int line, int *on)
{
    if (on == nullptr || port > kHighestPort)
        return 0;
    if (port == 0) {
        *on = 1;
        return 1;
    }
    return withOpenPort(port, [&](int fd) {
        int status = 0;
        if (::ioctl(fd, TIOCMGET, &status) != 0)
            return 0;
        *on = (status & line) ? 1 : 0;
        return 1;
    });
}

}  // namespace

std::size_t serialReadSome(uint8_t port, uint8_t *buffer, std::size_t capacity)
{
    std::size_t got = 0;
    return capacity > 0 && readPort(port, 1, capacity, buffer, &got) ? got : 0;
}

void serialWakeReader(uint8_t port)
{
    if (port == 0 || port > kHighestPort)
        return;
    const uint64_t one = 1;
    [[maybe_unused]] ssize_t n = ::write(portAt(port).wakeFd, &one, sizeof one);
}

}  // namespace tarvik

using namespace tarvik;

TARVIK_EXPORT int Com_Open(uint8_t port, uint32_t baud)
{
    if (port > kHighestPort)
        return 0;
    if (port == 0)
        return 1;
    SerialPort &p = portAt(port);
    std::unique_lock lock(p.io);
    if (p.open)
        return 0;
    const int fd = openDevice(port, baud);
    if (fd < 0)
        return 0;
    drainWake(p.wakeFd);
    p.timeouts.set(1000, 200, 1000);
    p.fd = fd;
    p.baud = baud;
    p.open = true;
    return 1;
}

TARVIK_EXPORT int Com_Close(uint8_t port)
{
    if (port == 0 || port > kHighestPort)
        return 0;
    SerialPort &p = portAt(port);
    if (!p.open.exchange(false))
        return 1;
    // Reads that start from now on see the port closed; one that waits is woken.
    serialWakeReader(port);
    std::unique_lock lock(p.io);
    ::ioctl(p.fd, TIOCNXCL);  // the device may still be open elsewhere; let it be opened again
    const int rc = ::close(p.fd);
    p.fd = -1;
    return rc == 0 ? 1 : 0;
}

TARVIK_EXPORT int Com_Write(uint8_t port, uint16_t count, const uint8_t *bytes)
{
    if (port == 0)
        return 1;
    if (port > kHighestPort || (bytes == nullptr && count > 0))
        return 0;
    return withOpenPort(port, [&](int fd) { return writeWithTimeout(fd, count, bytes) ? 1 : 0; });
}

TARVIK_EXPORT int Com_Read(uint8_t port, uint16_t count, uint8_t *buffer)
{
    if (count == 0)
        return 1;
    std::size_t got = 0;
    return readPort(port, count, count, buffer, &got) ? 1 : 0;
}

TARVIK_EXPORT int Com_PurgeRead(uint8_t port)
{
    if (port == 0 || port > kHighestPort)
        return 0;
    if (!portAt(port).open)
        return 1;
    const int purged = withOpenPort(port, [](int fd) { return ::tcflush(fd, TCIFLUSH) == 0 ? 1 : 0; });
    // A read that waits on another thread is ended too (it reports failure).
    if (portAt(port).readsWaiting > 0)
        serialWakeReader(port);
    return purged;
}

TARVIK_EXPORT int Com_SetReadTimeout(uint8_t port, uint32_t milliseconds)
{
    if (port == 0)
        return 1;
    if (port > kHighestPort || !portAt(port).open)
        return 0;
    portAt(port).timeouts.set(milliseconds, milliseconds, milliseconds);
    return 1;
}

TARVIK_EXPORT int Com_SetDtr(uint8_t port, int on) { return setModemLine(port, TIOCM_DTR, on); }
TARVIK_EXPORT int Com_SetRts(uint8_t port, int on) { return setModemLine(port, TIOCM_RTS, on); }
TARVIK_EXPORT int Com_GetDcd(uint8_t port, int *on) { return getModemLine(port, TIOCM_CAR, on); }
TARVIK_EXPORT int Com_GetCts(uint8_t port, int *on) { return getModemLine(port, TIOCM_CTS, on); }
TARVIK_EXPORT int Com_GetRi(uint8_t port, int *on) { return getModemLine(port, TIOCM_RNG, on); }
TARVIK_EXPORT int Com_GetDsr(uint8_t port, int *on) { return getModemLine(port, TIOCM_DSR, on); }

TARVIK_EXPORT int Com_SetDevicePath(uint8_t port, const char *path)
{
    if (port < 1 || port > kHighestPort || path == nullptr || ::strnlen(path, kMaxDevicePath) >= kMaxDevicePath)
        return 0;
    SerialPort &p = portAt(port);
    std::lock_guard lock(p.pathMutex);
    p.pathOverride = path;
    return 1;
}
