// SPDX-License-Identifier: MIT
#include "core/surveyfilejob.h"

#include <QMetaObject>

// Runs one piece of work on its own thread and hands the outcome back to the starting thread. Run
// stores the result under the mutex, wakes Wait and queues Finish; whichever of Wait and the event
// loop comes first reports, and `reported` turns the other into a no-op.
SurveyFileJob::SurveyFileJob(int64_t total, Work work, Finished finished)
    : total(total),
      work(std::move(work)),
      finished(std::move(finished))
{
    worker = std::thread([this] { Run(); });
}

SurveyFileJob::~SurveyFileJob()
{
    // Without the cancel, the join would last as long as the remaining work.
    progress.Cancel();
    if (worker.joinable())
        worker.join();
}

void SurveyFileJob::Run()
{
    std::string why;
    const bool done = work(progress, why);
    {
        std::lock_guard lock(mutex);
        ok = done;
        error = done ? std::string() : why;
        ended = true;
    }
    endedSignal.notify_all();
    QMetaObject::invokeMethod(
        &receiver, [this] { Finish(); }, Qt::QueuedConnection);
}

bool SurveyFileJob::Wait(std::chrono::milliseconds limit)
{
    if (reported)
        return true;
    {
        std::unique_lock lock(mutex);
        if (!endedSignal.wait_for(lock, limit, [this] { return ended; }))
            return false;
    }
    Finish();
    return true;
}

void SurveyFileJob::Finish()
{
    if (reported)
        return;
    reported = true;
    // Once joined, `ok` and `error` can be read without the mutex.
    worker.join();
    // `finished` may destroy the job: nothing of it is touched after the call.
    const Finished report = std::move(finished);
    const bool done = ok;
    const std::string why = error;
    report(done, why);
}
