// SPDX-License-Identifier: MIT
// File > Export Image... and File > Export Report...: what the survey view shows, as a
// PNG or SVG picture or as a one-page PDF report. The main window adds the commands to its
// File menu and tells them what it shows.
#pragma once

#include "display/viewexport.h"

#include <QObject>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class CTessaroDoc;
class DocumentPrompts;
class ExportPrompts;
class QAction;
class QMenu;
class QWidget;

// What the window shows at the moment of an export.
struct ExportSubject {
    CTessaroDoc *document = nullptr;
    SurveyViewScene scene;
    QSize shownSize;      // the survey view's size on screen
    QString title;        // the document's title, e.g. its file name
    std::string verdict;  // the comparison's verdict while one is shown, else empty
    QString folder;       // where the file dialogs start
};

class ExportCommands : public QObject {
    Q_OBJECT
public:
    static constexpr int ID_FILE_EXPORT_IMAGE = 32840;
    static constexpr int ID_FILE_EXPORT_REPORT = 32841;

    // `boxes` shows the failures; `subject` tells what the window shows, nothing while it
    // shows no survey. Both must outlive the commands.
    ExportCommands(QWidget *window, DocumentPrompts &boxes,
                   std::function<std::optional<ExportSubject>()> subject);
    ~ExportCommands() override;

    // Adds the two commands to the menu, before `before` (null: at the end).
    void AddTo(QMenu *menu, QAction *before);
    QAction *ImageAction() const { return imageAction; }
    QAction *ReportAction() const { return reportAction; }

    // Tests answer the dialogs; null goes back to the real ones.
    void SetPrompts(ExportPrompts *prompts);

    void OnExportImage();
    void OnExportReport();

private:
    // Logs the outcome, and shows a failure in a box as well.
    void Report(const ExportSubject &subject, const std::string &path, const std::string &error,
                const char *what);

    QWidget *window;
    DocumentPrompts &boxes;
    std::function<std::optional<ExportSubject>()> subject;
    std::unique_ptr<ExportPrompts> widgetPrompts;
    ExportPrompts *prompts;
    QAction *imageAction = nullptr;
    QAction *reportAction = nullptr;
};

// The file name the dialogs suggest: the survey's name with the suffix, in the folder.
QString SuggestedExportPath(const QString &folder, const QString &title, const QString &suffix);

// The report of what the window shows: the view, the summary with the window and antenna
// of the moment, and the survey's parameters.
SurveyReport ReportOf(const ExportSubject &subject);
