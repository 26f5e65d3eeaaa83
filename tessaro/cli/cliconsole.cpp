#include "cliconsole.h"

#include "core/timeformat.h"

#include <algorithm>
#include <cstdio>
#include <unistd.h>

ConsoleMessageView::ConsoleMessageView() : rowByRow(::isatty(STDOUT_FILENO) == 1)
{
    if (!rowByRow)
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
    std::fflush(stdout);
}

void ConsoleMessageView::AddMessage(MessageType type, const std::string &text)
{
    if (beforeRow)
        beforeRow();
    const std::string stamp = FormatLocalTime(CurrentTime(), "%H:%M:%S");
    // stdio locks the stream, so the flusher's fflush never cuts into a row.
    std::printf("%s\t%s\t%s\n", stamp.c_str(), MessageTypeText(type), text.c_str());
    if (rowByRow) {
        std::fflush(stdout);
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
        std::fflush(stdout);
        lock.lock();
    }
}

void ConsolePrompts::ShowMessage(const std::string &text, Icon)
{
    // The box's text comes after the log row that goes with it, also where both
    // streams end up in one place. Each of its lines is a message of its own.
    std::fflush(stdout);
    for (std::size_t start = 0, end; start <= text.size(); start = end + 1) {
        end = std::min(text.find('\n', start), text.size());
        std::fprintf(stderr, "tessaro-cli: %.*s\n", int(end - start), text.c_str() + start);
    }
    std::fflush(stderr);
}
