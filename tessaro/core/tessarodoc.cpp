// SPDX-License-Identifier: MIT
#include "core/tessarodoc.h"

#include "core/displaytext.h"
#include "core/tpimessages.h"

#include <cassert>

namespace {
const char kNoResponseText[] = "Timeout: Response not received from KVT";
const char kUnableToConnectText[] = "Timeout: Unable to connect";
const char kReconnectedText[] = "Connection lost, reconnected";
}

CTessaroDoc::CTessaroDoc(SurveySettings &settings, TerminalLink &link, DocumentPrompts &prompts)
    : settings(settings),
      link(link),
      prompts(prompts),
      logRows([this](MessageType type, const std::string &text) {
          if (messageView)
              messageView->AddMessage(type, text);
      })
{
    link.SetReceiver(&replies);
}

CTessaroDoc::~CTessaroDoc()
{
    // Shows the count of folded log rows still pending in the view.
    logRows.Flush();
    // Messages still queued for the receiver go with it.
    link.SetReceiver(nullptr);
}

void CTessaroDoc::Log(MessageType type, const std::string &text)
{
    // Texts from outside (the terminal's, a file's, a file name) may hold control characters.
    if (messageView)
        logRows.Add(type, EscapeControlCharacters(text));
}

void CTessaroDoc::SetMessageView(MessageView *view)
{
    logRows.Flush();
    messageView = view;
    Log(MessageType::Information, "Tessaro started");
}

void CTessaroDoc::SetTimeoutsForTesting(unsigned connectMs, unsigned watchdogMs)
{
    connectTimeoutMs = connectMs;
    watchdogTimeoutMs = watchdogMs;
}

void CTessaroDoc::SetState(ConnectionState newState)
{
    state = newState;
    settings.SetConnectionState(newState);
}

CTessaroDoc::Delivery CTessaroDoc::Transmit(const TpiCommand &command, AwaitedReply *reply)
{
    const LinkEvents before = link.Events();
    if (reply) {
        reply->awaited = true;
        reply->sentAfterStamp = link.LastReceiveStamp();
        reply->sentAt = SessionStatus::Clock::now();
        reply->damagedFramesAtSend = before.damagedFrames;
    }
    const bool acknowledged = link.Send(command.bytes);
    if (reply)
        reply->acknowledged = acknowledged;
    return {acknowledged, link.Events().reconnections != before.reconnections};
}

bool CTessaroDoc::Send(const TpiCommand &command, AwaitedReply *reply)
{
    // Every command is logged before it goes out.
    Log(MessageType::Information, command.logText);
    const Delivery delivery = Transmit(command, reply);
    if (delivery.reconnected)
        Log(MessageType::Warning, kReconnectedText);
    if (!delivery.acknowledged)
        Log(MessageType::Error, command.logText + " failed");
    return delivery.acknowledged;
}

bool CTessaroDoc::SendTwice(const TpiCommand &command, AwaitedReply *reply)
{
    Log(MessageType::Information, command.logText);
    const Delivery first = Transmit(command, reply);
    if (first.acknowledged) {
        if (first.reconnected)
            Log(MessageType::Warning, kReconnectedText);
        return true;
    }
    // When the terminal had dropped the connection, the library has made a new one for
    // the second try. A command taken then is no fault: one Warning row tells of it.
    const Delivery second = Transmit(command, reply);
    if (second.acknowledged) {
        Log(MessageType::Warning,
            first.reconnected || second.reconnected
                ? std::string(kReconnectedText)
                : command.logText + ": no acknowledgement, resent");
        return true;
    }
    Log(MessageType::Error, command.logText + " failed");
    return false;
}

bool CTessaroDoc::TakeReply(AwaitedReply &reply, uint64_t stamp)
{
    // A repeat of an earlier reply, or one that was already under way, arrived before
    // the request went out.
    if (!reply.awaited || stamp <= reply.sentAfterStamp)
        return false;
    reply.awaited = false;
    return true;
}

void CTessaroDoc::ReportError(const std::string &text, DocumentPrompts::Icon icon)
{
    Log(MessageType::Error, text);
    ShowMessage(text, icon);
}

