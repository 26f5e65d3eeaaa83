// SPDX-License-Identifier: MIT
#include "app/commandrules.h"

// Turns the current state into one set of enabled flags, keeping nothing between calls. A running
// file job switches off everything except ipAddress, which depends on the document state alone.
// Start and stop split on Disconnected, so they are never both true.
CommandAvailability AvailableCommands(bool startStopEnabled, bool idle,
                                      ConnectionState documentState, bool hasData,
                                      bool fileJobRunning)
{
    const bool mayStartStop = startStopEnabled && !fileJobRunning;
    const bool mayChange = idle && !fileJobRunning;
    return CommandAvailability{
        .startStop = mayStartStop,
        .start = mayStartStop && documentState == ConnectionState::Disconnected,
        .stop = mayStartStop && documentState != ConnectionState::Disconnected,
        .reset = mayChange,
        .fileOpen = mayChange,
        .fileSave = mayChange && hasData,
        .fileSaveAs = mayChange && hasData,
        .ipAddress = documentState == ConnectionState::Disconnected,
    };
}
