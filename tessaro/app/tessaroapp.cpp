// SPDX-License-Identifier: MIT
#include "app/tessaroapp.h"

#include "app/controlbar.h"
#include "app/mainfrm.h"
#include "core/tessarodoc.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPushButton>
#include <QTimer>

CTessaroApp::CTessaroApp(const CommandLine &commandLine, TerminalLink &link, FramePrompts &prompts)
    : commandLine(commandLine), link(link), prompts(prompts)
{
    QCoreApplication::setOrganizationName("Penholt");
    QCoreApplication::setApplicationName("Tessaro");
    // The desktop entry (tessaro.desktop) that the window belongs to, for its icon and name.
    QGuiApplication::setDesktopFileName("tessaro");
}

CTessaroApp::~CTessaroApp()
{
    // The views first (they read the document), then the document (it reads the frame).
    if (frame)
        frame->DestroyClient();
    document.reset();
    frame.reset();
}

void CTessaroApp::InitInstance()
{
    frame = std::make_unique<CMainFrame>(settings, prompts);
    document = std::make_unique<CTessaroDoc>(*frame, link, *frame);
    frame->CreateClient(*document);
    // The window opens where and as the user left it.
    workspace = ReadWorkspace();
    frame->RestoreWorkspace(workspace);

    frame->show();
    frame->activateWindow();
    ReadAppSettings(settings);
    frame->SettingsRead();

    if (commandLine.terminalAddress)
        settings.addressForThisRun = *commandLine.terminalAddress;
    if (commandLine.terminalPort)
        document->SetTerminalPort(*commandLine.terminalPort);
    // Once the window is up (and the file named is read), as if the user pressed the button.
    QPushButton *startButton = frame->ControlBar().startStop;
    const auto start = [startButton] { QTimer::singleShot(0, startButton, &QPushButton::click); };
    if (commandLine.file)
        frame->OpenSurveyFile(
            QDir::current().absoluteFilePath(QFile::decodeName(commandLine.file->c_str())),
            commandLine.start ? std::function<void()>(start) : std::function<void()>());
    else if (commandLine.start)
        start();
}

void CTessaroApp::ExitInstance()
{
    WriteAppSettings(settings);
    WriteWorkspace(frame->CurrentWorkspace(workspace));
}
