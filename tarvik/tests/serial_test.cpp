// SPDX-License-Identifier: MIT
// The serial port driver on pseudo-terminals and the null port.
#include "linktest.h"

#include <chrono>
#include <cstdlib>
#include <future>
#include <thread>
#include <poll.h>
#include <pty.h>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace tarvik::test {
namespace {

using Clock = std::chrono::steady_clock;

// A pseudo-terminal whose slave the driver opens and whose master the test holds.
struct Pty {
    // A constructor returns no value, so the fatal ASSERT macros cannot be used here. A failed
    // openpty is recorded and leaves both descriptors at -1.
    Pty()
    {
        char name[256] = {};
        EXPECT_EQ(::openpty(&master, &slave, name, nullptr, nullptr), 0);
        path = name;
    }
    ~Pty()
    {
        ::close(master);
        ::close(slave);
    }
    // Gathers up to count bytes from the driver's side. The 100 rounds of at most 20 ms bound the
    // wait to about 2 s, so missing bytes give a short result and a failed comparison, not a hang.
    Bytes readMaster(std::size_t count)
    {
        Bytes out;
        for (int round = 0; round < 100 && out.size() < count; ++round) {
            pollfd p{master, POLLIN, 0};
            if (::poll(&p, 1, 20) != 1)
                continue;
            uint8_t buffer[64];
            // Never takes more than is still wanted: with 6 asked for and 4 gathered, at most 2
            // are read and the rest stay for the next call.
            const ssize_t n = ::read(master, buffer, std::min(sizeof buffer, count - out.size()));
            if (n > 0)
                out.insert(out.end(), buffer, buffer + n);
        }
        return out;
    }
    // A fatal failure here leaves only this helper; the calling test carries on.
    void writeMaster(const Bytes &bytes) { ASSERT_EQ(::write(master, bytes.data(), bytes.size()), ssize_t(bytes.size())); }

