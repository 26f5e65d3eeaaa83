// SPDX-License-Identifier: MIT
#include "core/faultcause.h"

namespace {

// Builds the sentence that explains a failed session from the fields of a SessionFault, with
// SendsText and WaitText wording the repeat count and the time waited.
std::string SendsText(int sends)
{
    switch (sends) {
    case 1: return "";
    case 2: return " (sent twice)";
    default: return " (sent " + std::to_string(sends) + " times)";
    }
}

}  // namespace

std::string WaitText(unsigned ms)
{
    // Zero counts as whole seconds and gives "0 s"; 5000 gives "5 s" and 1500 gives "1500 ms", not
    // a fraction.
    return ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms";
}

std::string DescribeFault(const SessionFault &fault)
{
    const std::string terminal = fault.identifying ? "Connected, but the terminal" : "The terminal";
    const std::string request =
        fault.command + (fault.channel > 0 ? " for channel " + std::to_string(fault.channel) : "");
    if (fault.kind == SessionFault::Kind::NotAcknowledged)
        return terminal + " did not acknowledge " + request + SendsText(fault.sends) + ".";
    // An error report takes precedence over a damaged reply: when both are set, only the report is
    // told.
    if (!fault.terminalError.empty())
        return terminal + " answered " + request + " with an error report (" + fault.terminalError
            + ") and nothing else within " + WaitText(fault.waitedMs) + ".";
    std::string text =
        terminal + " did not answer " + request + " within " + WaitText(fault.waitedMs);
    if (fault.damagedReply)
        text += "; a damaged reply was refused and not sent again";
    return text + ".";
}
