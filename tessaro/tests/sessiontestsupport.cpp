// SPDX-License-Identifier: MIT
#include "sessiontestsupport.h"

#include "core/messagelog.h"
#include "core/tpimessageevent.h"
#include "core/tpimessages.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>

// Funnels what a survey document does to its link, settings, prompts and log view into one shared
// journal of text lines, so a test can check the order of steps across them. Messages go the other
// way: the reply functions build a terminal's raw bytes, and Deliver stamps them and hands them to
// the receiver synchronously, so the receiver has handled them when the call returns. The
// remaining helpers check text and wait on the Qt event loop.
std::string HexText(const std::string &prefix, const Bytes &bytes)
{
    return FormatTpiBytes(prefix, bytes.size(), bytes.data());
}

bool JournalLink::Open(uint8_t link, uint16_t port, const std::string &address)
{
    journal.push_back("open " + std::to_string(link) + " " + std::to_string(port) + " " + address
                      + (openSucceeds ? "" : " fails"));
    return openSucceeds;
}

bool JournalLink::Send(const std::vector<uint8_t> &bytes)
{
    // One send takes at most one entry from each queue, and a failing send takes its reconnect
    // entry too, so both queues count by send: sendResults {true, false} fails only the second.
    bool acknowledged = true;
    if (!sendResults.empty()) {
        acknowledged = sendResults.front();
        sendResults.pop_front();
    }
    if (!reconnects.empty()) {
        events.reconnections += reconnects.front() ? 1 : 0;
        reconnects.pop_front();
    }
    journal.push_back(HexText("send", bytes) + (acknowledged ? "" : " fails"));
    return acknowledged;
}

// The stamp advances even without a receiver, and LastReceiveStamp() already gives this message's
// stamp while the receiver handles it.
void JournalLink::Deliver(const std::vector<uint8_t> &bytes)
{
    // At once rather than posted: the tests check what each message does as it comes.
    TpiMessageEvent event(uint16_t(bytes.size()), HeapCopy(bytes), Arrive());
    if (receiver)
        QCoreApplication::sendEvent(receiver, &event);
}

void JournaledDocument::Deliver(const std::vector<uint8_t> &bytes) { link.Deliver(bytes); }

void JournalSettings::SetConnectionState(ConnectionState state)
{
    // The base call comes first so that the line records the status text as it stands after the
    // change.
    SurveySettingsHolder::SetConnectionState(state);
    journal.push_back("state " + statusText);
}

void JournalPrompts::ShowMessage(const std::string &text, Icon icon)
{
    journal.push_back(std::string(icon == Icon::Exclamation ? "box! " : "box? ") + text + " ["
                      + settings.statusText + "]");
}

void JournalView::AddMessage(MessageType type, const std::string &text)
{
    journal.push_back(std::string(MessageTypeText(type)) + ": " + text);
}

Bytes Rssi7Reply(const std::array<uint32_t, 7> &raw)
{
    Bytes bytes{0x1F};
    // Most significant octet first: 0x2000 becomes 00 00 20 00, and the whole reply is 1 + 7 * 4 =
    // 29 octets.
    for (uint32_t value : raw)
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(uint8_t(value >> shift));
    return bytes;
}

Bytes Rssi7Reply(uint32_t raw)
{
    return Rssi7Reply({raw, raw, raw, raw, raw, raw, raw});
}

Bytes RsvnReply(const std::string &cp, const std::string &dsp)
{
    Bytes bytes;
    // Room reserved up front: growing inside insert() draws a false -Warray-bounds from
    // GCC 12 at -O3.
    bytes.reserve(1 + cp.size() + 1 + dsp.size() + 1);
    bytes.push_back(0xD8);
    bytes.insert(bytes.end(), cp.begin(), cp.end());
    bytes.push_back(0);
    bytes.insert(bytes.end(), dsp.begin(), dsp.end());
    bytes.push_back(0);
    return bytes;
}

Bytes RseeReply(const std::string &digits)
{
    // Length octet 8, then digit 1 in the high nibble beside the odd flag (15 digits),
    // then the remaining digits two per octet, the lower-numbered one in the low nibble.
    Bytes bytes{0xDA, 0x08, uint8_t(((digits[0] - '0') << 4) | 0x08 | 0x02)};
    // "353456789012345" starts with 3A; its digits 5 and 3 then give 35, and the last octet is 54.
    for (size_t i = 1; i + 1 < digits.size(); i += 2)
        bytes.push_back(uint8_t(((digits[i + 1] - '0') << 4) | (digits[i] - '0')));
    return bytes;
}

std::unique_ptr<uint8_t[]> HeapCopy(const Bytes &bytes)
{
    std::unique_ptr<uint8_t[]> copy(new uint8_t[bytes.size() ? bytes.size() : 1]);
    std::copy(bytes.begin(), bytes.end(), copy.get());
    return copy;
}

bool IsClockTime(const std::string &text)
{
    // A leftover character would fill tail and make the result 4, so "12:34:5x" is rejected.
    // Second 60 passes, as in a leap second.
    int h, m, s;
    char tail;
    return text.size() == 8 && text[2] == ':' && text[5] == ':'
        && std::sscanf(text.c_str(), "%2d:%2d:%2d%c", &h, &m, &s, &tail) == 3 && h < 24 && m < 60
        && s < 61;
}

std::vector<std::string> SplitAt(const std::string &text, char separator)
{
    // Starting with one field makes an empty text yield one empty field; "a,,b" yields "a", "" and
    // "b".
    std::vector<std::string> fields(1);
    for (char c : text) {
        if (c == separator)
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

void EnsureQtApplication()
{
    // QCoreApplication refers to argc and argv for its whole life, so they must be static.
    static int argc = 1;
    static char name[] = "tessaro-tests";
    static char *argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);  // lives for the whole test process
}

bool RunEventsUntil(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    // Bounded by time: every round waits at most 10 ms for an event.
    while (!done() && clock.elapsed() < timeoutMs) {
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // Asked again so that a condition met during the last round still counts.
    return done();
}

std::size_t Count(const std::string &text, const std::string &what)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}
