// SPDX-License-Identifier: MIT
// What the session is doing, for the status bar's state field: disconnected, connecting to
// an address, sweeping, reconnecting after a fault, or waiting for a reply that is late.
#pragma once

#include <chrono>
#include <optional>
#include <string>

enum class SessionPhase { Disconnected, Connecting, Sweeping, Reconnecting };

struct SessionStatus {
    using Clock = std::chrono::steady_clock;

    SessionPhase phase = SessionPhase::Disconnected;
    // Dotted IPv4 text of the terminal being connected to.
    std::string address;
    // When the oldest request still waiting for its answer went out; none while nothing is
    // awaited.
    std::optional<Clock::time_point> awaitingSince;
};

// A reply later than this is shown as a wait.
inline constexpr std::chrono::seconds kLateReply{1};

// "Disconnected", "Connecting to ADDRESS…", "Connected, sweeping", "Reconnecting", or, while
// connecting or sweeping and a reply is more than kLateReply late, "Waiting for the
// terminal (N s)" with N the whole seconds since the request went out.
std::string SessionStatusText(const SessionStatus &status, SessionStatus::Clock::time_point now);
