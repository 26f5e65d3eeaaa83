#include "core/terminallink.h"

#include "core/linkbinding.h"

#include <cassert>

bool TarvikTerminalLink::Open(uint8_t link, uint16_t port, const std::string &address)
{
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
    return LinkSendTpi(uint8_t(bytes.size()), bytes.data()) != 0;
}

uint64_t TarvikTerminalLink::LastReceiveStamp() const
{
    return LinkLastReceiveStamp();
}
