// SPDX-License-Identifier: MIT
// The document's log and message boxes on a console: every log row as
// "HH:MM:SS<TAB>Type<TAB>Message" on the stream the command chose (standard output,
// standard error, a log file, or none), every message box text on standard error.
#pragma once

#include "core/documentprompts.h"
#include "core/linkbinding.h"
#include "core/messageview.h"
#include "core/tessarodoc.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <mutex>
#include <thread>

// To a terminal every row goes out as it is logged. To a pipe or a file the rows gather
// in the stream's buffer and go out in one write per batch: when the buffer is full, and
// at the latest 100 ms after the oldest of them, even while the session blocks in a
// connect or a send (a thread of its own flushes), and when the view goes.
class ConsoleMessageView : public MessageView {
public:
    // Rows go to `out`, which must outlive the view; none anywhere when it is null.
    explicit ConsoleMessageView(std::FILE *out);
    ~ConsoleMessageView() override;
    void AddMessage(MessageType type, const std::string &text) override;
    // Whether the rows go to a terminal.
    bool ToTerminal() const { return out != nullptr && rowByRow; }
    // Called before each row is printed (a progress line on the same terminal clears
    // itself there).
    std::function<void()> beforeRow;

    static constexpr std::chrono::milliseconds kLongestDelay{100};

private:
    void FlushBatches();

    std::FILE *const out;
    const bool rowByRow;
    std::mutex mutex;
    std::condition_variable wake;
    bool pending = false;   // rows printed since the last flush
    bool stopping = false;
    std::thread flusher;    // only for a pipe or a file
};

class ConsolePrompts : public DocumentPrompts {
public:
    // `rows` is where the log rows go (null for none): a box's text follows its row.
    explicit ConsolePrompts(std::FILE *rows) : rows(rows) {}
    void ShowMessage(const std::string &text, Icon icon) override;
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
    // Turns a box's text into the line for standard error (after "tessaro-cli: "); the
    // text as it is when empty.
    std::function<std::string(const std::string &text)> rephrase;

private:
    std::FILE *rows;
};

// The line on standard error for a box that reading survey file `path` showed: the file
// named first, the reason said plainly ("survey.csv: Insufficient data elements at line
// 13", "survey.csv: No such file or directory", "empty.csv: the file is empty").
std::string PlainCsvReadError(const std::string &path, const std::string &boxText);

// A survey document that only reads files: its log rows on `rows` (or none), its boxes on
// standard error, a terminal link that is never opened.
class ConsoleSurveyDocument {
public:
    ConsoleSurveyDocument(SurveySettings &settings, std::FILE *rows)
        : view(rows),
          prompts(rows),
          doc(settings, link, prompts)
    {
        doc.SetMessageView(&view);
    }
    CTessaroDoc &Document() { return doc; }
    // Reads the file as File Open does; false (after saying why, naming the file) when it
    // cannot be read.
    bool Open(const std::string &path);

private:
    ConsoleMessageView view;
    ConsolePrompts prompts;
    TarvikTerminalLink link;
    CTessaroDoc doc;
};
