// tessaro: the windowed survey program.
#include "app/commandline.h"
#include "app/tessaroapp.h"
#include "app/widgetprompts.h"
#include "core/terminallink.h"

#include "tessaroversion.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    const CommandLine commandLine = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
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

    // Qt sees no arguments of its own: every one was ours.
    int qtArgc = 1;
    QApplication qtApplication(qtArgc, argv);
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