void CTessaroDoc::ShowMessage(const std::string &text, DocumentPrompts::Icon icon)
{
    prompts.ShowMessage(EscapeControlCharacters(text), icon);
}

void CTessaroDoc::Connect(uint32_t address)
{
    assert(state == ConnectionState::Disconnected && "tessarodoc: Connect while not disconnected");
    if (state != ConnectionState::Disconnected)
        return;
    terminalAddress = FormatIpv4(address);
    if (!store.HasData()) {
        ResetSurvey();
        store.AddParam("IpAddress", terminalAddress);
    }
    resume.EndRow();
    OpenSession();
}

void CTessaroDoc::OpenSession()
{
    const std::string where = "port " + std::to_string(kTerminalLink) + ", socket "
        + std::to_string(terminalPort) + ", IP address " + terminalAddress;
    // The socket open blocks; the wait cursor shows until it returns.
    WaitCursor wait(prompts);
    SetState(ConnectionState::Connecting);
    Log(MessageType::Information, "Opening ZEL TPI connection on " + where + "...");
    versions = identity = report = AwaitedReply{};
    if (!link.Open(kTerminalLink, terminalPort, terminalAddress)) {
        const std::string text = "Unable to open ZEL TPI connection on " + where;
        // While resuming, the terminal may not be back yet: the next attempt may find it.
        if (resume.Resuming()) {
            EndSession(text, "The terminal took no connection.");
            return;
        }
        ReportError(text, DocumentPrompts::Icon::Exclamation);
        SetState(ConnectionState::Disconnected);
        return;
    }
    Send(BuildExst());
    Send(BuildRqvn(), &versions);
    SetTimer(TIMER_CONNECT, connectTimeoutMs);
}

void CTessaroDoc::StartTest()
{
    if (!store.HasData()) {
        settings.GetRange(rangeFirst, rangeLast);
        store.SetCurrentChannel(rangeFirst);
    }
    // With kept data the sweep resumes at the current channel.
    Send(BuildEtst());
    Send(BuildUift(0));
    if (MeasureCurrentChannel())
        SetTimer(TIMER_WATCHDOG, watchdogTimeoutMs);
}

void CTessaroDoc::NextChannel()
{
    settings.GetRange(rangeFirst, rangeLast);
    step = settings.GetStep();
    const int64_t stride = SweepStride(step);
    // The next channel of the form rangeFirst + k*stride above the current one, also
    // when the range or the step changed since the last step.
    int64_t next = int64_t(store.GetCurrentChannel()) + 1;
    const int64_t offset = ((next - rangeFirst) % stride + stride) % stride;
    if (offset != 0)
        next += stride - offset;
    if (next > rangeLast || next < rangeFirst) {
        next = rangeFirst;
        store.SetCurrentChannel(int32_t(next));
        store.StartNewScan();
        if (scanCompleted)
            scanCompleted();
    } else {
        store.SetCurrentChannel(int32_t(next));
    }
    if (MeasureCurrentChannel())
        SetTimer(TIMER_WATCHDOG, watchdogTimeoutMs);
}

bool CTessaroDoc::MeasureCurrentChannel()
{
    // The report is asked for only once the terminal has confirmed the channel, so that
    // it never measures another.
    const TpiCommand tune = BuildL1rx(store.GetCurrentChannel());
    const TpiCommand ask = BuildAnt7();
    const bool tuned = SendTwice(tune);
    if (tuned && SendTwice(ask, &report))
        return true;
    report.awaited = false;
    SessionFault fault;
    fault.kind = SessionFault::Kind::NotAcknowledged;
    fault.command = tuned ? ask.name : tune.name;
    fault.channel = tuned ? store.GetCurrentChannel() : 0;
    fault.sends = 2;
    EndByFault(kNoResponseText, fault);
    return false;
}

void CTessaroDoc::StopTest()
{
    KillTimer(TIMER_WATCHDOG);
    resume.EndRow();
    Send(BuildExst());
    link.Close();
    SetState(ConnectionState::Disconnected);
}

