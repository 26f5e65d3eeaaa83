// SPDX-License-Identifier: MIT
#include "app/comparisoncommands.h"

#include "app/frameprompts.h"
#include "core/surveycsvreader.h"
#include "core/surveystore.h"

#include <QFile>
#include <QFileInfo>

// Reads a second survey from a CSV file and holds it as the reference. Both the menu path and a
// direct CompareWith end in Replace, the one place where the store and its name change and
// listeners are told.
ComparisonCommands::ComparisonCommands(QWidget *parent, FramePrompts &prompts, const QString &folder)
    : parent(parent), prompts(prompts), folder(folder)
{
}

// Defined here because the header only forward-declares SurveyStore, and the unique_ptr needs the
// complete type to delete it.
ComparisonCommands::~ComparisonCommands() = default;

void ComparisonCommands::OnCompareWith()
{
    const QString file = prompts.ChooseFileToOpen(parent, folder);
    if (!file.isEmpty())
        CompareWith(file);
}

bool ComparisonCommands::CompareWith(const QString &file)
{
    // Importing into a fresh store keeps the current reference intact if reading fails halfway.
    auto store = std::make_unique<SurveyStore>();
    CsvImportReport report;
    report.log = log;
    report.warn = [this](const std::string &text) {
        prompts.Inform(parent, QString::fromStdString(text), DocumentPrompts::Icon::Warning);
    };
    const std::string path = QFile::encodeName(file).toStdString();
    if (!ImportCsvFile(path, *store, report))
        return false;
    // The import's row alone would read as if the survey itself had been replaced.
    if (log)
        log(MessageType::Information, "Comparing with '" + path + "'");
    Replace(std::move(store), QFileInfo(file).fileName());
    return true;
}

void ComparisonCommands::OnClearComparison()
{
    // With nothing to clear, changed is not called.
    if (reference)
        Replace(nullptr, QString());
}

void ComparisonCommands::Replace(std::unique_ptr<SurveyStore> store, const QString &name)
{
    // The old store lives until everyone has let go of it.
    const std::unique_ptr<SurveyStore> previous = std::move(reference);
    reference = std::move(store);
    referenceName = name;
    // Store and name are both set by now, so a callback reading Reference() and ReferenceName()
    // gets a matching pair.
    if (changed)
        changed();
}
