// SPDX-License-Identifier: MIT
// The link table: one entry per link number 0..64 for the life of the process, with
// the state its receive and dispatch threads share with the application's threads.
#pragma once

#include "frame.h"
#include "linknumbers.h"
#include "queue.h"
#include "receivebuffer.h"
#include "sync.h"
#include "tarvik.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace tarvik {

struct LinkCounters {
    std::atomic<uint32_t> dlogOverflows{0}, tpiOverflows{0}, ipOverflows{0};
    std::atomic<uint32_t> framesAcked{0}, retries{0}, framesFailed{0};
    std::atomic<uint32_t> framesReceived{0}, rxErrors{0}, naksReceived{0};
};

struct ZelLink {
    explicit ZelLink(uint8_t number);

    const uint8_t number;
    // Serial links below 32 retry quickly; port 32 and the sockets wait longer, once.
    const unsigned triesPerFrame;
    const std::chrono::milliseconds ackWait;

    std::atomic<bool> open{false};
    // Claimed by an open or a close for its whole run, so that of several calls at the
    // same time exactly one opens (or closes) the link and the others fail at once.
    std::atomic<bool> changing{false};

    // Threads are started by the first open and then only park and resume.
    std::atomic<bool> threadsStarted{false};
    std::thread::id receiveThreadId, dispatchThreadId;  // written before open is set
    std::mutex parkMutex;
    std::condition_variable parkChanged;  // open flag set, or a thread parked
    bool receiveParked = false;           // guarded by parkMutex
    bool dispatchParked = false;          // guarded by parkMutex

    AckSignal ack;
    AutoResetEvent messageAvailable;
    // Delivery rounds of the dispatch thread (one per deliverPending), counted so that a
    // sender can wait for the messages stored before its acknowledgement.
    std::mutex deliveryMutex;
    std::condition_variable deliveryDone;
    uint64_t deliveryRoundsStarted = 0;   // guarded by deliveryMutex
    uint64_t deliveryRoundsFinished = 0;  // guarded by deliveryMutex
    std::recursive_mutex sendLock;  // held for a whole outgoing message
    // A reconnection on the receive thread left the log request to the dispatch thread.
    std::atomic<bool> logRequestDue{false};

    // Reception switches and callbacks: single words, read by the link's threads.
    std::atomic<int> tpiReception{0}, dlogReception{0};
    std::atomic<uint8_t> ipReceptionMask{0};
    std::atomic<ZelMsgCallback> tpiCallback{nullptr}, dlogCallback{nullptr};
    std::atomic<ZelIpCallback> ipCallback{nullptr};

    std::mutex queueLock;  // guards the three queues
    MessageQueue<100> dlogQueue;
    MessageQueue<10> tpiQueue;
    MessageQueue<10> ipQueue;

    LinkCounters counters;

    // Receive-thread state.
    ReceiveBuffer received;
    uint32_t receivedFrom = 0;  // transportOrigin of the buffered bytes
    frame::Parser parser;
    frame::Reassembler reassembler;

    // Dispatch-thread state: each message is copied out of the queue lock into here.
    uint8_t dispatchBuffer[frame::kMaxMessage] = {};
};

// The entry of a link number 0..64 (the caller checks the range).
ZelLink &linkAt(uint8_t link);

// Blocks the calling link thread while the link is closed, marking it parked.
// Returns at once when the link is open.
void parkWhileClosed(ZelLink &link, bool ZelLink::*parkedFlag);

}  // namespace tarvik
