// SPDX-License-Identifier: MIT
#include "core/sessionstatus.h"

// Picks the status text; unless the session is disconnected, a late reply takes precedence over
// the phase's own text.
std::string SessionStatusText(const SessionStatus &status, SessionStatus::Clock::time_point now)
{
    if (status.phase != SessionPhase::Disconnected && status.awaitingSince
        && now - *status.awaitingSince > kLateReply) {
        // The cast drops the fraction, so a wait of 2.9 s shows as 2 s.
        const auto late =
            std::chrono::duration_cast<std::chrono::seconds>(now - *status.awaitingSince);
        return "Waiting for the terminal (" + std::to_string(late.count()) + " s)";
    }
    switch (status.phase) {
    case SessionPhase::Disconnected: return "Disconnected";
    case SessionPhase::Connecting: return "Connecting to " + status.address + "\u2026";
    case SessionPhase::Sweeping: return "Connected, sweeping";
    case SessionPhase::Reconnecting: return "Reconnecting";
    }
    // Reached only by a value outside the enumerators.
    return "";
}
