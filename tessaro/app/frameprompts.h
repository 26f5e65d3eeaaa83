// SPDX-License-Identifier: MIT
// The main window's modal boxes and dialogs behind one interface, so that tests can answer
// them: question boxes before data is lost, message boxes, the two survey-file dialogs,
// the IP address dialog and the about box.
#pragma once

#include "core/documentprompts.h"

#include <QString>

#include <cstdint>

class QWidget;

class FramePrompts {
public:
    enum class Buttons { OkCancel, YesNo, YesNoCancel, SaveDiscardCancel };
    enum class Answer { Ok, Cancel, Yes, No, Save, Discard };

    virtual ~FramePrompts() = default;

    // A question box with the question icon; defaultAnswer is the default button.
    virtual Answer Ask(QWidget *parent, const QString &text, Buttons buttons,
                       Answer defaultAnswer) = 0;
    // A box with the text, the icon and an OK button.
    virtual void Inform(QWidget *parent, const QString &text, DocumentPrompts::Icon icon) = 0;
    // The full path of an existing survey file, or empty when the user cancels.
    virtual QString ChooseFileToOpen(QWidget *parent, const QString &folder) = 0;
    // The full path to save the survey as, or empty when the user cancels.
    virtual QString ChooseFileToSave(QWidget *parent, const QString &folder,
                                     const QString &defaultName) = 0;
    // The IP address dialog opened with address; true (with the new address) on OK.
    virtual bool EditIpAddress(QWidget *parent, uint32_t &address) = 0;
    virtual void ShowAbout(QWidget *parent) = 0;
};
