// SPDX-License-Identifier: MIT
// Survey files read and written on a worker thread: the job reports its end through the
// event loop of the thread that started it, publishes its progress and stops on request;
// the document takes a read survey in one step with the same outcome as a read of its
// own, and a cancelled job changes neither the survey nor its file.
#include "sessiontestsupport.h"
#include "surveycsvtesting.h"

#include "core/surveyfilejob.h"
#include "core/surveyfilework.h"
#include "core/tessarodoc.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Starts jobs as a caller would and checks what comes back. A work is a callable that runs on the
// worker with a progress object and an error text; its outcome returns as one call of the Finished
// function, which Into stores in a Report on the test's stack. A test either runs the event loop
// until that call arrives or has Wait deliver it, and can watch Done meanwhile. For a document the
// path is Begin, job, End: the worker fills a separate SurveyStore, which is handed over only
// after the report has come.
constexpr auto kJobLimit = 20s;
// The same 20 seconds for RunEventsUntil. Both limits exceed the 10 seconds after which
// PublishAndWaitForCancel gives up, so a lost cancel shows as its own error text and not as a
// time-out.
constexpr int kEventLimitMs = 20000;

// How a job ended, as its report said.
struct Report {
    int calls = 0;
    bool ok = false;
    std::string error;
};

// The returned function keeps a reference, so the Report has to outlive the job; the tests declare
// it before the job. Counting calls instead of setting a flag makes a second report visible.
SurveyFileJob::Finished Into(Report &report)
{
    return [&report](bool ok, const std::string &error) {
        ++report.calls;
        report.ok = ok;
        report.error = error;
    };
}

// A work that publishes `step` and then waits (bounded) for a cancel.
SurveyFileJob::Work PublishAndWaitForCancel(int64_t step)
{
    // The step is captured by value because the lambda runs after this function has returned.
    return [step](CsvReadProgress &progress, std::string &error) {
        progress.SetBytesRead(step);
        // 2000 sleeps of 5 ms end the work after about 10 seconds even if no cancel arrives.
        for (int i = 0; i < 2000 && !progress.IsCancelled(); ++i)
            std::this_thread::sleep_for(5ms);
        error = progress.IsCancelled() ? kCsvReadCancelled : "never cancelled";
        return false;
    };
}

std::string Contents(const std::string &path)
{
    std::ostringstream text;
    // The temporary stream lives until the end of this statement, long enough for the copy. Binary
    // mode keeps the line ends as they are in the file, so texts compare byte by byte.
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

// A survey file of `lines` samples as the program writes it.
std::string SurveyText(int lines)
{
    SurveyStore store;
    store.ResetSurvey();
    // Sample i gets scan i / 251 and channel 1 + i % 251: sample 250 is channel 251 of scan 0,
    // sample 251 is channel 1 of scan 1, one second later. The scan number is a byte and wraps, so
    // sample 99999 has scan 398 - 256 = 142.
    for (int i = 0; i < lines; ++i)
        store.AddSample(1328034917 + i / 251, uint8_t(i / 251), 1 + i % 251,
                        RssiValues{-90.0 - i % 7, -91, -92, -93, -94, -95, -96}, false);
    return SurveyCsvText(store);
}

// The parameters but the read's start time, which follows the clock.
std::vector<std::string> StableParams(const SurveyStore &store)
{
    std::vector<std::string> params;
    // The store's order is kept, so comparing two results also catches parameters that changed
    // places.
    for (const cParam &param : store.GetParams())
        if (param.key != "TestStartTime")
            params.push_back(param.key + "=" + param.value);
    return params;
}

// Gives each test the application whose event loop carries the reports, and a scratch folder: its
// Write creates a file and returns the path, while its / operator only forms a path.
class SurveyFileJobTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureQtApplication(); }

    // The document's File Open in two steps with the read on the worker, as the window does it.
    bool OpenOnWorker(JournaledDocument &target, const std::string &path, bool cancel = false)
    {
        // The file sits in a shared pointer because the work needs it too, beyond the end of this
        // statement.
        auto file = std::make_shared<OwnedFile>(target.doc.BeginOpenCsvFile(path));
        // Without a file there is nothing to read, so no job starts and EndOpenCsvFile is not
        // called.
        if (!*file)
            return false;
        auto read = std::make_shared<SurveyStore>();
        Report report;
        // The total is the file size in bytes, the same unit in which the read publishes its
        // progress.
        SurveyFileJob job(FileSize(file->get()), ReadSurveyWork(file, read), Into(report));
        // The worker may already be reading at this point, so a test that cancels needs a file too
        // long to be finished before the request is seen.
        if (cancel)
            job.Cancel();
        EXPECT_TRUE(RunEventsUntil([&] { return report.calls > 0; }, kEventLimitMs));
        EXPECT_EQ(report.calls, 1);
        // A failed or cancelled read may stop anywhere in the file, so the full count is expected
        // only on success.
        if (report.ok) {
            EXPECT_EQ(job.Done(), job.Total()) << "all bytes read, all published";
        }
        // The store is moved out only now: the report has come, so the worker has finished filling
        // it. The error text goes along on failure as well, which lets the document end the open
        // with the right message.
        return target.doc.EndOpenCsvFile(path, std::move(*read), report.error);
    }

    ScratchFolder folder;
};

