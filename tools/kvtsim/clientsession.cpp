#include "clientsession.h"

#include <string>

namespace kvtsim {

namespace fr = tarvik::frame;

namespace {
// How long one pass of the loop may wait, so that stop and deadline are seen promptly.
constexpr std::chrono::milliseconds kPollSlice{100};
}  // namespace

ClientSession::ClientSession(int fd, const SimOptions &options, TpiResponder &responder,
                             uint64_t connection, const Trace &trace)
    : options_(options),
      responder_(responder),
      trace_(trace),
      faults_(options.faults, options.seed, connection),
      link_(fd, LinkTiming{options.tries, std::chrono::milliseconds(options.ackWaitMs)}, faults_, trace)
{
}

void ClientSession::Run(const std::atomic<bool> &stop, Clock::time_point deadline)
{
    std::vector<ReceivedMessage> received;
    while (!stop.load() && Clock::now() < deadline) {
        if (faults_.HangupDue() && link_.Idle()) {
            trace_.Line("hanging up");
            return;
        }
        received.clear();
        if (!link_.Pump(std::min(deadline, Clock::now() + kPollSlice), received))
            return;
        for (const auto &message : received)
            Handle(message);
    }
}

void ClientSession::Handle(const ReceivedMessage &message)
{
    if (message.type == fr::kTypeTpi)
        HandleTpi(message.bytes);
    else
        trace_.Bytes("frame type " + std::to_string(message.type) + " taken, not acted on:", message.bytes);
}

void ClientSession::HandleTpi(const Bytes &command)
{
    trace_.Bytes(std::string("<- TPI ") + TpiName(command[0]) + ":", command);
    auto reply = faults_.Shape(command[0], responder_.Respond(command));
    if (!reply)
        return;
    trace_.Bytes(std::string("-> TPI ") + TpiName((*reply)[0]) + ":", *reply);
    link_.Queue(fr::kTypeTpi, std::move(*reply),
                Clock::now() + std::chrono::milliseconds(faults_.ReplyDelayMs()));
}

}  // namespace kvtsim
