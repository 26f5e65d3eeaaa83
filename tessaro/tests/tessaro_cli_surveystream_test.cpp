// SPDX-License-Identifier: MIT
// tessaro-cli's survey file written while the survey is taken: the same bytes as the normal
// writer, a name that changes only at the end, a leftover partial file never replaced, and
// a failed write that leaves whole lines.
#include "cli/surveyfilestream.h"
#include "surveycsvtesting.h"

#include "core/surveycsvwriter.h"
#include "core/surveystore.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string ReadText(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

RssiValues Values(double base)
{
    return {base, base - 0.25, base - 10.04, -0.04, 0.0, base * 2, -120.95};
}

// A survey as a session builds it: parameters before the identification, the terminal's
// after it (one holding a comma and a quote, written quoted), then samples over several
// scans and times.
class SurveyBuilder {
public:
    SurveyBuilder() { store.ResetSurvey(); }

    void StartSession(SurveyFileStream &file)
    {
        store.AddParam("IpAddress", "127.0.0.1");
        ASSERT_TRUE(file.WriteParameters(store.GetParams()));
    }
    void Identify(SurveyFileStream &file)
    {
        store.AddParam("CpVersion", "CP \"7\", build 3");
        store.AddParam("DspVersion", " padded ");
        store.AddParam("IMEI", "350000000000002");
        ASSERT_TRUE(file.WriteColumnHeader(store.GetParams()));
    }
    void Measure(SurveyFileStream &file, int samples)
    {
        const SampleTime start = 1700000000;
        for (int i = 0; i < samples; ++i) {
            const int channel = 1 + i % 3;
            if (i > 0 && channel == 1)
                store.StartNewScan();
            const SampleTime time = start + i * 7;
            store.AddSample(time, store.GetCurrentScan(), channel, Values(-90.0 + i), false);
            ASSERT_TRUE(
                file.WriteSample(cRssi(store.GetCurrentScan(), time, channel, Values(-90.0 + i))));
        }
    }

    SurveyStore store;
};

TEST(SurveyFileStream, WritesTheBytesOfTheNormalWriterAndTakesItsNameOnlyAtTheEnd)
{
    ScratchFolder folder;
    const std::string path = folder.Write("survey.csv", "an older survey\r\n");
    std::string error;
    const auto file = SurveyFileStream::Create(path, error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(file->WritingPath(), path + ".partial");

    SurveyBuilder survey;
    survey.StartSession(*file);
    survey.Identify(*file);
    survey.Measure(*file, 20);
    EXPECT_EQ(file->SamplesWritten(), 20u);
    // Everything is in the partial file already; the old survey is still there.
    const std::string expected = SurveyCsvText(survey.store);
    EXPECT_EQ(ReadText(path + ".partial"), expected);
    EXPECT_EQ(ReadText(path), "an older survey\r\n");

    ASSERT_TRUE(file->Commit()) << file->Error();
    EXPECT_EQ(ReadText(path), expected);
    EXPECT_FALSE(std::filesystem::exists(path + ".partial"));
}

TEST(SurveyFileStream, TheColumnHeaderFollowsEveryParameterAndIsWrittenOnce)
{
    ScratchFolder folder;
    std::string error;
    const auto file = SurveyFileStream::Create(folder / "s.csv", error);
    ASSERT_TRUE(file) << error;
    SurveyBuilder survey;
    survey.StartSession(*file);
    survey.Identify(*file);
    ASSERT_TRUE(file->WriteColumnHeader(survey.store.GetParams()));
    survey.Measure(*file, 1);
    EXPECT_EQ(ReadText(file->WritingPath()), SurveyCsvText(survey.store));
}

TEST(SurveyFileStream, ALeftoverPartialFileIsNeverReplaced)
{
    ScratchFolder folder;
    const std::string path = folder / "survey.csv";
    folder.Write("survey.csv.partial", "the survey of a killed scan\r\n");
    std::string error;
    EXPECT_FALSE(SurveyFileStream::Create(path, error));
    EXPECT_EQ(error, "'" + path + ".partial' is left from a scan that did not end");
    EXPECT_EQ(ReadText(path + ".partial"), "the survey of a killed scan\r\n");
}

TEST(SurveyFileStream, DiscardRemovesThePartialFileAndLeavesTheOldOne)
{
    ScratchFolder folder;
    const std::string path = folder.Write("survey.csv", "old\r\n");
    std::string error;
    auto file = SurveyFileStream::Create(path, error);
    ASSERT_TRUE(file) << error;
    SurveyBuilder survey;
    survey.StartSession(*file);
    file->Discard();
    EXPECT_FALSE(std::filesystem::exists(path + ".partial"));
    EXPECT_EQ(ReadText(path), "old\r\n");
}

TEST(SurveyFileStream, ADeviceIsWrittenInPlace)
{
    std::string error;
    const auto file = SurveyFileStream::Create("/dev/null", error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(file->WritingPath(), "/dev/null");
    SurveyBuilder survey;
    survey.StartSession(*file);
    survey.Identify(*file);
    survey.Measure(*file, 2);
    EXPECT_TRUE(file->Commit()) << file->Error();
    EXPECT_TRUE(std::filesystem::exists("/dev/null"));
}

// Under a file-size limit (in a child process, so that the limit binds nothing else) the
// write that crosses it fails with the system's reason and the file ends after the last
// whole line, a survey that reads back.
TEST(SurveyFileStream, AFailedWriteEndsTheFileAfterItsLastWholeLine)
{
    ScratchFolder folder;
    const std::string path = folder / "limited.csv";
    constexpr rlim_t kLimit = 1000;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{kLimit, kLimit};
        std::string error;
        auto file = ::setrlimit(RLIMIT_FSIZE, &limit) == 0 ? SurveyFileStream::Create(path, error)
                                                           : nullptr;
        if (!file)
            ::_exit(10);
        SurveyBuilder survey;
        file->WriteParameters(survey.store.GetParams());
        file->WriteColumnHeader(survey.store.GetParams());
        int written = 0;
        for (int i = 0; i < 100 && file->WriteSample(cRssi(0, 1700000000 + i, 1, Values(-80))); ++i)
            ++written;
        const bool ok = file->Failed() && file->Error() == std::strerror(EFBIG) && written > 0
            && !file->WriteSample(cRssi(0, 1700000000, 1, Values(-80))) && !file->Commit();
        ::_exit(ok ? 0 : 11);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    ASSERT_EQ(WEXITSTATUS(status), 0);

    const std::string text = ReadText(path + ".partial");
    EXPECT_LE(text.size(), kLimit);
    EXPECT_GT(text.size(), kLimit - 80);
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    EXPECT_FALSE(std::filesystem::exists(path));
    SurveyStore store;
    std::string error;
    std::unique_ptr<std::FILE, int (*)(std::FILE *)> in(
        std::fopen((path + ".partial").c_str(), "rb"), &std::fclose);
    ASSERT_TRUE(in);
    EXPECT_TRUE(ParseCsv(in.get(), store, error)) << error;
}

}  // namespace