TEST_F(SurveyFileJobTest, EndIsReportedOnceThroughTheStartersEventLoopWithProgressOnTheWay)
{
    Report report;
    // The work publishes 42 of 100 and then blocks until it is cancelled, so the middle of the run
    // can be observed without a race.
    SurveyFileJob job(100, PublishAndWaitForCancel(42), Into(report));
    EXPECT_EQ(job.Total(), 100);
    ASSERT_TRUE(RunEventsUntil([&] { return job.Done() == 42; }, kEventLimitMs));
    EXPECT_EQ(report.calls, 0) << "still running";
    job.Cancel();
    ASSERT_TRUE(RunEventsUntil([&] { return report.calls > 0; }, kEventLimitMs));
    EXPECT_FALSE(report.ok);
    EXPECT_EQ(report.error, kCsvReadCancelled);
    // Waiting afterwards reports nothing twice.
    EXPECT_TRUE(job.Wait(kJobLimit));
    // The condition is never true, so this just runs events for 20 ms and gives a second queued
    // report the chance to arrive.
    RunEventsUntil([] { return false; }, 20);
    EXPECT_EQ(report.calls, 1);
}

TEST_F(SurveyFileJobTest, WaitReportsAtOnceAndTheQueuedReportIsDropped)
{
    Report report;
    SurveyFileJob job(
        0, [](CsvReadProgress &, std::string &) { return true; }, Into(report));
    // No events are run between the start and the check of the report, so the call counted below
    // must come from Wait itself.
    ASSERT_TRUE(job.Wait(kJobLimit));
    EXPECT_EQ(report.calls, 1);
    EXPECT_TRUE(report.ok);
    EXPECT_EQ(report.error, "");
    // Now the loop does run. If the report queued at the end of the work were still delivered, the
    // count would become 2.
    RunEventsUntil([] { return false; }, 20);
    EXPECT_EQ(report.calls, 1);
}

TEST_F(SurveyFileJobTest, AJobDestroyedWhileRunningStopsAndReportsNothing)
{
    Report report;
    {
        // The inner scope destroys the job while its work still waits for a cancel; the Report
        // outside it stays alive to catch a late call.
        SurveyFileJob job(1, PublishAndWaitForCancel(1), Into(report));
        // Seeing the published 1 proves that the work is running before the job goes away.
        ASSERT_TRUE(RunEventsUntil([&] { return job.Done() == 1; }, kEventLimitMs));
    }
    RunEventsUntil([] { return false; }, 20);
    EXPECT_EQ(report.calls, 0);
}