void CTessaroDoc::CancelConnect()
{
    if (state != ConnectionState::Connecting)
        return;
    KillTimer(TIMER_CONNECT);
    KillTimer(TIMER_RESUME);
    resume.EndRow();
    versions = identity = report = AwaitedReply{};
    link.Close();
    SetState(ConnectionState::Disconnected);
}

void CTessaroDoc::ResetSurvey()
{
    store.ResetSurvey();
    surveyFile.clear();
    unsavedSamples = false;
}

SessionStatus CTessaroDoc::Status() const
{
    SessionStatus status;
    switch (state) {
    case ConnectionState::Disconnected:
        return status;
    case ConnectionState::Connecting:
        status.phase = resume.Resuming() ? SessionPhase::Reconnecting : SessionPhase::Connecting;
        break;
    case ConnectionState::Connected:
        status.phase = SessionPhase::Sweeping;
        break;
    }
    status.address = terminalAddress;
    for (const AwaitedReply *reply : {&versions, &identity, &report})
        if (reply->awaited && (!status.awaitingSince || reply->sentAt < *status.awaitingSince))
            status.awaitingSince = reply->sentAt;
    return status;
}

void CTessaroDoc::OnTpiMessage(uint16_t length, std::unique_ptr<uint8_t[]> bytes, uint64_t stamp)
{
    // The copy is freed when this returns, on every path.
    const uint8_t *data = bytes.get();
    if (state == ConnectionState::Disconnected) {
        Log(MessageType::Warning,
            FormatTpiBytes("Disconnected - Ignoring TPI message: ", length, data));
        return;
    }
    HandleReply(DecodeTpiReply(length, data), length, data, stamp);
}

void CTessaroDoc::HandleReply(const TpiReply &reply, uint16_t length, const uint8_t *bytes,
                              uint64_t stamp)
{
    const bool connecting = state == ConnectionState::Connecting;
    switch (reply.kind) {
    case TpiReplyKind::Rssi7: {
        if (connecting || !TakeReply(report, stamp)) {
            Log(MessageType::Warning, "Unexpected TPI RSSI7 message");
            return;
        }
        KillTimer(TIMER_WATCHDOG);
        // The survey goes on: a fault from here on starts a new row of attempts.
        resume.EndRow();
        Log(MessageType::Information, Rssi7Text(reply.rssi));
        // The sample belongs to the channel and scan it answered; they move on below.
        const SampleTime time = CurrentTime();
        const int32_t channel = store.GetCurrentChannel();
        const uint8_t scan = store.GetCurrentScan();
        NextChannel();
        unsavedSamples = true;
        store.AddSample(time, scan, channel, reply.rssi, true);
        if (sampleStored)
            sampleStored(cRssi(scan, time, channel, reply.rssi));
        return;
    }
    case TpiReplyKind::Rsvn:
        if (!connecting || !TakeReply(versions, stamp)) {
            Log(MessageType::Warning, "Unexpected TPI RSVN message");
            return;
        }
        Log(MessageType::Information, CpVersionText(reply.cpVersion));
        // A session on kept data identifies the terminal again: the survey names the
        // terminal of its latest session, once.
        store.SetParam("CpVersion", reply.cpVersion);
        Log(MessageType::Information, DspVersionText(reply.dspVersion));
        store.SetParam("DspVersion", reply.dspVersion);
        // TIMER_CONNECT keeps running: the whole identification has its 5000 ms.
        Send(BuildRqee(), &identity);
        return;
    case TpiReplyKind::Rsee:
        if (!connecting || !TakeReply(identity, stamp)) {
            Log(MessageType::Warning, "Unexpected TPI RSEE message");
            return;
        }
        store.SetImei(reply.imei);
        Log(MessageType::Information, ImeiText(reply.imei));
        store.SetParam("IMEI", reply.imei);
        Log(MessageType::Success, "Connected");
        KillTimer(TIMER_CONNECT);
        SetState(ConnectionState::Connected);
        StartTest();
        return;
    case TpiReplyKind::Er00:
    case TpiReplyKind::Er01:
    case TpiReplyKind::Er02:
    case TpiReplyKind::Er03:
    case TpiReplyKind::Fcie:
        // Only logged: the timers keep running and end the session if nothing follows.
        terminalError = TpiErrorText(reply.kind);
        terminalErrorStamp = stamp;
        Log(MessageType::Error, terminalError);
        return;
    case TpiReplyKind::Unknown:
        break;
    }
    Log(MessageType::Error, FormatTpiBytes(kUnknownTpiPrefix, length, bytes));
}

