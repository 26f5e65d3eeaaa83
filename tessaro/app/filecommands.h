// SPDX-License-Identifier: MIT
// File > Open, Save and Save As: the survey-file dialogs in the folder of the last file, the
// question before a survey with unsaved samples is replaced by a file, and the window title
// that follows the file. The file is read or written on a worker thread while the window
// keeps running (SurveyFileJob), with a progress dialog for a long one (FileJobProgress).
#pragma once

#include "app/filejobprogress.h"
#include "core/surveyfilejob.h"

#include <QString>

#include <chrono>
#include <functional>
#include <memory>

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
    // A job still running is cancelled and waited for; its end is not reported.
    ~FileCommands();

    // The document the commands act on; null while there is none. A file job still
    // running is ended as at destruction.
    void SetDocument(CTessaroDoc *document);

    // Each command below does nothing while a file is read or written.
    // Asks first when the survey has unsaved samples: Save runs Save As, Discard goes on,
    // Cancel (and a Save As that is cancelled or fails) changes nothing.
    void Open();
    // Open with the file already chosen (File > Recent Files): the same question first.
    void OpenChosen(const QString &file);
    // Reads the file into the survey, without a question: for a file named at start-up.
    // `then` runs once the open has ended, however it ended.
    void OpenFile(const QString &file, std::function<void()> then = {});
    // Writes the survey's file, or runs Save As when it has none.
    void Save();
    // `then` runs once the survey is written.
    void SaveAs(std::function<void()> then = {});

    // While a survey file is read or written: the commands that change the survey wait.
    bool Busy() const { return job != nullptr; }
    // Lets the job running now, and any it goes on with, end within `limit` each, without
    // the event loop; true once none runs. For exit and for tests.
    bool WaitForFileJob(std::chrono::milliseconds limit);
    // Ends the job running now for an exit: a read is cancelled, a write finished; its
    // end is reported, but what it would go on with (the open after a Save As) is not.
    void EndFileJob();
    // The progress of the job running now; null when none runs.
    const FileJobProgress *Progress() const { return progress.get(); }

private:
    // The question before a survey with unsaved samples is replaced; `then` runs to go on.
    void MayReplaceSurvey(std::function<void()> then);
    void Write(const QString &file, std::function<void()> then);
    // After an open: the recent files, the title and the views.
    void Opened(const QString &file, bool read);
    // Runs `work` on a worker thread with its progress shown, then `finished` here.
    void StartJob(int64_t total, SurveyFileJob::Work work, const QString &text,
                  FileJobProgress::DoneText doneText,
                  std::function<void(const std::string &error)> finished);

    FramePrompts &prompts;
    AppSettings &settings;
    Window window;
    CTessaroDoc *document = nullptr;
    std::unique_ptr<SurveyFileJob> job;
    std::unique_ptr<FileJobProgress> progress;
    bool jobWrites = false;
    // While a job is ended for an exit: what it would go on with is not started.
    bool exiting = false;
};
