// SPDX-License-Identifier: MIT
// The survey document: the survey store, the session with the terminal (connect,
// identify, test mode, channel sweep, the two time-outs, stop), the message log entry
// point and the CSV files. One code path for the windowed program, tessaro-cli and tests.
#pragma once

#include "core/documentprompts.h"
#include "core/faultcause.h"
#include "core/ipv4text.h"
#include "core/messageview.h"
#include "core/repeatedrows.h"
#include "core/resumepolicy.h"
#include "core/sessionstatus.h"
#include "core/sessiontypes.h"
#include "core/surveysettings.h"
#include "core/surveystore.h"
#include "core/terminallink.h"
#include "core/timeddocument.h"
#include "core/tpimessageevent.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

struct TpiCommand;
struct TpiReply;

class CTessaroDoc : public CTimedDocument {
public:
    static constexpr unsigned TIMER_CONNECT = 1;
    static constexpr unsigned TIMER_WATCHDOG = 2;
    // The pause before a survey that a fault ended is taken up again.
    static constexpr unsigned TIMER_RESUME = 3;
    static constexpr unsigned kConnectTimeoutMs = 5000;
    static constexpr unsigned kWatchdogTimeoutMs = 10000;
    static constexpr uint8_t kTerminalLink = 33;
    static constexpr uint16_t kTerminalPort = 50005;

    // All three must outlive the document. The document receives the link's messages
    // from now on, on the thread it is made on.
    CTessaroDoc(SurveySettings &settings, TerminalLink &link, DocumentPrompts &prompts);
    // Shows the count of folded log rows still pending in the view.
    ~CTessaroDoc() override;

    SurveyStore &Store() { return store; }
    const SurveyStore &Store() const { return store; }

    // --- session ---
    // address: IPv4, first octet in the most significant byte. Only while Disconnected.
    void Connect(uint32_t address);
    void StopTest();
    // Ends an identification still under way, or the pause before resuming after a fault:
    // closes the link without EXST (the terminal is not in test mode yet). For front ends
    // that must end a session in any state; nothing happens unless Connecting.
    void CancelConnect();
    // A session that ends by a time-out or a failed send is taken up again after a pause
    // of ResumePolicy::kPauseMs: the link is opened anew and the same survey continues, as
    // Start with the data kept does, at most `attempts` times in a row (a stored sample
    // ends the row). Each attempt is logged; the box shows only when the last has failed.
    // 0, the default, ends the session at the first fault. The state stays Connecting
    // from the fault until the terminal is identified again.
    void SetResumeAttempts(int attempts) { resume.SetLimit(attempts); }
    int GetResumeAttempts() const { return resume.Limit(); }
    // What the session is doing, for a status field.
    SessionStatus Status() const;
    // One received TPI message with its receive stamp (TerminalLink::LastReceiveStamp);
    // the document owns the copy from now on. The link's messages arrive here. A reply is
    // taken only as the answer to a request still waiting for it that went out before the
    // reply arrived; a repeat or a late reply is logged as unexpected and ignored.
    void OnTpiMessage(uint16_t length, std::unique_ptr<uint8_t[]> bytes, uint64_t stamp);
    void OnTimer(unsigned id) override;
    ConnectionState GetState() const { return state; }

    // --- message log ---
    // A run of identical rows is folded into counts (RepeatedRowFolder).
    void Log(MessageType type, const std::string &text);
    // Stores the view and logs "Tessaro started" as its first row. Rows folded for the
    // view before go to it first. The view must outlive the document or be unset first.
    void SetMessageView(MessageView *view);

    // --- the survey and its file ---
    // Empties the survey (the store's ResetSurvey); it has no file from now on.
    void ResetSurvey();
    // True while the survey holds samples taken since it was last saved or opened.
    bool HasUnsavedSamples() const { return unsavedSamples && store.HasData(); }
    // The file the survey was last saved to; empty when it has none (a new survey, or
    // one opened from a file).
    const std::string &SurveyFile() const { return surveyFile; }

    // --- CSV survey file ---
    // Writes the whole survey; false (after an Error row and a warning box) when the file
    // cannot be opened or written. Once written, the file is the survey's file.
    bool ExportCsv(const std::string &path);
    // Replaces the store with the file's survey; a failure is logged, shown in a warning
    // box and leaves an empty survey (an unopenable file leaves the store unchanged).
    bool ImportCsv(const std::string &path);
    // File Open after its dialog: ImportCsv, then "ReadFromFile" whatever the outcome.
    // The title and the views are the front end's.
    bool OpenCsvFile(const std::string &path);
    // The same two commands with the reading or writing done elsewhere (on a worker
    // thread, surveyfilework.h), in two steps on the document's thread.
    // Open: logs the opening row and opens the file for reading; null after the error row
    // and box of ImportCsv when it cannot be, and the open is then over as OpenCsvFile's.
    std::FILE *BeginOpenCsvFile(const std::string &path);
    // Ends an open begun with BeginOpenCsvFile: the survey of `read` replaces the store's
    // in one step, or `error` is reported as ImportCsv does and leaves an empty survey;
    // then "ReadFromFile" as OpenCsvFile. A cancelled read (kCsvReadCancelled) changes
    // nothing but a log row. True when the file's survey is in the store. The title and
    // the views are the front end's.
    bool EndOpenCsvFile(const std::string &path, SurveyStore &&read, const std::string &error);
    // Save As: logs the row of ExportCsv and checks that the file can be written; false
    // after its error row and box when it cannot.
    bool BeginExportCsv(const std::string &path);
    // Ends a write begun with BeginExportCsv as ExportCsv does; a cancelled write
    // (kCsvReadCancelled) leaves the survey's file as it was and logs a row. True once
    // written.
    bool EndExportCsv(const std::string &path, const std::string &error);
    // The name Save As proposes: "Survey_" + IMEI + "_" + the local time of the oldest
    // sample as "%Y%m%dT%H%M%S" + ".csv". Only while the store holds samples.
    std::string DefaultSurveyFileName() const;

