#include "core/terminallink.h"

#include "core/linkbinding.h"

#include <tarvik.h>

#include <cassert>

namespace {

// Frames that went out, acknowledged or given up.
uint64_t FramesSent(uint8_t link)
{
    ZelStats stats{};
    Zel_GetStats(link, &stats);
    return uint64_t(stats.framesAcked) + stats.framesFailed;
}

}  // namespace

bool TarvikTerminalLink::Open(uint8_t link, uint16_t port, const std::string &address)
{
    number = link;
    return LinkOpenSocket(link, port, address.c_str()) != 0;
}

void TarvikTerminalLink::Close()
{
    LinkClose();
}

bool TarvikTerminalLink::Send(const std::vector<uint8_t> &bytes)
{
    // The send path takes an 8-bit length; the commands are 1 to 17 bytes.
    assert(bytes.size() <= 255 && "tessarodoc: TPI command too long");
    if (bytes.size() > 255)
        return false;
    // A command is one frame. A send that replaces a broken connection also sends the
    // log notification of a reconnection (tarvik.h), so more frames go out than one.
    const uint64_t framesBefore = FramesSent(number);
    const bool sent = LinkSendTpi(uint8_t(bytes.size()), bytes.data()) != 0;
    if (FramesSent(number) - framesBefore > 1)
        ++reconnections;
    return sent;
}

LinkEvents TarvikTerminalLink::Events() const
{
    ZelStats stats{};
    Zel_GetStats(number, &stats);
    return LinkEvents{reconnections, stats.rxErrors};
}

uint64_t TarvikTerminalLink::LastReceiveStamp() const
{
    return LinkLastReceiveStamp();
}
