// SPDX-License-Identifier: MIT
// The main window's boxes and dialogs answered by the test. Every question, box and dialog
// is written to `calls` as one line; questions take their answers from a queue, and a
// question without a queued answer fails the test and takes the default button.
#pragma once

#include "app/frameprompts.h"

#include <QString>

#include <deque>
#include <optional>
#include <string>
#include <vector>

class ScriptedPrompts : public FramePrompts {
public:
    // "ask <text> | <buttons> | default <answer>"
    Answer Ask(QWidget *parent, const QString &text, Buttons buttons, Answer defaultAnswer) override;
    // "box <text>"; notes whether a wait cursor was up.
    void Inform(QWidget *parent, const QString &text, DocumentPrompts::Icon icon) override;
    // "open dialog in <folder>"; answers fileToOpen (empty: cancelled).
    QString ChooseFileToOpen(QWidget *parent, const QString &folder) override;
    // "save dialog in <folder> as <name>"; answers fileToSave (empty: cancelled).
    QString ChooseFileToSave(QWidget *parent, const QString &folder, const QString &defaultName) override;
    // "ip dialog <address>"; OK with ipAnswer when it holds one, else Cancel.
    bool EditIpAddress(QWidget *parent, uint32_t &address) override;
    // "about"
    void ShowAbout(QWidget *parent) override;

    std::vector<std::string> calls;
    std::deque<Answer> answers;
    QString fileToOpen;
    QString fileToSave;
    std::optional<uint32_t> ipAnswer;
    bool waitCursorAtLastBox = false;
};

const char *AnswerName(FramePrompts::Answer answer);
