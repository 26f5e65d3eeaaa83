// SPDX-License-Identifier: MIT
#include "app/filecommands.h"

#include "app/appsettings.h"
#include "app/frameprompts.h"
#include "core/surveyfilework.h"
#include "core/tessarodoc.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {

// The folder of a file, ending in "/".
QString FolderOf(const QString &file)
{
    QString folder = QFileInfo(file).absolutePath();
    if (!folder.endsWith('/'))
        folder += '/';
    return folder;
}

std::string LocalPath(const QString &file) { return QFile::encodeName(file).toStdString(); }

// How long an exit waits for a write still running; a read is cancelled.
constexpr std::chrono::seconds kExitWait{60};
// Jobs that follow one another in one wait: a Save As, then the open it was asked for.
constexpr int kChainedJobs = 4;

}  // namespace

FileCommands::FileCommands(FramePrompts &prompts, AppSettings &settings, Window window)
    : prompts(prompts),
      settings(settings),
      window(std::move(window))
{
}

FileCommands::~FileCommands()
{
    // Nothing is reported any more: the window is going.
    progress.reset();
    job.reset();
}

void FileCommands::SetDocument(CTessaroDoc *document)
{
    EndFileJob();
    this->document = document;
}

void FileCommands::MayReplaceSurvey(std::function<void()> then)
{
    if (!document->HasUnsavedSamples())
        return then();
    using Answer = FramePrompts::Answer;
    switch (prompts.Ask(window.parent, kUnsavedQuestion, FramePrompts::Buttons::SaveDiscardCancel,
                        Answer::Cancel)) {
    case Answer::Save:
        return SaveAs(std::move(then));
    case Answer::Discard:
        return then();
    default:
        return;
    }
}

void FileCommands::Open()
{
    if (!document || Busy())
        return;
    MayReplaceSurvey([this] {
        const QString file = prompts.ChooseFileToOpen(window.parent, settings.path);
        if (!file.isEmpty())
            OpenFile(file);
    });
}

void FileCommands::OpenChosen(const QString &file)
{
    if (!document || Busy())
        return;
    MayReplaceSurvey([this, file] { OpenFile(file); });
}

void FileCommands::OpenFile(const QString &file, std::function<void()> then)
{
    if (!document || Busy())
        return;
    settings.path = FolderOf(file);
    const std::string path = LocalPath(file);
    auto opened = std::make_shared<OwnedFile>(document->BeginOpenCsvFile(path));
    if (!*opened) {
        Opened(file, false);
        if (then)
            then();
        return;
    }
    auto read = std::make_shared<SurveyStore>();
    const int64_t size = FileSize(opened->get());
    jobWrites = false;
    StartJob(size, ReadSurveyWork(std::move(opened), read), "Reading " + QFileInfo(file).fileName(),
             FileJobProgress::BytesText, [this, file, path, read, then](const std::string &error) {
                 const bool survey = document->EndOpenCsvFile(path, std::move(*read), error);
                 if (error != kCsvReadCancelled)
                     Opened(file, survey);
                 if (then && !exiting)
                     then();
             });
}

void FileCommands::Opened(const QString &file, bool read)
{
    if (read && window.fileUsed)
        window.fileUsed(file);
    window.setTitle(QFileInfo(file).fileName());
    window.updateAllViews();
}

void FileCommands::Save()
{
    if (!document || Busy() || !document->Store().HasData())
        return;
    if (document->SurveyFile().empty())
        return SaveAs();
    Write(QFile::decodeName(QByteArray::fromStdString(document->SurveyFile())), {});
}

void FileCommands::SaveAs(std::function<void()> then)
{
    if (!document || Busy() || !document->Store().HasData())
        return;
    const QString defaultName = QString::fromStdString(document->DefaultSurveyFileName());
    const QString file = prompts.ChooseFileToSave(window.parent, settings.path, defaultName);
    if (file.isEmpty())
        return;
    Write(file, std::move(then));
}

void FileCommands::Write(const QString &file, std::function<void()> then)
{
    const std::string path = LocalPath(file);
    const auto written = [this, file, then](bool done) {
        if (done && window.fileUsed)
            window.fileUsed(file);
        settings.path = FolderOf(file);
        window.setTitle(QFileInfo(file).fileName());
        window.updateCommands();
        if (done && then && !exiting)
            then();
    };
    if (!document->BeginExportCsv(path))
        return written(false);
    // The worker formats a copy: the store is the session's again as soon as the job
    // ends, and nothing changes it meanwhile but this copy is the survey as it was saved.
    auto survey = std::make_shared<SurveyStore>(document->Store());
    survey->SetUpdateViewsHandler(nullptr);
    survey->SetTitleHandler(nullptr);
    const int64_t samples = int64_t(survey->GetSamples().size());
    jobWrites = true;
    StartJob(samples, WriteSurveyWork(path, std::move(survey)),
             "Writing " + QFileInfo(file).fileName(), FileJobProgress::SamplesText,
             [this, path, written](const std::string &error) {
                 written(document->EndExportCsv(path, error));
             });
}

void FileCommands::StartJob(int64_t total, SurveyFileJob::Work work, const QString &text,
                            FileJobProgress::DoneText doneText,
                            std::function<void(const std::string &error)> finished)
{
    job = std::make_unique<SurveyFileJob>(
        total, std::move(work), [this, finished](bool, const std::string &error) {
            progress.reset();
            // Not destroyed inside its own report: once the event loop turns again.
            std::shared_ptr<SurveyFileJob> ended(std::move(job));
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [ended] {}, Qt::QueuedConnection);
            window.updateCommands();
            finished(error);
        });
    progress = std::make_unique<FileJobProgress>(window.parent, *job, text, std::move(doneText));
    window.updateCommands();
}

bool FileCommands::WaitForFileJob(std::chrono::milliseconds limit)
{
    for (int chained = 0; job && chained < kChainedJobs; ++chained)
        if (!job->Wait(limit))
            return false;
    return !job;
}

void FileCommands::EndFileJob()
{
    if (!job)
        return;
    if (!jobWrites)
        job->Cancel();
    // The job's own end is reported; what it would have gone on with is not done.
    exiting = true;
    WaitForFileJob(kExitWait);
    exiting = false;
    // Still running: destroyed, which cancels it and waits for it.
    progress.reset();
    job.reset();
}
