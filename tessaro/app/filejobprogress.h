// SPDX-License-Identifier: MIT
// The progress of a survey file job as the user sees it: nothing for a short job; once it
// has run kShowAfterMs, a window-modal progress dialog with the amount done and Cancel.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QProgressDialog>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <functional>

class QWidget;
class SurveyFileJob;

class FileJobProgress : public QObject {
public:
    static constexpr int kShowAfterMs = 300;
    // How often the dialog follows the job.
    static constexpr int kPollMs = 50;

    // The label's second line: what is done of the total.
    using DoneText = std::function<QString(int64_t done, int64_t total)>;

    // Follows `job`, which must outlive this; the dialog is a child of `parent`.
    FileJobProgress(QWidget *parent, SurveyFileJob &job, QString text, DoneText doneText);
    // Closes the dialog.
    ~FileJobProgress() override;

    // Null until shown.
    QProgressDialog *Dialog() const { return dialog; }

    // "12.3 of 80.0 MB"
    static QString BytesText(int64_t done, int64_t total);
    // "12000 of 80000 samples"
    static QString SamplesText(int64_t done, int64_t total);

private:
    void Follow();

    QWidget *parent;
    SurveyFileJob &job;
    const QString text;
    const DoneText doneText;
    QElapsedTimer running;
    QTimer poll;
    QPointer<QProgressDialog> dialog;
};
