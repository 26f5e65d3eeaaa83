// SPDX-License-Identifier: MIT
// A main window on a survey document whose link and boxes belong to the test, headless:
// nothing connects anywhere. The link journals what the session sends; the boxes answer
// from a script.
#pragma once

#include "scriptedprompts.h"
#include "sessiontestsupport.h"

#include "app/appsettings.h"
#include "app/mainfrm.h"
#include "core/tessarodoc.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class ShellTest : public ::testing::Test {
protected:
    ShellTest();
    ~ShellTest() override;

    // A received TPI message, handed to the document as the link binding posts it.
    void Deliver(const Bytes &message);
    // Start pressed without data, then the terminal's identification: Connected.
    void StartAndIdentify();
    // While connected: `count` RSSI7 replies, each stored as a sample.
    void ReceiveSamples(int count);
    // A survey of a test, then Stop: Disconnected with samples that are not from a file.
    void SurveyAndStop(int samples = 3);
    // A survey file written by the program and read back through File Open.
    void OpenSurveyFile();
    // Lets the file read or written on the worker end (bounded), as the event loop would.
    void WaitForFileJob();

    // The message log's rows as "Type: text".
    std::vector<std::string> LogRows() const;
    // What the link saw: "open ...", "send XX ...", "close".
    std::vector<std::string> LinkCalls() const;

    QString FileInTemporaryFolder(const QString &name) const;

    Journal journal;
    JournalLink link{journal};
    ScriptedPrompts prompts;
    AppSettings settings;
    std::unique_ptr<CMainFrame> frame;
    std::unique_ptr<CTessaroDoc> doc;

private:
    struct Folder;
    std::unique_ptr<Folder> folder;
};

// The payload of a TPI command as the journal's "send" line shows it.
std::string SentCommand(const std::vector<uint8_t> &bytes);
