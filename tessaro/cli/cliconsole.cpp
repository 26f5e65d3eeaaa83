#include "cliconsole.h"

#include "core/timeformat.h"

#include <QCoreApplication>

#include <cstdio>
#include <unistd.h>

ConsoleMessageView::ConsoleMessageView() : rowByRow(::isatty(STDOUT_FILENO) == 1)
{
    flushTimer.setSingleShot(true);
    flushTimer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&flushTimer, &QTimer::timeout, [this] { Flush(); });
}

ConsoleMessageView::~ConsoleMessageView() { Flush(); }

void ConsoleMessageView::AddMessage(MessageType type, const std::string &text)
{
    const std::string stamp = FormatLocalTime(CurrentTime(), "%H:%M:%S");
    std::printf("%s\t%s\t%s\n", stamp.c_str(), MessageTypeText(type), text.c_str());
    const auto now = std::chrono::steady_clock::now();
    if (!unflushed) {
        unflushed = true;
        oldestUnflushed = now;
        if (!rowByRow && QCoreApplication::instance())
            flushTimer.start(kLongestDelay);
    }
    if (rowByRow || now - oldestUnflushed >= kLongestDelay)
        Flush();
}

void ConsoleMessageView::Flush()
{
    flushTimer.stop();
    unflushed = false;
    std::fflush(stdout);
}

void ConsolePrompts::ShowMessage(const std::string &text, Icon)
{
    // The box's text comes after the log row that goes with it, also where both
    // streams end up in one place.
    std::fflush(stdout);
    std::fprintf(stderr, "tessaro-cli: %s\n", text.c_str());
    std::fflush(stderr);
}
