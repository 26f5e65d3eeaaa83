// SPDX-License-Identifier: MIT
#include "app/refreshthrottle.h"

std::optional<RefreshThrottle::Millis> RefreshThrottle::OnChange(Millis now)
{
    // A clock that went back counts as a quiet spell.
    const bool due = !lastRefresh || now < *lastRefresh || now - *lastRefresh >= interval;
    if (due)
        return Millis(0);
    if (scheduled)
        return std::nullopt;
    scheduled = true;
    return interval - (now - *lastRefresh);
}

void RefreshThrottle::OnRefreshed(Millis now)
{
    lastRefresh = now;
    scheduled = false;
}
