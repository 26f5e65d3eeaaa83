// The document's log and message boxes on a terminal: every log row on standard output as
// "HH:MM:SS<TAB>Type<TAB>Message", every message box text also on standard error.
#pragma once

#include "core/documentprompts.h"
#include "core/messageview.h"

#include <QTimer>

#include <chrono>

// To a terminal every row goes out as it is logged. To a pipe or a file the rows gather
// in standard output's buffer and go out in one write per batch: once the oldest of them
// is 100 ms old (a timer of the event loop sees to a quiet tail), when the buffer is
// full, and at the latest when the view goes.
class ConsoleMessageView : public MessageView {
public:
    ConsoleMessageView();
    ~ConsoleMessageView() override;
    void AddMessage(MessageType type, const std::string &text) override;

    static constexpr std::chrono::milliseconds kLongestDelay{100};

private:
    void Flush();

    const bool rowByRow;
    bool unflushed = false;
    std::chrono::steady_clock::time_point oldestUnflushed;
    QTimer flushTimer;
};

class ConsolePrompts : public DocumentPrompts {
public:
    void ShowMessage(const std::string &text, Icon icon) override;
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
};
