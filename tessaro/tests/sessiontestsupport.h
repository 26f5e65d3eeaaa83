// SPDX-License-Identifier: MIT
// Shared pieces of the session tests: a journal into which a fake link, fake prompts, a
// log view and the settings write every observable step in order, the terminal's replies
// as bytes, and a bounded wait on the Qt event loop.
#pragma once

#include "core/documentprompts.h"
#include "core/messageview.h"
#include "core/surveysettings.h"
#include "core/terminallink.h"
#include "core/tessarodoc.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using Journal = std::vector<std::string>;
using Bytes = std::vector<uint8_t>;

// "prefix XX XX ..." of the bytes.
std::string HexText(const std::string &prefix, const Bytes &bytes);

// Sends are journaled as "send XX ..." ("... fails" for one that is not acknowledged).
class JournalLink : public TerminalLink {
public:
    explicit JournalLink(Journal &journal) : journal(journal) {}
    void SetReceiver(QObject *newReceiver) override { receiver = newReceiver; }
    bool Open(uint8_t link, uint16_t port, const std::string &address) override;
    void Close() override { journal.push_back("close"); }
    bool Send(const std::vector<uint8_t> &bytes) override;
    uint64_t LastReceiveStamp() const override { return lastStamp; }
    LinkEvents Events() const override { return events; }

    // The receive stamp of a message arriving now.
    uint64_t Arrive() { return ++lastStamp; }
    // A message arriving now, handed to the receiver as the link binding hands it.
    void Deliver(const std::vector<uint8_t> &bytes);
    QObject *Receiver() const { return receiver; }

    bool openSucceeds = true;
    // The results of the next sends, oldest first; once used up every send succeeds.
    std::deque<bool> sendResults;
    // Whether the next sends replace a broken connection, oldest first; once used up none
    // does.
    std::deque<bool> reconnects;
    LinkEvents events;

private:
    Journal &journal;
    QObject *receiver = nullptr;
    uint64_t lastStamp = 0;
};

class JournalSettings : public SurveySettingsHolder {
public:
    explicit JournalSettings(Journal &journal) : journal(journal) {}
    void SetConnectionState(ConnectionState state) override;

private:
    Journal &journal;
};

// A box is journaled with the status text of the moment it is shown.
class JournalPrompts : public DocumentPrompts {
public:
    JournalPrompts(Journal &journal, const JournalSettings &settings)
        : journal(journal), settings(settings) {}
    void ShowMessage(const std::string &text, Icon icon) override;
    void BeginWaitCursor() override { journal.push_back("wait on"); }
    void EndWaitCursor() override { journal.push_back("wait off"); }

private:
    Journal &journal;
    const JournalSettings &settings;
};

// Rows as "Type: text".
class JournalView : public MessageView {
public:
    explicit JournalView(Journal &journal) : journal(journal) {}
    void AddMessage(MessageType type, const std::string &text) override;

private:
    Journal &journal;
};

// A survey document whose settings, link, prompts and log all write into one journal.
struct JournaledDocument {
    // A message from the terminal arriving now.
    void Deliver(const std::vector<uint8_t> &bytes);

    Journal journal;
    JournalSettings settings{journal};
    JournalLink link{journal};
    JournalPrompts prompts{journal, settings};
    JournalView view{journal};
    CTessaroDoc doc{settings, link, prompts};
};

// The terminal's replies.
Bytes Rssi7Reply(const std::array<uint32_t, 7> &raw);
Bytes Rssi7Reply(uint32_t raw);  // the same raw value on every element
Bytes RsvnReply(const std::string &cp, const std::string &dsp);
Bytes RseeReply(const std::string &digits);  // 15 decimal digits

std::unique_ptr<uint8_t[]> HeapCopy(const Bytes &bytes);

// "HH:MM:SS" with two digits each, in range.
bool IsClockTime(const std::string &text);
// The text split at every separator (empty fields kept).
std::vector<std::string> SplitAt(const std::string &text, char separator);
// How often `what` occurs in the text, overlapping occurrences counted.
std::size_t Count(const std::string &text, const std::string &what);

// Creates the process's QCoreApplication once.
void EnsureQtApplication();
// Runs the event loop until done() is true or timeoutMs passed; returns done().
bool RunEventsUntil(const std::function<bool()> &done, int timeoutMs);
