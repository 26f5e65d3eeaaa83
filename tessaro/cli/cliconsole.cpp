#include "cliconsole.h"

#include "core/timeformat.h"

#include <cstdio>
#include <unistd.h>

ConsoleMessageView::ConsoleMessageView() : rowByRow(::isatty(STDOUT_FILENO) == 1)
{
    if (!rowByRow)
        flusher = std::thread([this] { RunFlusher(); });
}

ConsoleMessageView::~ConsoleMessageView()
{
    {
        std::lock_guard lock(mutex);
        ending = true;
    }
    changed.notify_all();
    if (flusher.joinable())
        flusher.join();
    std::fflush(stdout);
}

void ConsoleMessageView::AddMessage(MessageType type, const std::string &text)
{
    const std::string stamp = FormatLocalTime(CurrentTime(), "%H:%M:%S");
    std::printf("%s\t%s\t%s\n", stamp.c_str(), MessageTypeText(type), text.c_str());
    if (rowByRow) {
        std::fflush(stdout);
        return;
    }
    std::lock_guard lock(mutex);
    if (!unflushed) {
        unflushed = true;
        oldestUnflushed = std::chrono::steady_clock::now();
        changed.notify_all();
    }
}

void ConsoleMessageView::RunFlusher()
{
    std::unique_lock lock(mutex);
    while (!ending) {
        changed.wait(lock, [this] { return unflushed || ending; });
        changed.wait_until(lock, oldestUnflushed + kLongestDelay, [this] { return ending; });
        unflushed = false;
        lock.unlock();
        std::fflush(stdout);  // standard output locks itself against the rows being added
        lock.lock();
    }
}

void ConsolePrompts::ShowMessage(const std::string &text, Icon)
{
    // The box's text comes after the log row that goes with it, also where both
    // streams end up in one place.
    std::fflush(stdout);
    std::fprintf(stderr, "tessaro-cli: %s\n", text.c_str());
    std::fflush(stderr);
}
