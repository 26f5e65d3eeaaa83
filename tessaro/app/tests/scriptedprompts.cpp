// SPDX-License-Identifier: MIT
#include "scriptedprompts.h"

#include "core/ipv4text.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

const char *ButtonsName(FramePrompts::Buttons buttons)
{
    // Without a default label a compiler can warn when an enumerator is added and not named here.
    switch (buttons) {
    case FramePrompts::Buttons::OkCancel: return "OK Cancel";
    case FramePrompts::Buttons::YesNo: return "Yes No";
    case FramePrompts::Buttons::YesNoCancel: return "Yes No Cancel";
    case FramePrompts::Buttons::SaveDiscardCancel: return "Save Discard Cancel";
    }
    return "?";
}

}  // namespace

// These words end up in the recorded lines, so tests that compare whole lines depend on their
// exact spelling.
const char *AnswerName(FramePrompts::Answer answer)
{
    switch (answer) {
    case FramePrompts::Answer::Ok: return "OK";
    case FramePrompts::Answer::Cancel: return "Cancel";
    case FramePrompts::Answer::Yes: return "Yes";
    case FramePrompts::Answer::No: return "No";
    case FramePrompts::Answer::Save: return "Save";
    case FramePrompts::Answer::Discard: return "Discard";
    }
    return "?";
}

FramePrompts::Answer ScriptedPrompts::Ask(QWidget *, const QString &text, Buttons buttons,
                                          Answer defaultAnswer)
{
    // Recorded before the answer is looked up, so the failure message below can quote the
    // question.
    calls.push_back("ask " + text.toStdString() + " | " + ButtonsName(buttons) + " | default "
                    + AnswerName(defaultAnswer));
    // ADD_FAILURE marks the test failed but does not leave the function, so an answer must still
    // be returned. Calling front() on an empty queue would be undefined.
    if (answers.empty()) {
        ADD_FAILURE() << "unexpected question: " << calls.back();
        return defaultAnswer;
    }
    const Answer answer = answers.front();
    answers.pop_front();
    return answer;
}

void ScriptedPrompts::Inform(QWidget *, const QString &text, DocumentPrompts::Icon)
{
    calls.push_back("box " + text.toStdString());
    // Overwritten by each box, so a test sees the state at the latest one only.
    waitCursorAtLastBox = QApplication::overrideCursor() != nullptr;
}

QString ScriptedPrompts::ChooseFileToOpen(QWidget *, const QString &folder)
{
    calls.push_back("open dialog in " + folder.toStdString());
    // Unlike a queued answer this is not used up: each later dialog gets the same file until the
    // test changes it.
    return fileToOpen;
}

QString ScriptedPrompts::ChooseFileToSave(QWidget *, const QString &folder, const QString &defaultName)
{
    calls.push_back("save dialog in " + folder.toStdString() + " as " + defaultName.toStdString());
    return fileToSave;
}

bool ScriptedPrompts::EditIpAddress(QWidget *, uint32_t &address)
{
    // Noted before the answer overwrites it, so the line shows the address the dialog was opened
    // with.
    calls.push_back("ip dialog " + FormatIpv4(address));
    if (!ipAnswer)
        return false;
    address = *ipAnswer;
    return true;
}

void ScriptedPrompts::ShowAbout(QWidget *) { calls.push_back("about"); }
