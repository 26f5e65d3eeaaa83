// SPDX-License-Identifier: MIT
#include "core/surveyfilework.h"

#include "core/filereplace.h"
#include "core/surveycsvwriter.h"

#include <sys/stat.h>

namespace {

// Samples formatted between two looks at a cancel request.
constexpr int64_t kSamplesPerStep = 8192;

}  // namespace

int64_t FileSize(std::FILE *file)
{
    struct stat status {};
    if (fstat(fileno(file), &status) != 0 || !S_ISREG(status.st_mode))
        return 0;
    return int64_t(status.st_size);
}

SurveyFileJob::Work ReadSurveyWork(std::shared_ptr<OwnedFile> file,
                                   std::shared_ptr<SurveyStore> into)
{
    return [file = std::move(file), into = std::move(into)](CsvReadProgress &progress,
                                                            std::string &error) {
        return ParseCsv(file->get(), *into, error, &progress);
    };
}

SurveyFileJob::Work WriteSurveyWork(std::string path, std::shared_ptr<const SurveyStore> survey)
{
    return [path = std::move(path), survey = std::move(survey)](CsvReadProgress &progress,
                                                                std::string &error) mutable {
        // The copy is freed here, on the worker, not by whoever destroys the job.
        const auto release = [&survey] { survey.reset(); };
        SurveyCsvWriter writer;
        std::string text;
        writer.AppendHead(text, survey->GetParams());
        int64_t formatted = 0;
        for (const cRssi &sample : survey->GetSamples()) {
            writer.AppendSample(text, sample);
            if (++formatted % kSamplesPerStep == 0) {
                progress.SetBytesRead(formatted);
                if (progress.IsCancelled()) {
                    release();
                    error = kCsvReadCancelled;
                    return false;
                }
            }
        }
        release();
        progress.SetBytesRead(formatted);
        // The last moment a cancel leaves the old file as it was: the replace is not
        // interrupted once begun.
        if (progress.IsCancelled()) {
            error = kCsvReadCancelled;
            return false;
        }
        error = ReplaceFileContent(path, text);
        return error.empty();
    };
}
