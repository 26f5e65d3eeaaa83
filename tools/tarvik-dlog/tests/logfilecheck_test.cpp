// SPDX-License-Identifier: MIT
#include "logfilecheck.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace tarvikdlog;

namespace {

struct LogFileCheck : ::testing::Test {
    std::filesystem::path dir;
    void SetUp() override {
        std::string templ = (std::filesystem::temp_directory_path() / "logfilecheckXXXXXX").string();
        ASSERT_NE(mkdtemp(templ.data()), nullptr);
        dir = templ;
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
};

TEST(LogFileName, IsThePatternInUtc) {
    // 2024-03-05 10:20:30 UTC
    EXPECT_EQ(logFileName("kvt_%Y%m%d_%H%M%S.dlg", 1709634030), "kvt_20240305_102030.dlg");
    EXPECT_EQ(logFileName("/logs/%H.dlg", 1709634030), "/logs/10.dlg");
    EXPECT_EQ(logFileName("", 1709634030), "");
    EXPECT_EQ(logFileName(std::string(128, 'x'), 0), "");  // longer than the library keeps
}

TEST_F(LogFileCheck, NamesWhatStandsInTheWay) {
    EXPECT_EQ(whyNotWritable((dir / "new.dlg").string()), "");
    std::ofstream((dir / "old.dlg").string()) << "x";
    EXPECT_EQ(whyNotWritable((dir / "old.dlg").string()), "");  // replaced by the capture
    std::filesystem::create_directory(dir / "sub");
    EXPECT_EQ(whyNotWritable((dir / "sub").string()), "it is a folder");

    // The folders named apart: GCC 12 at -O3 reports a false -Wrestrict for a literal put
    // in front of a temporary string (GCC bug 105329).
    const std::string missing = (dir / "no" / "such" / "x.dlg").string();
    const std::string missingFolder = (dir / "no" / "such").string();
    EXPECT_EQ(whyNotWritable(missing), "folder '" + missingFolder + "': No such file or directory");
    const std::string underFile = (dir / "old.dlg" / "x.dlg").string();
    const std::string file = (dir / "old.dlg").string();
    EXPECT_EQ(whyNotWritable(underFile), "'" + file + "' is not a folder");
}

}  // namespace
