// SPDX-License-Identifier: MIT
// Save As on the survey document: the exact bytes of the file, and the open and write
// failures reported in the log and a warning box.
#include "localzone.h"
#include "sessiontestsupport.h"

#include "core/filereplace.h"
#include "core/tessarodoc.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace {

// Gives each test a fresh folder and a survey of two samples one second apart. Both samples matter
// to the tests: the first sets the default file name, and the values of the second probe the
// rounding.
class CsvExportTest : public ::testing::Test, protected JournaledDocument {
protected:
    void SetUp() override
    {
        doc.SetMessageView(&view);
        doc.Store().ResetSurvey();
        doc.Store().AddParam("IpAddress", "127.0.0.1");
        // 2012-01-31 18:35:17 UTC
        doc.Store().AddSample(1328034917, 3, 120,
                              RssiValues{-96.54, -101, -99.3, -104.2, -97.8, -100, -88.44}, false);
        // Values at the edges of one-decimal rounding: 0.05 is written as 0.1, -0.04 keeps its
        // sign as -0.0, and the exact half 12.25 goes to the even 12.2.
        doc.Store().AddSample(1328034918, 4, 1, RssiValues{0, 0.05, -0.04, 12.25, -240, 1, 2}, false);
        // Cleared last, so that a test compares only what its own export logs.
        journal.clear();
    }

    QTemporaryDir dir;
};

// Read in binary so that CR LF arrives unchanged. A file that cannot be opened gives an empty
// string, not an error.
std::string Contents(const std::string &path)
{
    std::ostringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

TEST_F(CsvExportTest, WritesParametersEmptyLineHeaderAndSamplesWithCrLf)
{
    // The times of day are written in local time; a fixed zone makes 1328034917 come out as
    // 18:35:17 on every machine.
    LocalZone zone("UTC0");
    const std::string path = dir.filePath("survey.csv").toStdString();
    std::ofstream(path) << "old contents that are longer than nothing at all";
    ASSERT_TRUE(doc.ExportCsv(path));
    const auto &params = doc.Store().GetParams();
    ASSERT_EQ(params.size(), 4u);
    // The start time and the zone differ between runs, so their text is taken from the store;
    // everything else is spelled out.
    const std::string expected =
        "TessaroVersion,1426 [DEBUG]\r\n"
        "TestStartTime," + params[1].value + "\r\n"
        "Timezone," + params[2].value + "\r\n"
        "IpAddress,127.0.0.1\r\n"
        "\r\n"
        "Time,Scan,Chan,Squint,Ant1,Ant2,Ant3,Ant4,Ant5,Ant6,Ant7\r\n"
        "18:35:17,3,120,0,-96.5,-101.0,-99.3,-104.2,-97.8,-100.0,-88.4\r\n"
        "18:35:18,4,1,0,0.0,0.1,-0.0,12.2,-240.0,1.0,2.0\r\n";
    EXPECT_EQ(Contents(path), expected);
    EXPECT_EQ(journal, (Journal{"wait on", "Information: Exporting to CSV file '" + path + "'",
                                "wait off"}));
}

TEST_F(CsvExportTest, DefaultNameCarriesTheImeiAndTheOldestSampleTime)
{
    // In POSIX notation CET-1 lies one hour east of UTC, so the first sample's 18:35:17 becomes
    // 193517 in the name.
    LocalZone zone("CET-1");
    EXPECT_EQ(doc.DefaultSurveyFileName(), "Survey_Unknown IMEI_20120131T193517.csv");
    doc.Store().SetImei("350000000000001");
    EXPECT_EQ(doc.DefaultSurveyFileName(), "Survey_350000000000001_20120131T193517.csv");
}

TEST_F(CsvExportTest, FailuresAreLoggedShownAndKeepTheSurvey)
{
    const std::string missing = dir.filePath("no/such/folder.csv").toStdString();
    struct stat full;
    // Opening /dev/full succeeds but writing to it fails for lack of space, which reaches the
    // write error without filling a disk. Where the device does not exist, that case is skipped.
    const bool haveFullDevice = ::stat("/dev/full", &full) == 0;
    const struct {
        std::string path;
        std::string error;
    } cases[] = {
        {missing, "Error opening file '" + missing + "' : No such file or directory"},
        {"/dev/full", "Error writing file '/dev/full' : No space left on device"},
    };
    for (const auto &c : cases) {
        if (c.path == "/dev/full" && !haveFullDevice)
            continue;
        journal.clear();
        EXPECT_FALSE(doc.ExportCsv(c.path));
        // The order counts: the error is logged before its box is shown, and the wait state ends
        // last, on failure too.
        EXPECT_EQ(journal, (Journal{"wait on", "Information: Exporting to CSV file '" + c.path + "'",
                                    "Error: " + c.error, "box? " + c.error + " [Disconnected]",
                                    "wait off"}));
        EXPECT_EQ(doc.Store().GetSamples().size(), 2u);
    }
}

// An existing survey is replaced only by a complete one: the new text goes into a file
// beside it that is renamed over it, and nothing else is left in the folder.
TEST_F(CsvExportTest, ReplacesAnExistingFileWholeAndLeavesNoTemporaryFile)
{
    const std::string path = dir.filePath("survey.csv").toStdString();
    std::ofstream(path) << "an older survey";
    ASSERT_TRUE(doc.ExportCsv(path));
    EXPECT_EQ(Contents(path).rfind("TessaroVersion,", 0), 0u) << Contents(path);
    // Hidden files are listed as well, so a leftover temporary file with a leading dot would be
    // noticed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"survey.csv"});

    // A folder in the file's place is refused before anything is written.
    const std::string folder = dir.filePath("folder.csv").toStdString();
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.csv"));
    EXPECT_FALSE(doc.ExportCsv(folder));
    EXPECT_EQ(journal.back(), "wait off");
    // The journal still holds the successful export, so it is read from its end: "wait off" is
    // last, the box before it, and the error third from the end.
    EXPECT_EQ(journal[journal.size() - 3], "Error: Error opening file '" + folder + "' : Is a directory");
    EXPECT_EQ(WhyFileCannotBeReplaced(path), "");
    EXPECT_EQ(WhyFileCannotBeReplaced(dir.filePath("none/x.csv").toStdString()), "No such file or directory");
    // QDir::Files leaves out directories, which is why folder.csv is not expected here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"survey.csv"});
}

}  // namespace
