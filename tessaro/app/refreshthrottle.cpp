// SPDX-License-Identifier: MIT
#include "app/refreshthrottle.h"

std::optional<RefreshThrottle::Millis> RefreshThrottle::OnChange(Millis now)
{
    if (scheduled)
        return std::nullopt;
    // A clock that went back counts as a quiet spell.
    if (!lastRefresh || now < *lastRefresh || now - *lastRefresh >= interval)
        return Millis(0);
    scheduled = true;
    return interval - (now - *lastRefresh);
}

void RefreshThrottle::OnRefreshed(Millis now)
{
    lastRefresh = now;
    scheduled = false;
}
