#include "app/commandrules.h"

CommandAvailability AvailableCommands(bool startStopEnabled, bool idle,
                                      ConnectionState documentState, bool hasData)
{
    return CommandAvailability{
        .startStop = startStopEnabled,
        .reset = idle,
        .fileOpen = idle,
        .fileSaveAs = idle && hasData,
        .ipAddress = documentState == ConnectionState::Disconnected,
    };
}
