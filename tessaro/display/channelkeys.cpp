// SPDX-License-Identifier: MIT
#include "display/channelkeys.h"

#include "core/sessiontypes.h"

#include <algorithm>

// Works out the channel a key selects by moving from the present one and clamping the result to
// the band.
int ChannelAfterKey(int selected, ChannelKey key)
{
    // No selection counts as channel 0: Next gives 1, PageForward 10, and Previous -1, which the
    // clamp raises to 1.
    const int from = selected == -1 ? kFirstChannel - 1 : selected;
    int to = from;
    switch (key) {
    case ChannelKey::Previous:
        to = from - 1;
        break;
    case ChannelKey::Next:
        to = from + 1;
        break;
    case ChannelKey::PageBack:
        to = from - kChannelPage;
        break;
    case ChannelKey::PageForward:
        to = from + kChannelPage;
        break;
    case ChannelKey::First:
        to = kFirstChannel;
        break;
    case ChannelKey::Last:
        to = kLastChannel;
        break;
    }
    return std::clamp(to, kFirstChannel, kLastChannel);
}
