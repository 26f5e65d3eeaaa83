// SPDX-License-Identifier: MIT
// Helpers for driving the library through its C interface in tests: a recorder for
// callbacks, counter snapshots and link opening against a TestPeer.
#pragma once

#include "tarvik.h"
#include "testpeer.h"

#include <gtest/gtest.h>

#include <mutex>
#include <ostream>
#include <vector>

namespace tarvik::test {

inline constexpr char kLoopback[] = "127.0.0.1";

// The nine link counters, zero unless named: Counts{.framesAcked = 1}.
struct Counts {
    uint32_t dlogOverflows = 0, tpiOverflows = 0, ipOverflows = 0;
    uint32_t framesAcked = 0, retries = 0, framesFailed = 0;
    uint32_t framesReceived = 0, rxErrors = 0, naksReceived = 0;
    bool operator==(const Counts &) const = default;
};

inline void PrintTo(const Counts &s, std::ostream *os)
{
    *os << "{overflows dlog " << s.dlogOverflows << " tpi " << s.tpiOverflows << " ip "
        << s.ipOverflows << ", acked " << s.framesAcked << ", retries " << s.retries
        << ", failed " << s.framesFailed << ", received " << s.framesReceived << ", rxErrors "
        << s.rxErrors << ", naksReceived " << s.naksReceived << "}";
}

inline ZelStats statsOf(uint8_t link)
{
    ZelStats s{};
    EXPECT_EQ(Zel_GetStats(link, &s), 1);
    return s;
}

// Counters gathered since construction (they are never reset by the library).
class StatsSince {
public:
    explicit StatsSince(uint8_t link) : link_(link), start_(statsOf(link)) {}
    Counts delta() const
    {
        const ZelStats now = statsOf(link_);
        return Counts{now.dlogOverflows - start_.dlogOverflows, now.tpiOverflows - start_.tpiOverflows,
                        now.ipOverflows - start_.ipOverflows, now.framesAcked - start_.framesAcked,
                        now.retries - start_.retries, now.framesFailed - start_.framesFailed,
                        now.framesReceived - start_.framesReceived, now.rxErrors - start_.rxErrors,
                        now.naksReceived - start_.naksReceived};
    }

private:
    uint8_t link_;
    ZelStats start_;
};

struct Delivery {
    char channel;  // 'T', 'D' or 'I'
    uint8_t link;
    uint8_t iface;
    Bytes bytes;
};

// Collects what the library's callbacks deliver, from any dispatch thread.
class Recorder {
public:
    static int tpi(uint8_t link, uint16_t length, const uint8_t *bytes)
    {
        return add({'T', link, 0, Bytes(bytes, bytes + length)});
    }
    static int dlog(uint8_t link, uint16_t length, const uint8_t *bytes)
    {
        return add({'D', link, 0, Bytes(bytes, bytes + length)});
    }
    static int ip(uint8_t link, uint8_t iface, uint16_t length, const uint8_t *bytes)
    {
        return add({'I', link, iface, Bytes(bytes, bytes + length)});
    }
    static std::vector<Delivery> all()
    {
        std::lock_guard lock(mutex());
        return deliveries();
    }
    static std::size_t count() { return all().size(); }
    static void clear()
    {
        std::lock_guard lock(mutex());
        deliveries().clear();
    }

private:
    static int add(Delivery d)
    {
        std::lock_guard lock(mutex());
        deliveries().push_back(std::move(d));
        return 1;
    }
    static std::mutex &mutex()
    {
        static std::mutex m;
        return m;
    }
    static std::vector<Delivery> &deliveries()
    {
        static std::vector<Delivery> d;
        return d;
    }
};

// Opens a socket link to the peer and waits until the peer has the connection.
inline void openSocketLink(uint8_t link, TestPeer &peer)
{
    const int before = peer.connectionsAccepted();
    ASSERT_EQ(Zel_SocketOpen(link, peer.port(), kLoopback), 1);
    ASSERT_TRUE(peer.waitFor([&] { return peer.connectionsAccepted() > before; }));
}

// Opens a serial link on the peer's pseudo-terminal.
inline void openPtyLink(uint8_t link, TestPeer &peer)
{
    ASSERT_EQ(Com_SetDevicePath(link, peer.devicePath().c_str()), 1);
    ASSERT_EQ(Zel_Open(link, 115200), 1);
}

// Opens a link of either kind on the peer: socket links 33..64 connect to it, the
// others open its pseudo-terminal.
inline void openLinkOn(uint8_t link, TestPeer &peer)
{
    if (link >= 33)
        openSocketLink(link, peer);
    else
        openPtyLink(link, peer);
}

// A test with a loopback peer and one socket link, closed at the end.
class SocketLinkTest : public ::testing::Test {
protected:
    void open(uint8_t link)
    {
        link_ = link;
        openSocketLink(link, *peer_);
    }
    void TearDown() override
    {
        if (link_)
            Zel_Close(link_);
    }
    std::unique_ptr<TestPeer> peer_ = TestPeer::tcp();
    uint8_t link_ = 0;
};

inline Bytes counting(std::size_t n, uint8_t first = 0)
{
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i)
        b[i] = static_cast<uint8_t>(first + i);
    return b;
}

}  // namespace tarvik::test
