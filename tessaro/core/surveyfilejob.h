// SPDX-License-Identifier: MIT
// A survey file read or written on a worker thread while the caller's event loop keeps
// running: the work publishes how far it has come and stops on request; its end is
// reported on the thread that started it, through that thread's event loop.
#pragma once

#include "core/surveycsvreader.h"

#include <QObject>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

class SurveyFileJob {
public:
    // Runs on the worker. Publishes its progress in units of the job's total (bytes of a
    // read, samples of a write) and ends early, false with kCsvReadCancelled, once
    // cancelled; false with the reason on a failure.
    using Work = std::function<bool(CsvReadProgress &progress, std::string &error)>;
    // Runs on the starting thread after the work; `error` is empty on success.
    using Finished = std::function<void(bool ok, const std::string &error)>;

    // Starts `work` on a thread of its own. The starting thread must run an event loop
    // for `finished` to be called.
    SurveyFileJob(int64_t total, Work work, Finished finished);
    // Cancels the work and waits for it; `finished` is then not called.
    ~SurveyFileJob();
    SurveyFileJob(const SurveyFileJob &) = delete;
    SurveyFileJob &operator=(const SurveyFileJob &) = delete;

    int64_t Total() const { return total; }
    int64_t Done() const { return progress.BytesRead(); }
    // Asks the work to stop; it ends soon after, and `finished` reports kCsvReadCancelled.
    void Cancel() { progress.Cancel(); }
    bool IsCancelled() const { return progress.IsCancelled(); }

    // Waits at most `limit` for the work to end and then calls `finished` at once,
    // without waiting for the event loop; true when it has been called (now or before).
    // For a program about to exit and for tests. `finished` may destroy the job.
    bool Wait(std::chrono::milliseconds limit);

private:
    void Run();
    // On the starting thread, once the work has ended.
    void Finish();

    const int64_t total;
    Work work;
    Finished finished;
    CsvReadProgress progress;
    // What the work left, read by the starting thread after `ended`.
    bool ok = false;
    std::string error;
    std::mutex mutex;
    std::condition_variable endedSignal;
    bool ended = false;     // guarded by mutex
    bool reported = false;  // starting thread only
    // Lives on the starting thread: the worker's report is posted to it, and dropped
    // with it when the job goes first.
    QObject receiver;
    std::thread worker;
};
