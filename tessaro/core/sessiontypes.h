// SPDX-License-Identifier: MIT
// Small value types shared by the document, the settings and the front ends.
#pragma once

enum class ConnectionState { Disconnected = 0, Connecting = 1, Connected = 2 };

// The kind of a message-log row; also decides its colour.
enum class MessageType { Error = 0, Warning = 1, Success = 2, Information = 3 };

// Channels are 1..251 everywhere; antenna elements 1..7 in texts, 0..6 in arrays.
inline constexpr int kFirstChannel = 1;
inline constexpr int kLastChannel = 251;
inline constexpr int kChannelCount = 251;
inline constexpr int kElementCount = 7;
inline constexpr int kAllAntennae = -1;

// The moving window of the statistics ("Av/Pk Window"), in scans; 10 at start-up.
inline constexpr int kMinWindowSize = 1;
inline constexpr int kMaxWindowSize = 100;
inline constexpr int kDefaultWindowSize = 10;
