// Which of the main window's commands are enabled: from the two flags the connection state
// sets (Start/Stop enabled, idle), the document's state and whether it holds samples.
#pragma once

#include "core/sessiontypes.h"

struct CommandAvailability {
    bool startStop;
    bool reset;
    bool fileOpen;
    bool fileSave;
    bool fileSaveAs;
    bool ipAddress;
    bool operator==(const CommandAvailability &) const = default;
};

CommandAvailability AvailableCommands(bool startStopEnabled, bool idle,
                                      ConnectionState documentState, bool hasData);