    // --- for front ends other than the windowed program ---
    // The TCP port of the terminal; the windowed program always uses kTerminalPort.
    void SetTerminalPort(uint16_t port) { terminalPort = port; }
    // Called each time the sweep wraps to the first channel, i.e. a scan is complete.
    void SetScanCompletedHandler(std::function<void()> handler) { scanCompleted = std::move(handler); }
    // Called with each sample of the session once it is stored (the store keeps only the
    // latest scans; a front end that saves every scan takes them here).
    void SetSampleStoredHandler(std::function<void(const cRssi &)> handler)
    {
        sampleStored = std::move(handler);
    }
    // Test only: shorter time-outs. The program always runs with 5000 and 10000 ms.
    void SetTimeoutsForTesting(unsigned connectMs, unsigned watchdogMs);
    // Test only: a shorter pause before resuming; the program always pauses 2000 ms.
    void SetResumePauseForTesting(unsigned pauseMs) { resumePauseMs = pauseMs; }

private:
    // A request (RQVN, RQEE, ANT7) whose reply the session waits for: the receive stamp of
    // the moment it went out (only a message stamped later can answer it), and what is
    // known of its fate, to name the cause when the answer does not come.
    struct AwaitedReply {
        bool awaited = false;
        uint64_t sentAfterStamp = 0;
        bool acknowledged = false;
        SessionStatus::Clock::time_point sentAt{};
        uint64_t damagedFramesAtSend = 0;
    };
    // What became of one try of a command.
    struct Delivery {
        bool acknowledged;
        bool reconnected;  // the link replaced a broken connection meanwhile
    };

    void SetState(ConnectionState newState);
    // Opens the link to the terminal's address and starts the identification; on a
    // failure, resumes later or reports it.
    void OpenSession();
    void StartTest();
    void NextChannel();
    // Commands the terminal to the current channel and asks for its report; false (after
    // ending the session as the watchdog does) when either command fails twice.
    bool MeasureCurrentChannel();
    // Sends once; for a request, `reply` is awaited from the moment it goes out.
    Delivery Transmit(const TpiCommand &command, AwaitedReply *reply);
    // Logs the command and sends it; an Error row when the terminal did not acknowledge
    // it. True when acknowledged.
    bool Send(const TpiCommand &command, AwaitedReply *reply = nullptr);
    // The same, sending once more when the first try is not acknowledged: a Warning row
    // then, and the Error row only when the second try fails too.
    bool SendTwice(const TpiCommand &command, AwaitedReply *reply = nullptr);
    // Takes the message as the reply awaited; false when it is not awaited or reached
    // the program before its request went out.
    bool TakeReply(AwaitedReply &reply, uint64_t stamp);
    void HandleReply(const TpiReply &reply, uint16_t length, const uint8_t *bytes, uint64_t stamp);
    void HandleTimeout(unsigned id, ConnectionState expected, const char *timeoutText,
                       const char *unexpectedText);
    // Why the answer to `reply` did not come.
    SessionFault UnansweredFault(const AwaitedReply &reply, const std::string &command, int channel,
                                 unsigned waitedMs) const;
    SessionFault IdentificationFault() const;
    // Closes the link without EXST: the end of a session whose terminal no longer
    // answers. The samples stay.
    void EndByFault(const char *text, const SessionFault &fault);
    // Logs `text` as an Error row, then takes the survey up again after the pause when the
    // resume policy allows (a Warning row with the cause and the attempt), or else ends in
    // Disconnected with a box of `text` over `cause`.
    void EndSession(const std::string &text, const std::string &cause);
    void ReportError(const std::string &text, DocumentPrompts::Icon icon);
    void ShowMessage(const std::string &text, DocumentPrompts::Icon icon);

    SurveySettings &settings;
    TerminalLink &link;
    DocumentPrompts &prompts;
    SurveyStore store;
    // Where the link posts the terminal's messages.
    TpiMessageReceiver replies{
        [this](uint16_t length, std::unique_ptr<uint8_t[]> bytes, uint64_t stamp) {
            OnTpiMessage(length, std::move(bytes), stamp);
        }};
    MessageView *messageView = nullptr;
    RepeatedRowFolder logRows;

    ConnectionState state = ConnectionState::Disconnected;
    std::string terminalAddress;  // dotted, of the latest Connect
    AwaitedReply versions;  // RSVN, the answer to RQVN
    AwaitedReply identity;  // RSEE, the answer to RQEE
    AwaitedReply report;    // RSSI7, the answer to ANT7
    // The latest error report of the terminal and its receive stamp.
    std::string terminalError;
    uint64_t terminalErrorStamp = 0;
    ResumePolicy resume;
    bool unsavedSamples = false;
    std::string surveyFile;
    int32_t rangeFirst = kFirstChannel;
    int32_t rangeLast = kLastChannel;
    int32_t step = 1;

    uint16_t terminalPort = kTerminalPort;
    unsigned connectTimeoutMs = kConnectTimeoutMs;
    unsigned watchdogTimeoutMs = kWatchdogTimeoutMs;
    unsigned resumePauseMs = ResumePolicy::kPauseMs;
    std::function<void()> scanCompleted;
    std::function<void(const cRssi &)> sampleStored;
};
