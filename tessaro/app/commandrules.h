// SPDX-License-Identifier: MIT
// Which of the main window's commands are enabled: from the two flags the connection state
// sets (Start/Stop enabled, idle), the document's state, whether it holds samples and
// whether a survey file is being read or written (nothing may change the survey then). The
// Survey menu's Start and Stop are the Start/Stop button under its two labels.
#pragma once

#include "core/sessiontypes.h"

struct CommandAvailability {
    bool startStop;
    bool start;
    bool stop;
    bool reset;
    bool fileOpen;
    bool fileSave;
    bool fileSaveAs;
    bool ipAddress;
    bool operator==(const CommandAvailability &) const = default;
};

CommandAvailability AvailableCommands(bool startStopEnabled, bool idle,
                                      ConnectionState documentState, bool hasData,
                                      bool fileJobRunning);
