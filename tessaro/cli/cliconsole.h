// The document's log and message boxes on a terminal: every log row on standard output as
// "HH:MM:SS<TAB>Type<TAB>Message", every message box text also on standard error.
#pragma once

#include "core/documentprompts.h"
#include "core/linkbinding.h"
#include "core/messageview.h"
#include "core/tessarodoc.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// To a terminal every row goes out as it is logged. To a pipe or a file the rows gather
// in standard output's buffer and go out in one write per batch: when the buffer is full,
// and at the latest 100 ms after the oldest of them, even while the session blocks in a
// connect or a send (a thread of its own flushes), and when the view goes.
class ConsoleMessageView : public MessageView {
public:
    ConsoleMessageView();
    ~ConsoleMessageView() override;
    void AddMessage(MessageType type, const std::string &text) override;
    // Called before each row is printed (a progress line on the same terminal clears
    // itself there).
    std::function<void()> beforeRow;

    static constexpr std::chrono::milliseconds kLongestDelay{100};

private:
    void FlushBatches();

    const bool rowByRow;
    std::mutex mutex;
    std::condition_variable wake;
    bool pending = false;   // rows printed since the last flush
    bool stopping = false;
    std::thread flusher;    // only for a pipe or a file
};

class ConsolePrompts : public DocumentPrompts {
public:
    void ShowMessage(const std::string &text, Icon icon) override;
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
};

// A survey document that only reads files: its log and boxes on the console, a terminal
// link that is never opened.
class ConsoleSurveyDocument {
public:
    explicit ConsoleSurveyDocument(SurveySettings &settings) : doc(settings, link, prompts)
    {
        doc.SetMessageView(&view);
    }
    CTessaroDoc &Document() { return doc; }

private:
    ConsoleMessageView view;
    ConsolePrompts prompts;
    TarvikTerminalLink link;
    CTessaroDoc doc;
};
