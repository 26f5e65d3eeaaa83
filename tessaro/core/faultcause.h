// SPDX-License-Identifier: MIT
// What actually ended a session, in words for the second line of the box whose first line
// is the session's time-out text: the command the terminal did not take, or the answer
// that never came and what came instead.
#pragma once

#include <string>

struct SessionFault {
    enum class Kind {
        NotAcknowledged,  // the terminal did not acknowledge a command
        NoAnswer,         // the terminal took a request and its answer did not come in time
    };
    Kind kind = Kind::NoAnswer;
    // While identifying, the connection stood: the text says so.
    bool identifying = false;
    // The command's name ("RQVN", "L1RX channel 40", "ANT7").
    std::string command;
    // The channel a report was asked for (0 when the command is no such request).
    int channel = 0;
    // NotAcknowledged: how often it went out.
    int sends = 1;
    // NoAnswer: how long the session waited, an error report that came in place of the
    // answer (its log text, or empty), and whether a damaged reply was refused meanwhile.
    unsigned waitedMs = 0;
    std::string terminalError;
    bool damagedReply = false;
};

// One sentence, ending in ".", e.g. "The terminal did not acknowledge L1RX channel 40 (sent
// twice)." or "Connected, but the terminal did not answer RQVN within 5 s."
std::string DescribeFault(const SessionFault &fault);

// "5 s" for whole seconds, else "40 ms".
std::string WaitText(unsigned ms);
