// SPDX-License-Identifier: MIT
// File Open and Save As on the survey document: a written file reads back into the same
// survey, and a failed read is logged, shown and leaves an empty survey.
#include "sessiontestsupport.h"
#include "surveycsvtesting.h"

#include "core/tessarodoc.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

class CsvDocumentTest : public ::testing::Test, protected JournaledDocument {
protected:
    void SetUp() override
    {
        EnsureQtApplication();
        doc.SetMessageView(&view);
        journal.clear();
    }
    static std::string Contents(const std::string &path)
    {
        std::ostringstream text;
        text << std::ifstream(path, std::ios::binary).rdbuf();
        return text.str();
    }

    ScratchFolder folder;
};

} // namespace

TEST_F(CsvDocumentTest, WrittenFileReadsBackIntoTheSameSurvey)
{
    SurveyStore &written = doc.Store();
    written.ResetSurvey();
    written.AddParam("IpAddress", "127.0.0.1");
    written.AddParam("CpVersion", "CP 4,2 \"rc\"");  // a comma and quotes
    written.AddParam("DspVersion", "");
    // Version texts from the terminal may hold any byte, line breaks too.
    written.AddParam("Lf", "one\ntwo");
    written.AddParam("CrLf", "one\r\ntwo\r\n");
    written.AddParam("Cr", "one\rtwo");
    written.AddParam("Mixed", "a, \"b\"\nc");
    written.AddParam("Gap", "above\n\nbelow");
    for (int i = 0; i < 5; ++i)
        written.AddSample(1328034917 + 7 * i, uint8_t(254 + i), 1 + 50 * i,
                          RssiValues{-96.54, -101, -99.3, -104.2, -97.8, -100, -88.44 + i}, false);
    const std::string first = folder / "first.csv";
    ASSERT_TRUE(doc.ExportCsv(first));
    EXPECT_NE(Contents(first).find("\r\nCpVersion,\"CP 4,2 \"\"rc\"\"\"\r\nDspVersion,\"\"\r\n"), std::string::npos);
    // Line ends are CR LF; the bytes of a value stay as they are, inside the quotes.
    EXPECT_NE(Contents(first).find("\r\nLf,\"one\ntwo\"\r\nCrLf,\"one\r\ntwo\r\n\"\r\nCr,\"one\rtwo\"\r\n"
                                   "Mixed,\"a, \"\"b\"\"\nc\"\r\nGap,\"above\n\nbelow\"\r\n\r\nTime,"),
              std::string::npos);

    CTessaroDoc reader{settings, link, prompts};
    ASSERT_TRUE(reader.OpenCsvFile(first));
    const SurveyStore &read = reader.Store();
    EXPECT_TRUE(read.IsFromFile());
    EXPECT_EQ(WrittenSampleLines(read), WrittenSampleLines(written));
    EXPECT_EQ(read.GetCurrentScan(), 2);
    EXPECT_EQ(read.GetCurrentChannel(), 201);

    const auto &params = read.GetParams();
    ASSERT_EQ(params.size(), 3 + written.GetParams().size() + 1);
    EXPECT_EQ(params[0].key, "TessaroVersion");
    for (std::size_t i = 0; i < written.GetParams().size(); ++i) {
        EXPECT_EQ(params[3 + i].key, written.GetParams()[i].key);
        EXPECT_EQ(params[3 + i].value, written.GetParams()[i].value);
    }
    EXPECT_EQ(params.back().key, "ReadFromFile");
    EXPECT_EQ(params.back().value, first);

    // A second generation carries both sets of defaults and reads back as the first did.
    const std::string second = folder / "second.csv";
    ASSERT_TRUE(reader.ExportCsv(second));
    ASSERT_TRUE(doc.OpenCsvFile(second));
    EXPECT_EQ(WrittenSampleLines(doc.Store()), WrittenSampleLines(read));
    EXPECT_EQ(doc.Store().GetParams().size(), 3 + params.size() + 1);
}

TEST_F(CsvDocumentTest, ReadUpdatesTheViewsOnceWithTheFileInTheStore)
{
    const std::string path = folder.Write("good.csv", kWrittenSurvey);
    std::vector<std::size_t> samplesSeen;  // by each view update
    doc.Store().SetUpdateViewsHandler([&] { samplesSeen.push_back(doc.Store().GetSamples().size()); });
    ASSERT_TRUE(doc.ImportCsv(path));
    // The reset before the first line, then once after the last.
    EXPECT_EQ(samplesSeen, (std::vector<std::size_t>{0, 2}));
}

TEST_F(CsvDocumentTest, FailedReadIsLoggedShownAndLeavesAnEmptySurvey)
{
    const std::string path = folder.Write("bad.csv", "Time,Scan,Chan,Squint,Ant1,Ant2,Ant3,Ant4,Ant5,Ant6,Ant7\r\n"
                                             "12:00:00,1,5,0,1,2,3,4,5,6,7\r\n"
                                             "12:00:01,1,0,0,1,2,3,4,5,6,7\r\n");
    EXPECT_FALSE(doc.OpenCsvFile(path));
    const Journal expected = {
        "wait on",
        "Information: Importing CSV file '" + path + "'",
        "Error: Invalid channel (0) at line 3",
        "box? Invalid channel (0) at line 3 [Disconnected]",
        "wait off",
    };
    EXPECT_EQ(journal, expected);
    EXPECT_FALSE(doc.Store().HasData());
    EXPECT_FALSE(doc.Store().IsFromFile());
    ASSERT_EQ(doc.Store().GetParams().size(), 4u);
    EXPECT_EQ(doc.Store().GetParams()[3].key, "ReadFromFile");
}

TEST_F(CsvDocumentTest, UnopenableFileKeepsTheSurveyInMemory)
{
    doc.Store().ResetSurvey();
    doc.Store().AddSample(0, 0, 17, RssiValues{}, false);
    const std::string path = folder / "missing.csv";
    EXPECT_FALSE(doc.OpenCsvFile(path));
    EXPECT_EQ(journal.back(), "wait off");
    EXPECT_EQ(journal[journal.size() - 2],
              "box? Error opening file '" + path + "' : No such file or directory [Disconnected]");
    ASSERT_EQ(doc.Store().GetSamples().size(), 1u);
    EXPECT_EQ(doc.Store().GetSamples()[0].channel, 17);
    EXPECT_EQ(doc.Store().GetParams().back().value, path);
}
