// SPDX-License-Identifier: MIT
// The application: owns the persistent settings, the survey document and the main window,
// starts them in order and writes the settings back at exit.
//
// Who owns whom: CTessaroApp owns the settings, the document and the main frame. The frame
// owns its widgets, among them the survey view and the message log. The document reads the
// frame's survey settings and shows its boxes through the frame; the views read the
// document. So the frame is made first, then the document on it, then the views on both,
// and they go in the reverse order.
#pragma once

#include "app/appsettings.h"
#include "app/commandline.h"
#include "app/workspacesettings.h"

#include <memory>

class CMainFrame;
class CTessaroDoc;
class FramePrompts;
class TerminalLink;

class CTessaroApp {
public:
    // The link and the prompts must outlive the application. A QApplication must exist.
    CTessaroApp(const CommandLine &commandLine, TerminalLink &link, FramePrompts &prompts);
    ~CTessaroApp();
    CTessaroApp(const CTessaroApp &) = delete;
    CTessaroApp &operator=(const CTessaroApp &) = delete;

    // Makes the document and the main window, shows the window, reads the settings and
    // applies the command line: the file opened as File > Open opens it, then --start
    // presses Start from the event loop.
    void InitInstance();
    // Writes the settings and the workspace back.
    void ExitInstance();

    CMainFrame &MainFrame() const { return *frame; }
    CTessaroDoc &Document() const { return *document; }
    const AppSettings &Settings() const { return settings; }

private:
    CommandLine commandLine;
    TerminalLink &link;
    FramePrompts &prompts;
    AppSettings settings;
    // As read at start-up; what the window cannot tell at exit is kept from here.
    Workspace workspace;
    std::unique_ptr<CMainFrame> frame;
    std::unique_ptr<CTessaroDoc> document;
};