// Each file read on the worker leaves the document as the document's own read does:
// the same log rows and box, the same survey and parameters.
TEST_F(SurveyFileJobTest, ReadOnTheWorkerEndsAsTheDocumentsOwnRead)
{
    const struct {
        const char *name;
        std::string text;  // empty: no such file
        bool read;
    } cases[] = {
        {"a survey", kWrittenSurvey, true},
        {"a bad channel",
         "Time,Scan,Chan,Squint,Ant1,Ant2,Ant3,Ant4,Ant5,Ant6,Ant7\r\n"
         "12:00:00,1,0,0,1,2,3,4,5,6,7\r\n",
         false},
        {"no file", "", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // For the case without a file the path is only named and nothing is written there, so the
        // open itself fails.
        const std::string path =
            c.text.empty() ? folder / "missing.csv" : folder.Write("survey.csv", c.text);
        // Two documents start from the same state; one reads by itself, the other through the job,
        // and afterwards they are compared.
        JournaledDocument own, worker;
        for (JournaledDocument *target : {&own, &worker}) {
            target->doc.SetMessageView(&target->view);
            target->doc.Store().ResetSurvey();
            // One sample on channel 17 is there before the read, so a difference in how the two
            // ways treat the old survey shows in the sample lines.
            target->doc.Store().AddSample(0, 0, 17, RssiValues{}, false);
            // Drops the rows of the preparation, leaving those of the read for the comparison.
            target->journal.clear();
        }
        EXPECT_EQ(own.doc.OpenCsvFile(path), c.read);
        EXPECT_EQ(OpenOnWorker(worker, path), c.read);

        Journal expected = own.journal;
        // The document's own read also logs rows starting with "wait ", which the read on the
        // worker does not bring. They are taken out, and the remaining rows must agree in text and
        // order.
        std::erase_if(expected, [](const std::string &row) { return row.rfind("wait ", 0) == 0; });
        EXPECT_EQ(worker.journal, expected);
        EXPECT_EQ(WrittenSampleLines(worker.doc.Store()), WrittenSampleLines(own.doc.Store()));
        EXPECT_EQ(StableParams(worker.doc.Store()), StableParams(own.doc.Store()));
        EXPECT_EQ(worker.doc.Store().IsFromFile(), own.doc.Store().IsFromFile());
        EXPECT_EQ(worker.doc.Store().GetCurrentScan(), own.doc.Store().GetCurrentScan());
        EXPECT_EQ(worker.doc.Store().GetCurrentChannel(), own.doc.Store().GetCurrentChannel());
        EXPECT_EQ(worker.doc.Store().GetImei(), own.doc.Store().GetImei());
        // Holds for failed reads as well as for the successful one.
        EXPECT_FALSE(worker.doc.HasUnsavedSamples());
    }
}

TEST_F(SurveyFileJobTest, SurveyIsReplacedInOneStepAtTheEndOfTheRead)
{
    JournaledDocument target;
    SurveyStore &store = target.doc.Store();
    store.ResetSurvey();
    store.AddSample(0, 0, 17, RssiValues{}, false);
    int updates = 0;
    // Set after the preparation, so the count starts at zero for the read.
    store.SetUpdateViewsHandler([&] { ++updates; });
    const std::string path = folder.Write("survey.csv", SurveyText(20000));

    auto file = std::make_shared<OwnedFile>(target.doc.BeginOpenCsvFile(path));
    ASSERT_TRUE(*file);
    auto read = std::make_shared<SurveyStore>();
    Report report;
    SurveyFileJob job(FileSize(file->get()), ReadSurveyWork(file, read), Into(report));
    // The total has to match the size on disk, since OpenOnWorker compares the final progress with
    // it.
    EXPECT_EQ(job.Total(), int64_t(std::filesystem::file_size(path)));
    // Until its end is taken, the read changes nothing of the document's survey.
    ASSERT_TRUE(RunEventsUntil([&] { return report.calls > 0; }, kEventLimitMs));
    // The worker has already finished here, yet the document still holds its one old sample: only
    // EndOpenCsvFile below replaces the survey.
    ASSERT_EQ(store.GetSamples().size(), 1u);
    EXPECT_EQ(updates, 0);
    ASSERT_TRUE(report.ok) << report.error;

    EXPECT_TRUE(target.doc.EndOpenCsvFile(path, std::move(*read), report.error));
    EXPECT_EQ(store.GetSamples().size(), 20000u);
    EXPECT_TRUE(store.IsFromFile());
    // The marker comes after the parameters that the read brought.
    EXPECT_EQ(store.GetParams().back().key, "ReadFromFile");
    EXPECT_EQ(updates, 0) << "the views are the front end's, once";
    EXPECT_FALSE(read->HasData()) << "the read survey was taken, not copied";
}

TEST_F(SurveyFileJobTest, CancelledReadLeavesTheSurveyAsItWas)
{
    JournaledDocument target;
    target.doc.SetMessageView(&target.view);
    SurveyStore &store = target.doc.Store();
    std::vector<std::string> titles;
    // The title is recorded too, because a survey reset halfway through a cancelled read would
    // announce itself there.
    store.SetTitleHandler([&](const std::string &title) { titles.push_back(title); });
    store.ResetSurvey();
    store.AddParam("Site", "roof");
    store.AddSample(0, 3, 17, RssiValues{}, false);
    const auto params = StableParams(store);
    // ResetSurvey above has already sent a title and the document may have logged rows; neither
    // belongs to the read.
    titles.clear();
    target.journal.clear();
    // Far more lines than the reader reads between two looks at a cancel request.
    const std::string path = folder.Write("large.csv", SurveyText(100000));

    // The third argument requests the cancel right after the start of the job.
    EXPECT_FALSE(OpenOnWorker(target, path, true));
    // A cancel is logged as information after the import row, with no error row and no box.
    EXPECT_EQ(target.journal,
              (Journal{"Information: Importing CSV file '" + path + "'",
                       "Information: Reading cancelled"}));
    // Asserted, since the next line indexes the first sample.
    ASSERT_EQ(store.GetSamples().size(), 1u);
    EXPECT_EQ(store.GetSamples()[0].channel, 17);
    EXPECT_EQ(StableParams(store), params);
    EXPECT_FALSE(store.IsFromFile());
    EXPECT_TRUE(titles.empty());
}

// Adds a survey of 30000 samples that plays the part of the session's own store, so the tests can
// write copies of it while it changes.
class SurveyWriteTest : public SurveyFileJobTest {
protected:
    void SetUp() override
    {
        // The base sets up the application that the jobs need.
        SurveyFileJobTest::SetUp();
        live.ResetSurvey();
        // 30000 samples fill scans 0 to 119, so the scan number does not wrap here.
        for (int i = 0; i < 30000; ++i)
            live.AddSample(1328034917 + i / 251, uint8_t(i / 251), 1 + i % 251, RssiValues{},
                           false);
    }
    std::vector<std::string> FolderNames() const
    {
        std::vector<std::string> names;
        // The order of a directory iterator is unspecified, so the result suits comparisons with a
        // single expected name; more names would have to be sorted first.
        for (const auto &entry : std::filesystem::directory_iterator(folder.path))
            names.push_back(entry.path().filename().string());
        return names;
    }

    SurveyStore live;
};

TEST_F(SurveyWriteTest, WriteOfACopyIsTheSurveyAsItWasWhileTheLiveOneGrows)
{
    const std::string path = folder / "survey.csv";
    // Taken before the job starts and before the live store grows, so it is the text of exactly
    // the 30000 samples that were copied.
    const std::string expected = SurveyCsvText(live);
    Report report;
    // The total counts samples here, not bytes as for a read. The copy is made on this thread
    // before the job exists, and the worker shares only that const copy.
    SurveyFileJob job(int64_t(live.GetSamples().size()),
                      WriteSurveyWork(path, std::make_shared<const SurveyStore>(live)),
                      Into(report));
    // The session goes on storing meanwhile (ThreadSanitizer sees any sharing).
    for (int i = 0; i < 5000; ++i)
        live.AddSample(1328040000, 200, 1 + i % 251, RssiValues{}, false);
    ASSERT_TRUE(job.Wait(kJobLimit));
    ASSERT_TRUE(report.ok) << report.error;
    EXPECT_EQ(job.Done(), 30000);
    // A plain comparison keeps a mismatch from printing both texts of 30000 samples.
    EXPECT_TRUE(Contents(path) == expected);
    // One name in the folder shows that the write left no helper file next to the survey.
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"survey.csv"});
}

