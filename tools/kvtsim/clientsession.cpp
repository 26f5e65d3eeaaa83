// SPDX-License-Identifier: MIT
#include "clientsession.h"

#include "core/tpimessages.h"
#include "replyrecord.h"

#include <algorithm>
#include <string>

namespace kvtsim {

namespace fr = tarvik::frame;

namespace {
// How long one pass of the loop may wait, so that stop and deadline are seen promptly.
constexpr std::chrono::milliseconds kPollSlice{100};
}  // namespace

ClientSession::ClientSession(int fd, const SimOptions &options, TerminalState &terminal, uint64_t connection,
                             const Trace &trace)
    : options_(options),
      terminal_(terminal),
      trace_(trace),
      faults_(options.faults, options.seed, connection),
      link_(fd, LinkTiming{options.tries, std::chrono::milliseconds(options.ackWaitMs)}, faults_, trace)
{
    // The callback holds this, so the session must stay where it is as long as link_ can call
    // back.
    link_.OnFinished([this](uint8_t type, const Bytes &message, bool acknowledged) {
        OnFinished(type, message, acknowledged);
    });
}

void ClientSession::OnFinished(uint8_t type, const Bytes &message, bool acknowledged)
{
    // Each queued RSSI7 reply has one entry, so the front belongs to this message. It is removed
    // even without an acknowledgement, or later lines would carry the wrong report and channel.
    if (type == fr::kTypeTpi && message[0] == kTpiRssi7 && !measuredReplies_.empty()) {
        const MeasuredReply reply = measuredReplies_.front();
        measuredReplies_.pop_front();
        terminal_.replyRecord.Append(ReplyRecordLine(reply.report, reply.channel, acknowledged, message));
        return;
    }
    if (type != fr::kTypeDlog)
        return;
    if (acknowledged) {
        terminal_.dlogDump.Append(message.data(), message.size());
    } else if (logging_) {
        // Nobody takes the log (DLOG reception is off): stop until the next notification
        // rather than hold every reply back behind an unanswered log frame.
        logging_ = false;
        trace_.Line("log not acknowledged, stopping it");
    }
}

void ClientSession::Run(const std::atomic<bool> &stop, Clock::time_point deadline)
{
    std::vector<ReceivedMessage> received;
    while (!stop.load() && Clock::now() < deadline) {
        // Waiting for an idle link lets messages still under way finish before the session ends.
        if (faults_.HangupDue() && link_.Idle()) {
            trace_.Line("hanging up");
            return;
        }
        // StreamLog also queues a log message that is due, so it must run before Pump. The
        // earliest time wins: a log message due in 30 ms shortens the 100 ms slice to 30.
        const Clock::time_point wake = std::min({deadline, Clock::now() + kPollSlice, StreamLog(Clock::now())});
        received.clear();
        if (!link_.Pump(wake, received))
            return;
        for (const auto &message : received)
            Handle(message);
    }
}

void ClientSession::Handle(const ReceivedMessage &message)
{
    if (message.type == fr::kTypeTpi)
        HandleTpi(message.bytes);
    else if (message.type == fr::kTypeDlog)
        HandleDlog(message.bytes);
    else
        HandleIp(message.type, message.bytes);
}

void ClientSession::HandleTpi(const Bytes &command)
{
    trace_.Bytes(std::string("<- TPI ") + TpiName(command[0]) + ":", command);
    // Shape may return nothing, and then no reply is sent or recorded. From here on the reply's
    // own first byte counts, not the command's.
    auto reply = faults_.Shape(command[0], terminal_.responder.Respond(command));
    if (!reply)
        return;
    trace_.Bytes(std::string("-> TPI ") + TpiName((*reply)[0]) + ":", *reply);
    // Report number and channel are taken now, because later commands may change both before this
    // reply is finished.
    if ((*reply)[0] == kTpiRssi7)
        measuredReplies_.push_back({terminal_.responder.ReportsMade(), terminal_.responder.TunedChannel()});
    link_.Queue(fr::kTypeTpi, std::move(*reply), Clock::now() + std::chrono::milliseconds(faults_.ReplyDelayMs()));
}

void ClientSession::HandleDlog(const Bytes &message)
{
    if (!IsDlogNotification(message)) {
        trace_.Bytes("<- DLOG message ignored:", message);
        return;
    }
    trace_.Line(logging_ ? "<- DLOG notification, log already running" : "<- DLOG notification, starting the log");
    // A repeated notification leaves nextLog_ alone, so it cannot bring a record forward. After a
    // stop, the log is due again at once.
    if (!logging_) {
        logging_ = true;
        nextLog_ = Clock::now();
    }
}

void ClientSession::HandleIp(uint8_t type, const Bytes &message)
{
    const auto iface = static_cast<uint8_t>(type - fr::kTypeIpBase);
    trace_.Bytes("<- IP " + std::to_string(iface) + ":", message);
    Bytes echo = terminal_.ipEcho.Echo(iface, message);
    trace_.Bytes("-> IP " + std::to_string(iface) + ":", echo);
    link_.Queue(type, std::move(echo), Clock::now());
}

Clock::time_point ClientSession::StreamLog(Clock::time_point now)
{
    // The count lives in the terminal state, so it carries over a reconnect: with a limit of 5 and
    // 3 records already made, 2 more follow. Zero or less means no limit.
    const bool allSent = options_.dlogRecords > 0 &&
                         terminal_.dlog.RecordsMade() >= static_cast<uint64_t>(options_.dlogRecords);
    if (!logging_ || allSent)
        return Clock::time_point::max();
    // One log message at a time on the link, so the log never crowds out the replies.
    if (link_.Queued(fr::kTypeDlog) > 0)
        return Clock::time_point::max();  // the client's ACK wakes the loop
    if (now < nextLog_)
        return nextLog_;
    link_.Queue(fr::kTypeDlog, terminal_.dlog.NextMessage(), now);
    // Counted from now, not from the old due time, so a late pass causes no burst: at a 50 ms
    // interval, a record due at 1000 but queued at 1020 is followed at 1070.
    nextLog_ = now + std::chrono::milliseconds(options_.dlogIntervalMs);
    return nextLog_;
}

}  // namespace kvtsim
