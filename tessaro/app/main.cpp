// SPDX-License-Identifier: MIT
// tessaro: the windowed survey program.
#include "app/commandline.h"
#include "app/tessaroapp.h"
#include "app/widgetprompts.h"
#include "core/linkbinding.h"

#include "tessaroversion.h"

#include <QApplication>

#include <cstdio>
#include <optional>

namespace {

// The answer to --help, --version or a usage error, or nothing when the program runs.
std::optional<int> Answer(const CommandLine &commandLine)
{
    switch (commandLine.action) {
    case CommandLine::Action::Help:
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    case CommandLine::Action::Version:
        std::fputs(VersionText().c_str(), stdout);
        return 0;
    case CommandLine::Action::UsageError:
        std::fputs(UsageErrorText(commandLine.error).c_str(), stderr);
        return 2;
    case CommandLine::Action::Run:
        break;
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char **argv)
{
    // --help and --version are answered without a display when nothing before them is the
    // toolkit's.
    const CommandLine early = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (early.action == CommandLine::Action::Help || early.action == CommandLine::Action::Version)
        return *Answer(early);

    // The toolkit takes its own options (-platform, -display, -style, ...) out of argv;
    // what it leaves is the program's.
    QApplication qtApplication(argc, argv);
    const CommandLine commandLine =
        ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (const std::optional<int> status = Answer(commandLine))
        return *status;

    TarvikTerminalLink link;
    WidgetPrompts prompts;
    CTessaroApp app(commandLine, link, prompts);
    // Names the desktop entry before the window shows, so the desktop gives the window
    // the entry's icon and name.
    QGuiApplication::setDesktopFileName(QStringLiteral(TESSARO_APP_ID));
    app.InitInstance();
    const int status = QApplication::exec();
    app.ExitInstance();
    return status;
}
