// SPDX-License-Identifier: MIT
// File > Compare With... and File > Clear Comparison: a reference survey read from a CSV
// file beside the document's own survey, which it never touches. The main frame wires the
// commands and shows the reference through the survey view.
#pragma once

#include "core/sessiontypes.h"

#include <QString>

#include <functional>
#include <memory>
#include <string>

class FramePrompts;
class QWidget;
class SurveyStore;

class ComparisonCommands {
public:
    static constexpr int ID_FILE_COMPARE_WITH = 32830;
    static constexpr int ID_FILE_CLEAR_COMPARISON = 32831;

    // The file dialog opens in `folder` as read at each command; parent, prompts and
    // folder must outlive the commands.
    ComparisonCommands(QWidget *parent, FramePrompts &prompts, const QString &folder);
    ~ComparisonCommands();

    // Asks for a survey file and compares with it; nothing happens on Cancel.
    void OnCompareWith();
    // Reads the file into a store of its own. On success it becomes the reference;
    // a file that cannot be read is reported in a warning box and changes nothing.
    bool CompareWith(const QString &file);
    void OnClearComparison();

    // Null while nothing is compared. Valid until the next change.
    const SurveyStore *Reference() const { return reference.get(); }
    // The reference's file name, without its folder.
    const QString &ReferenceName() const { return referenceName; }

    // The log rows of reading, for the message log.
    std::function<void(MessageType, const std::string &)> log;
    // Called after the reference was set, replaced or cleared; the previous store is still
    // alive during the call, and goes right after it.
    std::function<void()> changed;

private:
    void Replace(std::unique_ptr<SurveyStore> store, const QString &name);

    QWidget *parent;
    FramePrompts &prompts;
    const QString &folder;
    std::unique_ptr<SurveyStore> reference;
    QString referenceName;
};
