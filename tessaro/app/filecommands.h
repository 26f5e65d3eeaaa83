// SPDX-License-Identifier: MIT
// File > Open, Save and Save As: the survey-file dialogs in the folder of the last file, the
// question before a survey with unsaved samples is replaced by a file, and the window title
// that follows the file.
#pragma once

#include <QString>

#include <functional>

class CTessaroDoc;
class FramePrompts;
class QWidget;
struct AppSettings;

class FileCommands {
public:
    // What the commands need of the main window.
    struct Window {
        QWidget *parent = nullptr;  // of the dialogs and boxes
        std::function<void(const QString &)> setTitle;
        std::function<void()> updateAllViews;
        std::function<void()> updateCommands;
        // A file that was read or written whole, for the recent files.
        std::function<void(const QString &)> fileUsed;
    };

    static constexpr char kUnsavedQuestion[] =
        "The survey has data that is not saved. Save it first?";

    // The prompts and the settings must outlive the commands.
    FileCommands(FramePrompts &prompts, AppSettings &settings, Window window);

    // The document the commands act on; null while there is none.
    void SetDocument(CTessaroDoc *document) { this->document = document; }

    // Asks first when the survey has unsaved samples: Save runs Save As, Discard goes on,
    // Cancel (and a Save As that is cancelled or fails) changes nothing.
    void Open();
    // Open with the file already chosen (File > Recent Files): the same question first.
    void OpenChosen(const QString &file);
    // Reads the file into the survey, without a question: for a file named at start-up.
    void OpenFile(const QString &file);
    // Writes the survey's file, or runs Save As when it has none. True once written.
    bool Save();
    // True once written.
    bool SaveAs();

private:
    // The question before a survey with unsaved samples is replaced; true to go on.
    bool MayReplaceSurvey();
    bool Write(const QString &file);

    FramePrompts &prompts;
    AppSettings &settings;
    Window window;
    CTessaroDoc *document = nullptr;
};
