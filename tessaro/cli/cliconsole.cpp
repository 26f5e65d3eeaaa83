// SPDX-License-Identifier: MIT
#include "cliconsole.h"

#include "core/displaytext.h"
#include "core/timeformat.h"

#include <algorithm>
#include <cstdio>
#include <unistd.h>

ConsoleMessageView::ConsoleMessageView(std::FILE *out)
    : out(out),
      rowByRow(out != nullptr && ::isatty(::fileno(out)) == 1)
{
    if (out != nullptr && !rowByRow)
        flusher = std::thread([this] { FlushBatches(); });
}

ConsoleMessageView::~ConsoleMessageView()
{
    if (flusher.joinable()) {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_one();
        flusher.join();
    }
    if (out != nullptr)
        std::fflush(out);
}

void ConsoleMessageView::AddMessage(MessageType type, const std::string &text)
{
    if (out == nullptr)
        return;
    if (beforeRow)
        beforeRow();
    const std::string stamp = FormatLocalTime(CurrentTime(), "%H:%M:%S");
    // stdio locks the stream, so the flusher's fflush never cuts into a row.
    std::fprintf(out, "%s\n", LogRowText(stamp, type, text).c_str());
    if (rowByRow) {
        std::fflush(out);
        return;
    }
    std::lock_guard lock(mutex);
    if (!pending) {
        pending = true;
        wake.notify_one();
    }
}

void ConsoleMessageView::FlushBatches()
{
    std::unique_lock lock(mutex);
    while (!stopping) {
        wake.wait(lock, [this] { return pending || stopping; });
        // Let the batch grow for at most kLongestDelay after its first row.
        wake.wait_for(lock, kLongestDelay, [this] { return stopping; });
        pending = false;
        lock.unlock();
        std::fflush(out);
        lock.lock();
    }
}

void ConsolePrompts::ShowMessage(const std::string &text, Icon)
{
    // The box's text comes after the log row that goes with it, also where both
    // streams end up in one place. Each of its lines is a message of its own.
    if (rows != nullptr)
        std::fflush(rows);
    const std::string shown = rephrase ? rephrase(text) : text;
    for (std::size_t start = 0, end; start <= shown.size(); start = end + 1) {
        end = std::min(shown.find('\n', start), shown.size());
        std::fprintf(stderr, "tessaro-cli: %.*s\n", int(end - start), shown.c_str() + start);
    }
    std::fflush(stderr);
}

std::string PlainCsvReadError(const std::string &path, const std::string &boxText)
{
    // The box texts are the document's, with control characters escaped.
    const std::string name = EscapeControlCharacters(path);
    const std::string openFailed = "Error opening file '" + name + "' : ";
    const std::string noData = "No data found in file by line ";
    std::string plain = boxText;
    if (boxText.rfind(openFailed, 0) == 0)
        plain = boxText.substr(openFailed.size());
    else if (boxText == noData + "0")
        plain = "the file is empty";
    else if (boxText == noData + "1")
        plain = "no sample in the file's one line";
    else if (boxText.rfind(noData, 0) == 0)
        plain = "no sample in the file's " + boxText.substr(noData.size()) + " lines";
    return name + ": " + plain;
}

bool ConsoleSurveyDocument::Open(const std::string &path)
{
    prompts.rephrase = [&path](const std::string &text) { return PlainCsvReadError(path, text); };
    const bool read = doc.OpenCsvFile(path);
    prompts.rephrase = nullptr;
    return read;
}