void CTessaroDoc::OnTimer(unsigned id)
{
    switch (id) {
    case TIMER_CONNECT:
        HandleTimeout(id, ConnectionState::Connecting, kUnableToConnectText,
                      "Unexpected TIMER_CONNECT");
        return;
    case TIMER_WATCHDOG:
        HandleTimeout(id, ConnectionState::Connected, kNoResponseText, "Unexpected TIMER_WATCHDOG");
        return;
    case TIMER_RESUME:
        KillTimer(id);
        if (state != ConnectionState::Connecting || !resume.Resuming()) {
            Log(MessageType::Warning, "Unexpected TIMER_RESUME");
            return;
        }
        OpenSession();
        return;
    default:
        Log(MessageType::Error, "Unknown Timer ID: " + std::to_string(id));
        assert(!"tessarodoc: unknown timer id");
    }
}

void CTessaroDoc::HandleTimeout(unsigned id, ConnectionState expected, const char *timeoutText,
                                const char *unexpectedText)
{
    // Timers repeat; each acts once per SetTimer.
    KillTimer(id);
    if (state != expected) {
        Log(MessageType::Warning, unexpectedText);
        return;
    }
    EndByFault(timeoutText,
               id == TIMER_CONNECT
                   ? IdentificationFault()
                   : UnansweredFault(report, "ANT7", store.GetCurrentChannel(), watchdogTimeoutMs));
}

SessionFault CTessaroDoc::UnansweredFault(const AwaitedReply &reply, const std::string &command,
                                          int channel, unsigned waitedMs) const
{
    SessionFault fault;
    fault.identifying = state == ConnectionState::Connecting;
    fault.command = command;
    if (!reply.acknowledged) {
        fault.kind = SessionFault::Kind::NotAcknowledged;
        return fault;
    }
    fault.channel = channel;
    fault.waitedMs = waitedMs;
    if (terminalErrorStamp > reply.sentAfterStamp)
        fault.terminalError = terminalError;
    fault.damagedReply = link.Events().damagedFrames > reply.damagedFramesAtSend;
    return fault;
}

SessionFault CTessaroDoc::IdentificationFault() const
{
    // The identification's time-out runs from the open: RQVN, then RQEE once RSVN came.
    if (identity.awaited)
        return UnansweredFault(identity, BuildRqee().name, 0, connectTimeoutMs);
    return UnansweredFault(versions, BuildRqvn().name, 0, connectTimeoutMs);
}

void CTessaroDoc::EndByFault(const char *text, const SessionFault &fault)
{
    // No EXST: the terminal is not answering.
    link.Close();
    EndSession(text, DescribeFault(fault));
}

void CTessaroDoc::EndSession(const std::string &text, const std::string &cause)
{
    versions = identity = report = AwaitedReply{};
    const bool again = resume.TakeAttempt();
    // While resuming, the session stays Connecting until the terminal is identified again.
    SetState(again ? ConnectionState::Connecting : ConnectionState::Disconnected);
    Log(MessageType::Error, text);
    if (again) {
        Log(MessageType::Warning,
            cause + " Resuming the survey in " + WaitText(resumePauseMs) + " (attempt "
                + std::to_string(resume.Attempt()) + " of " + std::to_string(resume.Limit())
                + ").");
        SetTimer(TIMER_RESUME, resumePauseMs);
        return;
    }
    if (resume.Resuming())
        Log(MessageType::Warning,
            "Not resuming: " + std::to_string(resume.Limit()) + " attempts in a row have failed.");
    resume.EndRow();
    // The session's text first, then what actually happened.
    prompts.ShowMessage(EscapeControlCharacters(text) + "\n" + EscapeControlCharacters(cause),
                        DocumentPrompts::Icon::Exclamation);
}
