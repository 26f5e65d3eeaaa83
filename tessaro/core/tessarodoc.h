// The survey document: the survey store, the session with the terminal (connect,
// identify, test mode, channel sweep, the two time-outs, stop), the message log entry
// point and the CSV files. One code path for the windowed program, tessaro-cli and tests.
#pragma once

#include "core/documentprompts.h"
#include "core/ipv4text.h"
#include "core/messageview.h"
#include "core/repeatedrows.h"
#include "core/sessiontypes.h"
#include "core/surveysettings.h"
#include "core/surveystore.h"
#include "core/terminallink.h"
#include "core/timeddocument.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

struct TpiCommand;
struct TpiReply;

class CTessaroDoc : public CTimedDocument {
public:
    static constexpr unsigned TIMER_CONNECT = 1;
    static constexpr unsigned TIMER_WATCHDOG = 2;
    static constexpr unsigned kConnectTimeoutMs = 5000;
    static constexpr unsigned kWatchdogTimeoutMs = 10000;
    static constexpr uint8_t kTerminalLink = 33;
    static constexpr uint16_t kTerminalPort = 50005;

    // All three must outlive the document.
    CTessaroDoc(SurveySettings &settings, TerminalLink &link, DocumentPrompts &prompts);
    // Shows the count of folded log rows still pending in the view.
    ~CTessaroDoc() override;

    SurveyStore &Store() { return store; }
    const SurveyStore &Store() const { return store; }

    // --- session ---
    // address: IPv4, first octet in the most significant byte. Only while Disconnected.
    void Connect(uint32_t address);
    void StopTest();
    // Ends an identification still under way: closes the link without EXST (the terminal
    // is not in test mode yet). For front ends that must end a session in any state;
    // nothing happens unless Connecting.
    void CancelConnect();
    // One received TPI message with its receive stamp (TerminalLink::LastReceiveStamp);
    // the document owns the copy from now on. A reply is taken only as the answer to a
    // request still waiting for it that went out before the reply arrived; a repeat or a
    // late reply is logged as unexpected and ignored.
    void OnTpiMessage(uint16_t length, std::unique_ptr<uint8_t[]> bytes, uint64_t stamp);
    void OnTimer(unsigned id) override;
    ConnectionState GetState() const { return state; }

    // --- message log ---
    // A run of identical rows is folded into counts (RepeatedRowFolder).
    void Log(MessageType type, const std::string &text);
    // Stores the view and logs "Tessaro started" as its first row. Rows folded for the
    // view before go to it first. The view must outlive the document or be unset first.
    void SetMessageView(MessageView *view);

    // --- CSV survey file ---
    // Writes the whole survey; false (after an Error row and a warning box) when the file
    // cannot be opened or written.
    bool ExportCsv(const std::string &path);
    // Replaces the store with the file's survey; a failure is logged, shown in a warning
    // box and leaves an empty survey (an unopenable file leaves the store unchanged).
    bool ImportCsv(const std::string &path);
    // File Open after its dialog: ImportCsv, then "ReadFromFile" whatever the outcome.
    // The title and the views are the front end's.
    bool OpenCsvFile(const std::string &path);

    // --- for front ends other than the windowed program ---
    // The TCP port of the terminal; the windowed program always uses kTerminalPort.
    void SetTerminalPort(uint16_t port) { terminalPort = port; }
    // Called each time the sweep wraps to the first channel, i.e. a scan is complete.
    void SetScanCompletedHandler(std::function<void()> handler) { scanCompleted = std::move(handler); }
    // Test only: shorter time-outs. The program always runs with 5000 and 10000 ms.
    void SetTimeoutsForTesting(unsigned connectMs, unsigned watchdogMs);

private:
    // A request (RQVN, RQEE, ANT7) whose reply the session waits for, and the receive
    // stamp of the moment it went out: only a message stamped later can answer it.
    struct AwaitedReply {
        bool awaited = false;
        uint64_t sentAfterStamp = 0;
    };

    void SetState(ConnectionState newState);
    void StartTest();
    void NextChannel();
    // Commands the terminal to the current channel and asks for its report; false (after
    // ending the session as the watchdog does) when either command fails twice.
    bool MeasureCurrentChannel();
    // Logs the command, sends it and logs an Error row when the terminal did not
    // acknowledge it. True when acknowledged. For a request, `reply` is awaited from the
    // moment it goes out.
    bool Send(const TpiCommand &command, AwaitedReply *reply = nullptr);
    // Takes the message as the reply awaited; false when it is not awaited or reached
    // the program before its request went out.
    bool TakeReply(AwaitedReply &reply, uint64_t stamp);
    void HandleReply(const TpiReply &reply, uint16_t length, const uint8_t *bytes, uint64_t stamp);
    void HandleTimeout(unsigned id, ConnectionState expected, const char *timeoutText,
                       const char *unexpectedText);
    // Closes the link without EXST and reports: the end of a session whose terminal no
    // longer answers. The samples stay.
    void EndUnanswered(const char *text);
    void ReportError(const std::string &text, DocumentPrompts::Icon icon);
    void ShowMessage(const std::string &text, DocumentPrompts::Icon icon);

    SurveySettings &settings;
    TerminalLink &link;
    DocumentPrompts &prompts;
    SurveyStore store;
    MessageView *messageView = nullptr;
    RepeatedRowFolder logRows;

    ConnectionState state = ConnectionState::Disconnected;
    AwaitedReply versions;  // RSVN, the answer to RQVN
    AwaitedReply identity;  // RSEE, the answer to RQEE
    AwaitedReply report;    // RSSI7, the answer to ANT7
    int32_t rangeFirst = kFirstChannel;
    int32_t rangeLast = kLastChannel;
    int32_t step = 1;

    uint16_t terminalPort = kTerminalPort;
    unsigned connectTimeoutMs = kConnectTimeoutMs;
    unsigned watchdogTimeoutMs = kWatchdogTimeoutMs;
    std::function<void()> scanCompleted;
};
