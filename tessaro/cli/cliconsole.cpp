#include "cliconsole.h"

#include "core/timeformat.h"

#include <cstdio>

void ConsoleMessageView::AddMessage(MessageType type, const std::string &text)
{
    if (beforeRow)
        beforeRow();
    const std::string stamp = FormatLocalTime(CurrentTime(), "%H:%M:%S");
    std::printf("%s\t%s\t%s\n", stamp.c_str(), MessageTypeText(type), text.c_str());
    // Rows appear as they are logged, also through a pipe.
    std::fflush(stdout);
}

void ConsolePrompts::ShowMessage(const std::string &text, Icon)
{
    std::fprintf(stderr, "tessaro-cli: %s\n", text.c_str());
    std::fflush(stderr);
}
