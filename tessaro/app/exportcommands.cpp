// SPDX-License-Identifier: MIT
#include "app/exportcommands.h"

#include "app/exportdialog.h"
#include "core/surveysummary.h"
#include "core/tessarodoc.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>

namespace {

// Runs the two export commands from menu action to logged result. Each asks the subject callback
// what is shown, lets the prompts choose a file, writes it and passes the error text to Report; no
// subject or a cancelled dialog ends the command silently. The prompts pointer is either the owned
// widget dialogs or the replacement given to SetPrompts. SuggestedExportPath and ReportOf prepare
// the input and touch no member state. This helper turns a Qt file name into the byte string the
// writers and the log use.
std::string LocalPath(const QString &file) { return QFile::encodeName(file).toStdString(); }

}  // namespace

// The initializers run in the order the members are declared, so widgetPrompts must stay declared
// before prompts, which takes its pointer.
ExportCommands::ExportCommands(QWidget *window, DocumentPrompts &boxes,
                               std::function<std::optional<ExportSubject>()> subject)
    : QObject(window),
      window(window),
      boxes(boxes),
      subject(std::move(subject)),
      widgetPrompts(std::make_unique<WidgetExportPrompts>()),
      prompts(widgetPrompts.get())
{
}

ExportCommands::~ExportCommands() = default;

// The menu is the parent of both actions and deletes them with itself. ImageAction() and
// ReportAction() return null until this has run.
void ExportCommands::AddTo(QMenu *menu, QAction *before)
{
    imageAction = new QAction("Export &Image...", menu);
    imageAction->setData(ID_FILE_EXPORT_IMAGE);
    imageAction->setStatusTip("Save the survey view as a PNG or SVG picture");
    connect(imageAction, &QAction::triggered, this, &ExportCommands::OnExportImage);
    reportAction = new QAction("Export &Report...", menu);
    reportAction->setData(ID_FILE_EXPORT_REPORT);
    reportAction->setStatusTip(
        "Save a one-page PDF report: the survey view, its summary and its parameters");
    connect(reportAction, &QAction::triggered, this, &ExportCommands::OnExportReport);
    menu->insertActions(before, {imageAction, reportAction});
}

void ExportCommands::SetPrompts(ExportPrompts *testPrompts)
{
    // The replacement is not owned here, so it has to stay alive until another call swaps it out.
    prompts = testPrompts ? testPrompts : widgetPrompts.get();
}

void ExportCommands::OnExportImage()
{
    const std::optional<ExportSubject> shown = subject();
    if (!shown)
        return;
    const std::optional<ExportPrompts::ImageChoice> choice = prompts->ChooseImage(
        window, SuggestedExportPath(shown->folder, shown->title, SuffixOf(ImageFormat::Png)),
        shown->shownSize);
    if (!choice)
        return;
    const std::string path = LocalPath(choice->path);
    Report(*shown, path, ExportSurveyImage(shown->scene, choice->size, path), "survey view");
}

void ExportCommands::OnExportReport()
{
    const std::optional<ExportSubject> shown = subject();
    if (!shown)
        return;
    const QString file =
        prompts->ChooseReport(window, SuggestedExportPath(shown->folder, shown->title, "pdf"));
    if (file.isEmpty())
        return;
    const std::string path = LocalPath(file);
    Report(*shown, path, ExportSurveyReport(ReportOf(*shown), path), "survey report");
}

void ExportCommands::Report(const ExportSubject &shown, const std::string &path,
                            const std::string &error, const char *what)
{
    // An empty error text means success. A subject without a document skips the log, but a failure
    // still reaches the message box.
    if (error.empty()) {
        if (shown.document)
            shown.document->Log(MessageType::Information,
                                std::string("Exported the ") + what + " to " + path);
        return;
    }
    const std::string text = "Cannot write " + path + ": " + error;
    if (shown.document)
        shown.document->Log(MessageType::Error, text);
    boxes.ShowMessage(text, DocumentPrompts::Icon::Exclamation);
}

QString SuggestedExportPath(const QString &folder, const QString &title, const QString &suffix)
{
    // Drops any folder and only the last suffix: "site.2.csv" becomes "site.2", and with "pdf" the
    // suggestion ends in "site.2.pdf". An empty title gives "Untitled", and an empty folder falls
    // back to the home directory.
    QString name = QFileInfo(title).completeBaseName();
    if (name.isEmpty())
        name = "Untitled";
    return QDir(folder.isEmpty() ? QDir::homePath() : folder).filePath(name + "." + suffix);
}

SurveyReport ReportOf(const ExportSubject &shown)
{
    SurveyReport report;
    report.scene = shown.scene;
    report.title = shown.title;
    report.verdict = shown.verdict;
    // Both pointers are needed for the statistics; if either is null, summary and parameters keep
    // their defaults while scene, title and verdict are still filled in.
    if (shown.scene.store && shown.scene.settings) {
        report.summary = FormatSurveySummary(
            SummarizeSurvey(*shown.scene.store, StatsSettingsOf(*shown.scene.settings)));
        report.parameters = shown.scene.store->GetParams();
    }
    return report;
}
