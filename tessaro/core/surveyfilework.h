// SPDX-License-Identifier: MIT
// The work of a survey file job (surveyfilejob.h): reading a survey file into a store of
// its own, and writing a survey taken as it stood when Save was chosen.
#pragma once

#include "core/surveyfilejob.h"
#include "core/surveystore.h"

#include <cstdio>
#include <memory>
#include <string>

// An open file, closed with its owner.
struct FileCloser {
    void operator()(std::FILE *file) const { std::fclose(file); }
};
using OwnedFile = std::unique_ptr<std::FILE, FileCloser>;

// The file's size in bytes, for a read's progress; 0 when unknown (a pipe, say).
int64_t FileSize(std::FILE *file);

// Reads all of `file` into `into`, which the job's starter reads only after the job has
// finished.
SurveyFileJob::Work ReadSurveyWork(std::shared_ptr<OwnedFile> file,
                                   std::shared_ptr<SurveyStore> into);

// Formats the survey and writes it as the whole content of `path` (filereplace.h); a
// cancelled job writes nothing. Progress counts the samples formatted. `survey` is not
// changed by anyone while the job runs: a copy taken for it.
SurveyFileJob::Work WriteSurveyWork(std::string path, std::shared_ptr<const SurveyStore> survey);
