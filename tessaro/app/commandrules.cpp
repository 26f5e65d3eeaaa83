// SPDX-License-Identifier: MIT
#include "app/commandrules.h"

CommandAvailability AvailableCommands(bool startStopEnabled, bool idle,
                                      ConnectionState documentState, bool hasData)
{
    return CommandAvailability{
        .startStop = startStopEnabled,
        .start = startStopEnabled && documentState == ConnectionState::Disconnected,
        .stop = startStopEnabled && documentState != ConnectionState::Disconnected,
        .reset = idle,
        .fileOpen = idle,
        .fileSave = idle && hasData,
        .fileSaveAs = idle && hasData,
        .ipAddress = documentState == ConnectionState::Disconnected,
    };
}
