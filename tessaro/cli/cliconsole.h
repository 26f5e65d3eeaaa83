// The document's log and message boxes on a terminal: every log row on standard output as
// "HH:MM:SS<TAB>Type<TAB>Message", every message box text also on standard error.
#pragma once

#include "core/documentprompts.h"
#include "core/messageview.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// To a terminal every row goes out as it is logged. To a pipe or a file the rows gather
// in standard output's buffer and go out in one write per batch: when the buffer is full,
// 100 ms after the oldest of them at the latest (a thread of its own sees to that, also
// while the session blocks in a connect or a send), and when the view goes.
class ConsoleMessageView : public MessageView {
public:
    ConsoleMessageView();
    ~ConsoleMessageView() override;
    ConsoleMessageView(const ConsoleMessageView &) = delete;
    ConsoleMessageView &operator=(const ConsoleMessageView &) = delete;
    void AddMessage(MessageType type, const std::string &text) override;

    static constexpr std::chrono::milliseconds kLongestDelay{100};

private:
    void RunFlusher();

    const bool rowByRow;
    std::mutex mutex;
    std::condition_variable changed;
    bool unflushed = false;  // guarded by mutex, like the two below
    bool ending = false;
    std::chrono::steady_clock::time_point oldestUnflushed;
    std::thread flusher;
};

class ConsolePrompts : public DocumentPrompts {
public:
    void ShowMessage(const std::string &text, Icon icon) override;
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
};