    int master = -1;
    // Held open for the whole test so that the terminal and its settings outlive the driver's own
    // closing of the device.
    int slave = -1;
    std::string path;
};

// One driver call that has already run, with the value it returned and the value it should have
// returned.
struct Call {
    const char *name;
    int result;
    int expected;
};

// The calls run while the braced list is built, and a braced list is evaluated from first to last.
// The order of the entries is therefore the order of the driver calls, and one wrong result does
// not stop the others from being checked.
void expectAll(const std::vector<Call> &calls)
{
    for (const auto &c : calls)
        EXPECT_EQ(c.result, c.expected) << c.name;
}

// Purge and close return 0 here, although both return 1 on an open pseudo-terminal. The null port
// reads nothing either: asking for one byte fails, asking for none succeeds.
TEST(SerialDriver, PortZeroIsADeviceThatIsAlwaysThere)
{
    uint8_t byte = 0;
    int line = 0;
    expectAll({
        {"Com_Open", Com_Open(0, 115200), 1},
        {"Com_Write", Com_Write(0, 1, &byte), 1},
        {"Com_Read one", Com_Read(0, 1, &byte), 0},
        {"Com_Read none", Com_Read(0, 0, &byte), 1},
        {"Com_SetReadTimeout", Com_SetReadTimeout(0, 50), 1},
        {"Com_SetDtr", Com_SetDtr(0, 1), 1},
        {"Com_SetRts", Com_SetRts(0, 1), 1},
        {"Com_GetCts", Com_GetCts(0, &line), 1},
        {"Com_PurgeRead", Com_PurgeRead(0), 0},
        {"Com_Close", Com_Close(0), 0},
    });
    EXPECT_EQ(line, 1) << "the null port reports its lines on";
}

// Closing or purging an unopened port counts as success, and so does a read of no bytes. Whatever
// would have to reach a device returns 0, as does opening port 33.
TEST(SerialDriver, APortThatIsNotOpenDoesNothing)
{
    uint8_t byte = 0;
    int line = 0;
    expectAll({
        {"Com_Close", Com_Close(20), 1},
        {"Com_Write", Com_Write(20, 1, &byte), 0},
        {"Com_Read one", Com_Read(20, 1, &byte), 0},
        {"Com_Read none", Com_Read(20, 0, &byte), 1},
        {"Com_PurgeRead", Com_PurgeRead(20), 1},
        {"Com_SetReadTimeout", Com_SetReadTimeout(20, 50), 0},
        {"Com_SetDtr", Com_SetDtr(20, 1), 0},
        {"Com_GetDsr", Com_GetDsr(20, &line), 0},
        {"Com_Open port 33", Com_Open(33, 115200), 0},
    });
}

TEST(SerialDriver, WritesReadsTimesOutAndPurgesOnAPseudoTerminal)
{
    Pty pty;
    ASSERT_EQ(Com_SetDevicePath(21, pty.path.c_str()), 1);
    ASSERT_EQ(Com_Open(21, 115200), 1);
    // The refused second open must not disturb the first: the writes and reads below still go
    // through it.
    EXPECT_EQ(Com_Open(21, 9600), 0) << "already open";

    const Bytes out = {0x02, 0x0A, 0x0D, 0x11, 0x13, 0x7F};  // raw: nothing translated
    ASSERT_EQ(Com_Write(21, out.size(), out.data()), 1);
    EXPECT_EQ(pty.readMaster(out.size()), out);

    // Without raw mode the terminal layer would turn 0x0D into 0x0A, take 0x03 as an interrupt and
    // 0x04 as the end of input.
    pty.writeMaster({0x0D, 0x03, 0x04});
    uint8_t in[3] = {};
    ASSERT_EQ(Com_Read(21, 3, in), 1);
    EXPECT_EQ(Bytes(in, in + 3), (Bytes{0x0D, 0x03, 0x04}));

    // A one-byte read takes one byte and leaves the others for the next reads.
    pty.writeMaster({0x21, 0x22});
    ASSERT_EQ(Com_Read(21, 1, in), 1);
    ASSERT_EQ(Com_Read(21, 1, in + 1), 1);
    EXPECT_EQ(Bytes(in, in + 2), (Bytes{0x21, 0x22}));

    // The timeout stays in force for the reads below until it is set again.
    ASSERT_EQ(Com_SetReadTimeout(21, 50), 1);
    auto start = Clock::now();
    EXPECT_EQ(Com_Read(21, 1, in), 0) << "silence";
    EXPECT_LT(Clock::now() - start, 1s);

    pty.writeMaster({0x55});
    ASSERT_EQ(Com_Read(21, 2, in), 0) << "one byte short";

    pty.writeMaster({0x66});
    // Lets the byte reach the driver's side first. If it arrived after the purge, the next read
    // would find it.
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(Com_PurgeRead(21), 1);
    EXPECT_EQ(Com_Read(21, 1, in), 0) << "purged";

    // A purge also ends a read that waits on another thread.
    ASSERT_EQ(Com_SetReadTimeout(21, 5000), 1);
    auto waiting = std::async(std::launch::async, [] {
        uint8_t byte = 0;
        const auto begin = Clock::now();
        const int result = Com_Read(21, 1, &byte);
        return std::make_pair(result, Clock::now() - begin);
    });
    // The other thread has to be inside Com_Read by now, since a purge that came earlier would
    // have no read to end.
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(Com_PurgeRead(21), 1);
    const auto [result, waited] = waiting.get();
    EXPECT_EQ(result, 0);
    // The limit lies well under the 5000 ms timeout, so a read that merely ran out of time would
    // fail here.
    EXPECT_LT(waited, 3s);

    EXPECT_EQ(Com_Close(21), 1);
    EXPECT_EQ(Com_Write(21, out.size(), out.data()), 0) << "closed";
    // No path is set again: the port keeps the one from the start of the test across a close.
    ASSERT_EQ(Com_Open(21, 115200), 1) << "opens again";
    EXPECT_EQ(Com_Close(21), 1);
}

// The read runs on another thread because it has no time limit of its own; the test thread
// supplies the bytes late and watches for it to finish.
TEST(SerialDriver, AReadTimeoutOfZeroWaitsForTheBytes)
{
    Pty pty;
    ASSERT_EQ(Com_SetDevicePath(28, pty.path.c_str()), 1);
    ASSERT_EQ(Com_Open(28, 115200), 1);
    ASSERT_EQ(Com_SetReadTimeout(28, 0), 1);
    auto reading = std::async(std::launch::async, [] {
        uint8_t in[2] = {};
        const int result = Com_Read(28, 2, in);
        return std::make_pair(result, Bytes(in, in + 2));
    });
    // Neither the silence before the first byte nor the gap between the two ends it.
    std::this_thread::sleep_for(300ms);
    pty.writeMaster({0x31});
    std::this_thread::sleep_for(300ms);
    pty.writeMaster({0x32});
    // Without this purge a read that missed a byte would block get() below forever.
    if (reading.wait_for(3s) != std::future_status::ready)
        Com_PurgeRead(28);  // ends the read, so that the test stops
    const auto [result, bytes] = reading.get();
    EXPECT_EQ(result, 1);
    EXPECT_EQ(bytes, (Bytes{0x31, 0x32}));
    EXPECT_EQ(Com_Close(28), 1);
}

TEST(SerialDriver, OpensAtEveryNamedRateWithRawEightBitSettings)
{
    Pty pty;
    // Settings that the open must clear, and two stop bits, which it must keep.
    termios before{};
    ASSERT_EQ(::tcgetattr(pty.slave, &before), 0);
    before.c_cflag |= CSTOPB | PARENB | CRTSCTS;
    before.c_iflag |= IXON | IXOFF | INPCK;
    ASSERT_EQ(::tcsetattr(pty.slave, TCSANOW, &before), 0);
    ASSERT_EQ(Com_SetDevicePath(27, pty.path.c_str()), 1);
    const struct {
        uint32_t baud;
        speed_t speed;
    } rates[] = {{110, B110},     {300, B300},     {600, B600},       {1200, B1200},
                 {9600, B9600},   {57600, B57600}, {115200, B115200}, {921600, B921600}};
    // Each round closes the port again, since an open port refuses a second open. The stop bits
    // set once above have to survive all eight opens.
    for (const auto &r : rates) {
        SCOPED_TRACE(r.baud);
        ASSERT_EQ(Com_Open(27, r.baud), 1);
        termios t{};
        ASSERT_EQ(::tcgetattr(pty.master, &t), 0);  // the master sees the line's settings
        EXPECT_EQ(::cfgetospeed(&t), r.speed);
        // CSIZE is a mask over several bits, so the masked value is compared with CS8 as a whole.
        EXPECT_EQ(t.c_cflag & CSIZE, tcflag_t{CS8});
        EXPECT_EQ(t.c_cflag & (PARENB | CRTSCTS), 0u);
        EXPECT_NE(t.c_cflag & CSTOPB, 0u) << "stop bits stay as they were";
        EXPECT_EQ(t.c_iflag & (IXON | IXOFF | INPCK | ISTRIP | ICRNL), 0u);
        EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG), 0u);
        EXPECT_EQ(Com_Close(27), 1);
    }
}

