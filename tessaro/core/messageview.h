// SPDX-License-Identifier: MIT
// Where the document's log rows go: the windowed program's log pane, the message-log
// model, or a front end that prints them.
#pragma once

#include "core/sessiontypes.h"

#include <string>

class MessageView {
public:
    virtual ~MessageView() = default;
    // Appends one row; the text is shown unchanged. The document escapes control
    // characters before a row gets here (EscapeControlCharacters).
    virtual void AddMessage(MessageType type, const std::string &text) = 0;
};

// "Error", "Warning", "Success" or "Information".
const char *MessageTypeText(MessageType type);

// One row as tessaro-cli prints it, and as the log pane copies and saves it:
// "HH:MM:SS<TAB>Type<TAB>Message", without the line end.
std::string LogRowText(const std::string &timestamp, MessageType type, const std::string &text);

struct LogColour {
    int red, green, blue;
    bool operator==(const LogColour &) const = default;
};
// The text colour of a row of this type.
LogColour MessageTypeColour(MessageType type);
