// SPDX-License-Identifier: MIT
#include "app/filejobprogress.h"

#include "core/surveyfilejob.h"

#include <QProgressDialog>

#include <algorithm>

namespace {

// The bar's steps: a file's bytes may not fit an int.
constexpr int kSteps = 1000;

}  // namespace

FileJobProgress::FileJobProgress(QWidget *parent, SurveyFileJob &job, QString text,
                                 DoneText doneText)
    : parent(parent),
      job(job),
      text(std::move(text)),
      doneText(std::move(doneText))
{
    // The time before the dialog appears counts from here, not from the first poll.
    running.start();
    connect(&poll, &QTimer::timeout, this, &FileJobProgress::Follow);
    poll.start(kPollMs);
}

// The QPointer is null if no dialog was made or the parent has already deleted it, and deleting
// null does nothing.
FileJobProgress::~FileJobProgress() { delete dialog; }

QString FileJobProgress::BytesText(int64_t done, int64_t total)
{
    constexpr double kMegabyte = 1e6;
    // Without a known total only the amount done is given: 12300000 bytes read as "12.3 MB".
    if (total <= 0)
        return QString("%1 MB").arg(done / kMegabyte, 0, 'f', 1);
    return QString("%1 of %2 MB")
        .arg(done / kMegabyte, 0, 'f', 1)
        .arg(total / kMegabyte, 0, 'f', 1);
}

QString FileJobProgress::SamplesText(int64_t done, int64_t total)
{
    return QString("%1 of %2 samples").arg(done).arg(total);
}

void FileJobProgress::Follow()
{
    if (!dialog) {
        // A job cancelled before the dialog is due never gets one.
        if (running.elapsed() < kShowAfterMs || job.IsCancelled())
            return;
        dialog = new QProgressDialog(parent);
        dialog->setWindowModality(Qt::WindowModal);
        // Otherwise the dialog would reset and close itself at the last step, though the job may
        // still be running.
        dialog->setAutoClose(false);
        dialog->setAutoReset(false);
        // Follow() has already done the waiting, so the dialog adds no delay of its own.
        dialog->setMinimumDuration(0);
        dialog->setRange(0, job.Total() > 0 ? kSteps : 0);  // 0..0: a busy bar
        connect(dialog, &QProgressDialog::canceled, this, [this] { job.Cancel(); });
        dialog->show();
    }
    if (job.IsCancelled())
        return;
    const int64_t total = job.Total();
    // Capped at a known total, so the bar stays within its range.
    const int64_t done = std::min(job.Done(), total > 0 ? total : job.Done());
    if (total > 0)
        dialog->setValue(int(done * kSteps / total));
    dialog->setLabelText(text + "\n" + doneText(done, total));
}
