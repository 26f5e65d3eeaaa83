// SPDX-License-Identifier: MIT
// How keys move the channel graph's selected channel: one channel, a page of channels, or
// to either end of the band, never beyond it. From no selection a move starts before the
// first channel, so that the first key selects channel 1 (End the last).
#pragma once

enum class ChannelKey { Previous, Next, PageBack, PageForward, First, Last };

inline constexpr int kChannelPage = 10;

// selected: 1..251, or -1 for none. Returns 1..251.
int ChannelAfterKey(int selected, ChannelKey key);