TEST_F(SurveyWriteTest, CancelledWriteLeavesTheOldFileAndNoOtherBehind)
{
    const std::string path = folder.Write("survey.csv", "the old survey");
    Report report;
    SurveyFileJob job(int64_t(live.GetSamples().size()),
                      WriteSurveyWork(path, std::make_shared<const SurveyStore>(live)),
                      Into(report));
    // Whether the request meets the work before its first line or in the middle, the checks below
    // must hold.
    job.Cancel();
    ASSERT_TRUE(job.Wait(kJobLimit));
    EXPECT_FALSE(report.ok);
    // A cancelled write ends with the same error text as a cancelled read.
    EXPECT_EQ(report.error, kCsvReadCancelled);
    // The old text must be whole, so the target may not be touched before the write has succeeded.
    EXPECT_EQ(Contents(path), "the old survey");
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"survey.csv"});
}

TEST_F(SurveyWriteTest, DocumentEndsAWriteAsItsOwnSaveAs)
{
    JournaledDocument target;
    target.doc.SetMessageView(&target.view);
    const std::string path = folder / "survey.csv";
    // The folder in this path is never created, so the file cannot be opened for writing.
    const std::string unwritable = folder / "no folder/survey.csv";
    target.journal.clear();

    EXPECT_FALSE(target.doc.BeginExportCsv(unwritable));
    ASSERT_EQ(target.journal.size(), 3u);
    // rfind with position 0 tests for a prefix. What follows the colon comes from the system and
    // is left out of the check.
    EXPECT_EQ(target.journal[1].rfind("Error: Error opening file '" + unwritable + "' : ", 0), 0u);

    target.journal.clear();
    ASSERT_TRUE(target.doc.BeginExportCsv(path));
    // No job runs in this test; the error text passed in stands for the end of one. A cancel gets
    // an information row but no box.
    EXPECT_FALSE(target.doc.EndExportCsv(path, kCsvReadCancelled));
    EXPECT_EQ(target.journal,
              (Journal{"Information: Exporting to CSV file '" + path + "'",
                       "Information: Writing cancelled"}));
    EXPECT_EQ(target.doc.SurveyFile(), "");
    // Another error asks through a box instead, and the survey file is still not recorded.
    EXPECT_FALSE(target.doc.EndExportCsv(path, "No space left on device"));
    EXPECT_EQ(target.journal.back().rfind(
                  "box? Error writing file '" + path + "' : No space left on device", 0),
              0u);
    EXPECT_EQ(target.doc.SurveyFile(), "");
    // Only this end succeeds, and only after it does the document take the path as its survey
    // file.
    EXPECT_TRUE(target.doc.EndExportCsv(path, ""));
    EXPECT_EQ(target.doc.SurveyFile(), path);
}

}  // namespace
