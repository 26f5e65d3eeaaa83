// SPDX-License-Identifier: MIT
#include "app/filecommands.h"

#include "app/appsettings.h"
#include "app/frameprompts.h"
#include "core/tessarodoc.h"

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

}  // namespace

FileCommands::FileCommands(FramePrompts &prompts, AppSettings &settings, Window window)
    : prompts(prompts), settings(settings), window(std::move(window))
{
}

bool FileCommands::MayReplaceSurvey()
{
    if (!document->HasUnsavedSamples())
        return true;
    using Answer = FramePrompts::Answer;
    switch (prompts.Ask(window.parent, kUnsavedQuestion, FramePrompts::Buttons::SaveDiscardCancel,
                        Answer::Cancel)) {
    case Answer::Save:
        return SaveAs();
    case Answer::Discard:
        return true;
    default:
        return false;
    }
}

void FileCommands::Open()
{
    if (!document || !MayReplaceSurvey())
        return;
    const QString file = prompts.ChooseFileToOpen(window.parent, settings.path);
    if (file.isEmpty())
        return;
    OpenFile(file);
}

void FileCommands::OpenChosen(const QString &file)
{
    if (!document || !MayReplaceSurvey())
        return;
    OpenFile(file);
}

void FileCommands::OpenFile(const QString &file)
{
    if (!document)
        return;
    if (document->OpenCsvFile(LocalPath(file)) && window.fileUsed)
        window.fileUsed(file);
    settings.path = FolderOf(file);
    window.setTitle(QFileInfo(file).fileName());
    window.updateAllViews();
}

bool FileCommands::Save()
{
    if (!document || !document->Store().HasData())
        return false;
    if (document->SurveyFile().empty())
        return SaveAs();
    return Write(QFile::decodeName(QByteArray::fromStdString(document->SurveyFile())));
}

bool FileCommands::SaveAs()
{
    if (!document || !document->Store().HasData())
        return false;
    const QString defaultName = QString::fromStdString(document->DefaultSurveyFileName());
    const QString file = prompts.ChooseFileToSave(window.parent, settings.path, defaultName);
    if (file.isEmpty())
        return false;
    return Write(file);
}

bool FileCommands::Write(const QString &file)
{
    const bool written = document->ExportCsv(LocalPath(file));
    if (written && window.fileUsed)
        window.fileUsed(file);
    settings.path = FolderOf(file);
    window.setTitle(QFileInfo(file).fileName());
    window.updateCommands();
    return written;
}
