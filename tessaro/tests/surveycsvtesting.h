// SPDX-License-Identifier: MIT
// Helpers shared by the survey CSV reader tests: a store to read into, and a text fed to
// the reader through a temporary file.
#pragma once

#include "core/surveycsv.h"
#include "core/surveycsvreader.h"
#include "core/surveycsvwriter.h"
#include "core/surveysettings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

// A folder of its own for the running test, removed with everything in it afterwards.
class ScratchFolder {
public:
    ScratchFolder()
        : path(std::filesystem::temp_directory_path() /
               ("surveycsv_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        std::filesystem::create_directories(path);
    }
    ~ScratchFolder() { std::filesystem::remove_all(path); }
    ScratchFolder(const ScratchFolder &) = delete;
    ScratchFolder &operator=(const ScratchFolder &) = delete;

    std::string operator/(const std::string &name) const { return (path / name).string(); }
    // Writes a file of that name with exactly these bytes; returns its path.
    std::string Write(const std::string &name, const std::string &text) const
    {
        std::ofstream(path / name, std::ios::binary) << text;
        return *this / name;
    }

    const std::filesystem::path path;
};

// A small file as the program writes it: three parameters, the header, two samples.
inline const std::string kWrittenSurvey =
    "TessaroVersion,1426 [DEBUG]\r\n"
    "TestStartTime,2012-01-31T18:35:17\r\n"
    "Timezone,GMT\r\n"
    "\r\n"
    "Time,Scan,Chan,Squint,Ant1,Ant2,Ant3,Ant4,Ant5,Ant6,Ant7\r\n"
    "18:36:02,0,1,0,-96.5,-101.0,-99.3,-104.2,-97.8,-100.0,-88.4\r\n"
    "18:36:03,0,2,0,-95.1,-100.3,-98.0,-103.9,-97.7,-99.5,-88.0\r\n";

// The store's samples as the writer writes them, one line each.
inline std::string WrittenSampleLines(const SurveyStore &store)
{
    SurveyCsvWriter writer;
    std::string text;
    for (const cRssi &sample : store.GetSamples())
        writer.AppendSample(text, sample);
    return text;
}

// The parameter lines, the empty line and the header as the writer writes them.
inline std::string WrittenHead(const std::vector<cParam> &params)
{
    std::string text;
    SurveyCsvWriter().AppendHead(text, params);
    return text;
}

class CsvReaderTest : public ::testing::Test {
protected:
    bool Read(const std::string &text, CsvReadProgress *progress = nullptr)
    {
        error.clear();
        std::unique_ptr<std::FILE, int (*)(std::FILE *)> file(std::tmpfile(), &std::fclose);
        if (!file) {
            ADD_FAILURE() << "no temporary file";
            return false;
        }
        std::fwrite(text.data(), 1, text.size(), file.get());
        std::rewind(file.get());
        return ParseCsv(file.get(), store, error, progress);
    }

    // The store after a failed read: the three fresh defaults and nothing else.
    void ExpectEmptySurvey() const
    {
        EXPECT_FALSE(store.HasData());
        EXPECT_FALSE(store.IsFromFile());
        ASSERT_EQ(store.GetParams().size(), 3u);
        EXPECT_EQ(store.GetParams()[0].key, "TessaroVersion");
        EXPECT_EQ(store.GetParams()[1].key, "TestStartTime");
        EXPECT_EQ(store.GetParams()[2].key, "Timezone");
    }

    SurveyStore store;
    std::string error;
};
