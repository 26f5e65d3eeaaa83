// SPDX-License-Identifier: MIT
// What the document needs of the user interface beyond its views: modal message boxes
// and the wait cursor. The windowed program shows real ones; tests and tessaro-cli
// implement them without widgets.
#pragma once

#include <string>

class DocumentPrompts {
public:
    enum class Icon { Exclamation, Warning };

    virtual ~DocumentPrompts() = default;
    // A modal box with the text, the icon and an OK button; returns when it is closed.
    virtual void ShowMessage(const std::string &text, Icon icon) = 0;
    virtual void BeginWaitCursor() = 0;
    virtual void EndWaitCursor() = 0;
};

// Shows the wait cursor for the life of the object.
class WaitCursor {
public:
    explicit WaitCursor(DocumentPrompts &prompts) : prompts(prompts) { prompts.BeginWaitCursor(); }
    ~WaitCursor() { prompts.EndWaitCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

private:
    DocumentPrompts &prompts;
};
