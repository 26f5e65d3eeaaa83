// SPDX-License-Identifier: MIT
// The main window's boxes and dialogs as the user sees them: message boxes titled
// "Tessaro", the file dialogs for survey files, the IP address dialog and the about box.
#pragma once

#include "app/frameprompts.h"

class WidgetPrompts : public FramePrompts {
public:
    Answer Ask(QWidget *parent, const QString &text, Buttons buttons, Answer defaultAnswer) override;
    void Inform(QWidget *parent, const QString &text, DocumentPrompts::Icon icon) override;
    QString ChooseFileToOpen(QWidget *parent, const QString &folder) override;
    QString ChooseFileToSave(QWidget *parent, const QString &folder,
                             const QString &defaultName) override;
    bool EditIpAddress(QWidget *parent, uint32_t &address) override;
    void ShowAbout(QWidget *parent) override;
};

// The title of the program's message boxes.
inline constexpr char kBoxTitle[] = "Tessaro";
// The file dialogs' filter: survey files first, then every file.
inline constexpr char kSurveyFileFilter[] = "CSV Files (*.csv);;All Files (*)";
