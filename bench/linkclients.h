// SPDX-License-Identifier: MIT
// The ends of a request and reply that the link benchmarks compare: a raw TCP ping-pong
// (the limit of this machine's loopback), libtarvik, and two clients that speak the frames
// themselves: one where the caller reads the socket, one with its own receive thread.
#pragma once

#include <benchmark/benchmark.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace bench {

// Two threads bouncing a 12-byte message over one loopback TCP connection.
class RawPingPong {
public:
    RawPingPong();
    ~RawPingPong();
    RawPingPong(const RawPingPong &) = delete;
    RawPingPong &operator=(const RawPingPong &) = delete;
    bool RoundTrip();

private:
    int client_ = -1;
    int server_ = -1;
    std::thread echo_;
};

// ANT7 sent through libtarvik (Zel_TpiSendMsg returns on the ACK) and its RSSI7 awaited
// from the TPI callback, as an application does. One client per link at a time; clients
// of different links may exchange at once, each from its own thread.
class LibraryClient {
public:
    // Opens `link` to the peer, switches TPI reception on and tunes the terminal.
    LibraryClient(uint8_t link, uint16_t port);
    ~LibraryClient();
    LibraryClient(const LibraryClient &) = delete;
    LibraryClient &operator=(const LibraryClient &) = delete;
    bool Ready() const { return ready_; }
    bool Exchange();

private:
    uint8_t link_;
    bool ready_ = false;
};

// The same ANT7 and RSSI7 on one thread over a plain socket: write the frame, read the
// ACK and the reply frame, write the ACK of the reply.
class PlainClient {
public:
    explicit PlainClient(uint16_t port);
    ~PlainClient();
    PlainClient(const PlainClient &) = delete;
    PlainClient &operator=(const PlainClient &) = delete;
    bool Ready() const { return ready_; }
    bool Exchange();

private:
    bool Command(const uint8_t *message, std::size_t length, bool expectReply);

    int fd_ = -1;
    bool ready_ = false;
};

// The same frames with a receive thread of the client's own, as a link library with one
// thread would have it: the caller writes the request and sleeps; the receive thread reads
// the socket, acknowledges the reply and hands it over, waking the caller once per
// exchange (the fast peer sends the ACK and the reply in one write).
class ReceiveThreadClient {
public:
    explicit ReceiveThreadClient(uint16_t port);
    ~ReceiveThreadClient();
    ReceiveThreadClient(const ReceiveThreadClient &) = delete;
    ReceiveThreadClient &operator=(const ReceiveThreadClient &) = delete;
    bool Ready() const { return ready_; }
    bool Exchange();

private:
    bool Command(const uint8_t *message, std::size_t length, bool expectReply);
    void Receive();

    int fd_ = -1;
    bool ready_ = false;
    std::mutex mutex_;
    std::condition_variable handed_;
    // Guarded by mutex_: what the receive thread has seen, and what the caller awaits.
    uint64_t acks_ = 0;
    uint64_t replies_ = 0;
    uint64_t awaitedAcks_ = 0;
    uint64_t awaitedReplies_ = 0;
    bool closed_ = false;
    std::thread receiver_;
};

// Times one client.Exchange() per iteration; the first failure ends the run with an error.
template <class Client>
void TimeExchanges(benchmark::State &state, Client &client)
{
    if (!client.Ready())
        state.SkipWithError("the client did not connect");
    for (auto _ : state)
        if (!client.Exchange()) {
            state.SkipWithError("exchange failed");
            break;
        }
    state.SetItemsProcessed(int64_t(state.iterations()));
}

}  // namespace bench
