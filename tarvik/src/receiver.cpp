// SPDX-License-Identifier: MIT
#include "receiver.h"

#include "channels.h"
#include "link.h"
#include "sender.h"
#include "tarvik.h"
#include "transport.h"

#include <thread>

namespace tarvik {
namespace {

using namespace std::chrono_literals;
using frame::ParseEvent;

// A read that fails between frames (null link, a peer that has gone) may fail at once,
// again and again; a short pause keeps the thread from spinning.
constexpr auto kFailedReadPause = 20ms;
// The peer sent NAK: give the line a moment to settle before listening again.
constexpr auto kNakPause = 70ms;
constexpr auto kDeliveryWait = 100ms;

void answer(ZelLink &link, uint8_t control) { transportWrite(link.number, &control, 1); }

void acceptFrame(ZelLink &link)
{
    const frame::Parser &p = link.parser;
    ++link.counters.framesReceived;
    // A switched-off channel gets no answer; the peer retries and finally gives up.
    if (!receptionOn(link, p.type()))
        return;
    // A frame that finds its queue full is not acknowledged: the peer sends it again.
    if (!storeFrame(link, p.type(), p.lengthByte(), p.payload())) {
        answer(link, frame::kNak);
        return;
    }
    answer(link, frame::kAck);
    if (p.lengthByte() != 0)
        link.messageAvailable.set();
}

void handle(ZelLink &link, ParseEvent event)
{
    switch (event) {
    case ParseEvent::None:
        break;
    case ParseEvent::AckByte:
        link.ack.pulse();
        break;
    case ParseEvent::NakByte:
        std::this_thread::sleep_for(kNakPause);
        ++link.counters.naksReceived;
        if (!isSocketLink(link.number) && link.number != 0) {
            // The purge empties what the port had received so far, which includes the
            // bytes already read into the buffer behind this NAK.
            Com_PurgeRead(link.number);
            link.received.discard();
        }
        break;
    case ParseEvent::Damaged:
        answer(link, frame::kNak);
        ++link.counters.rxErrors;
        break;
    case ParseEvent::Frame:
        acceptFrame(link);
        break;
    }
}

// Takes one byte, from the buffer or from a new read, and acts on it. The caller looks
// at the open flag between two bytes.
void receiveStep(ZelLink &link)
{
    uint8_t byte = 0;
    // Bytes read ahead from a connection that a reconnection has since replaced would not
    // have been read at all one at a time.
    if (link.received.buffered() > 0 && link.receivedFrom != transportOrigin(link.number))
        link.received.discard();
    const auto read = [&link](uint8_t *bytes, std::size_t capacity) {
        return transportReadSome(link.number, bytes, capacity, &link.receivedFrom);
    };
    if (link.received.next(read, &byte)) {
        handle(link, link.parser.feed(byte));
        return;
    }
    // A read cut short by closing the link is no fault of the peer.
    if (!link.open)
        return;
    const ParseEvent event = link.parser.readFailed();
    if (event == ParseEvent::None)
        std::this_thread::sleep_for(kFailedReadPause);
    handle(link, event);
}

}  // namespace

void runReceiveThread(ZelLink &link)
{
    for (;;) {
        if (!link.open) {
            parkWhileClosed(link, &ZelLink::receiveParked);
            // A new opening starts with a clean parser and no half message; bytes read
            // before the close went with the closed transport.
            link.received.discard();
            link.parser.reset();
            link.reassembler.reset();
            continue;
        }
        receiveStep(link);
    }
}

void runDispatchThread(ZelLink &link)
{
    for (;;) {
        if (!link.open) {
            parkWhileClosed(link, &ZelLink::dispatchParked);
            continue;
        }
        // The wait ends after 100 ms at the latest, so messages that arrived while no
        // callback was registered are delivered soon after one is.
        link.messageAvailable.waitFor(kDeliveryWait);
        if (!link.open)
            continue;
        sendDueLogRequest(link);
        deliverPending(link);
    }
}

}  // namespace tarvik