// No timeout is set on port 22, and no other test in this file uses it, so this measures the
// driver's default. The lower bound catches a read that gives up early; the upper one leaves room
// for a busy machine.
TEST(SerialDriver, ASilentOneByteReadGivesUpAfterAboutOneAndAFifthSeconds)
{
    Pty pty;
    ASSERT_EQ(Com_SetDevicePath(22, pty.path.c_str()), 1);
    ASSERT_EQ(Com_Open(22, 115200), 1);
    uint8_t byte = 0;
    const auto start = Clock::now();
    EXPECT_EQ(Com_Read(22, 1, &byte), 0);
    const auto elapsed = Clock::now() - start;
    EXPECT_GE(elapsed, 1100ms);
    EXPECT_LT(elapsed, 3s);
    EXPECT_EQ(Com_Close(22), 1);
}

// A path is checked for port number, null and length when it is set, with 255 bytes as the longest
// accepted. Whether it names a usable device only shows at Com_Open.
TEST(SerialDriver, DevicePathComesFromTheCallTheEnvironmentOrTheDefault)
{
    const std::string longest(255, 'x');
    const std::string tooLong(256, 'x');
    expectAll({
        {"port 0", Com_SetDevicePath(0, "x"), 0},
        {"port 33", Com_SetDevicePath(33, "x"), 0},
        {"null path", Com_SetDevicePath(23, nullptr), 0},
        {"256 bytes", Com_SetDevicePath(23, tooLong.c_str()), 0},
        {"255 bytes", Com_SetDevicePath(23, longest.c_str()), 1},
    });
    EXPECT_EQ(Com_Open(23, 115200), 0) << "no such device";

    Pty pty;
    // Port 24 is never given a path by call, so the open has to take it from this variable, whose
    // name ends in the port number.
    ASSERT_EQ(::setenv("TARVIK_COM24", pty.path.c_str(), 1), 0);
    EXPECT_EQ(Com_Open(24, 115200), 1) << "from the environment";
    EXPECT_EQ(Com_Close(24), 1);

    ASSERT_EQ(Com_SetDevicePath(25, "/dev/null"), 1);
    EXPECT_EQ(Com_Open(25, 115200), 0) << "not a terminal";
    // With a real terminal behind the port, the rate of 123 is the only reason left for the open
    // to fail.
    ASSERT_EQ(Com_SetDevicePath(25, pty.path.c_str()), 1);
    EXPECT_EQ(Com_Open(25, 123), 0) << "no such rate";
}

TEST(SerialDriver, ModemLinesThatCannotBeReadAreReportedAsFailure)
{
    // A pseudo-terminal has no modem lines; the driver says so instead of guessing.
    Pty pty;
    ASSERT_EQ(Com_SetDevicePath(26, pty.path.c_str()), 1);
    ASSERT_EQ(Com_Open(26, 115200), 1);
    int line = 7;
    // The port is open here, so the 0 comes from the missing lines and not from a closed port.
    EXPECT_EQ(Com_GetCts(26, &line), 0);
    EXPECT_EQ(Com_SetDtr(26, 1), 0);
    EXPECT_EQ(Com_GetCts(26, nullptr), 0);
    EXPECT_EQ(Com_Close(26), 1);
}

}  // namespace
}  // namespace tarvik::test
