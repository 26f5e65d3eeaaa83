// SPDX-License-Identifier: MIT
// Replacing a file's content whole: through symbolic links to the file they name, in
// place for a pipe or a device, never leaving a temporary file, and the check beforehand.
#include "core/filereplace.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path &path)
{
    std::ostringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

// Every name in the folder, sorted.
std::vector<std::string> Names(const fs::path &folder)
{
    std::vector<std::string> names;
    for (const fs::directory_entry &entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class FileReplaceTest : public ::testing::Test {
protected:
    FileReplaceTest()
    {
        fs::create_directories(folder);
        fs::create_directories(other);
    }
    ~FileReplaceTest() override { fs::remove_all(root); }

    const fs::path root = fs::temp_directory_path()
        / ("filereplace_" + std::to_string(::getpid()) + "_"
           + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    const fs::path folder = root / "surveys";
    const fs::path other = root / "elsewhere";
};

}  // namespace

// The link stays a link; the file it names gets the new text, its temporary file made and
// renamed in the target's folder.
TEST_F(FileReplaceTest, WritesThroughASymbolicLinkAndKeepsIt)
{
    const struct {
        const char *name;
        fs::path target;  // as the link names it
        bool exists;
    } cases[] = {
        {"relative link", "real.csv", true},
        {"link into another folder", "../elsewhere/real.csv", true},
        {"absolute link", other / "real.csv", true},
        {"dangling link", "missing.csv", false},
        {"dangling link into another folder", "../elsewhere/missing.csv", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder);
        fs::remove_all(other);
        fs::create_directories(folder);
        fs::create_directories(other);
        const fs::path link = folder / "survey.csv";
        fs::create_symlink(c.target, link);
        const fs::path resolved = c.target.is_absolute() ? c.target : folder / c.target;
        if (c.exists)
            std::ofstream(resolved) << "an older survey";

        EXPECT_EQ(WhyFileCannotBeReplaced(link.string()), "");
        ASSERT_EQ(ReplaceFileContent(link.string(), "new survey\r\n"), "");
        ASSERT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(fs::read_symlink(link), c.target);
        EXPECT_EQ(Contents(resolved), "new survey\r\n");
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(resolved)));
        // Nothing else is left behind in either folder.
        std::vector<std::string> expected = {"survey.csv"};
        if (resolved.parent_path().lexically_normal() == folder.lexically_normal())
            expected.push_back(resolved.filename().string());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(Names(folder), expected);
        if (resolved.parent_path().lexically_normal() != folder.lexically_normal()) {
            EXPECT_EQ(Names(other), std::vector<std::string>{resolved.filename().string()});
        }
    }
}

TEST_F(FileReplaceTest, FollowsAChainOfLinks)
{
    std::ofstream(other / "real.csv") << "old";
    fs::create_symlink(other / "real.csv", other / "middle.csv");
    fs::create_symlink("../elsewhere/middle.csv", folder / "survey.csv");
    std::string why = "unset";
    EXPECT_EQ(fs::path(FileBehindLinks((folder / "survey.csv").string(), why)), other / "real.csv");
    EXPECT_EQ(why, "");
    EXPECT_EQ(FileBehindLinks((folder / "plain.csv").string(), why),
              (folder / "plain.csv").string());
    ASSERT_EQ(ReplaceFileContent((folder / "survey.csv").string(), "new"), "");
    EXPECT_EQ(Contents(other / "real.csv"), "new");
    EXPECT_TRUE(fs::is_symlink(other / "middle.csv"));
    EXPECT_TRUE(fs::is_symlink(folder / "survey.csv"));
}

// A link that names itself, or a link into a folder that does not exist, is refused
// before anything is written, and the link stays as it was.
TEST_F(FileReplaceTest, RefusesALinkLoopAndALinkIntoAMissingFolder)
{
    const fs::path loop = folder / "loop.csv";
    fs::create_symlink("loop.csv", loop);
    EXPECT_EQ(WhyFileCannotBeReplaced(loop.string()), "Too many levels of symbolic links");
    EXPECT_EQ(ReplaceFileContent(loop.string(), "new"), "Too many levels of symbolic links");
    std::string why;
    EXPECT_EQ(FileBehindLinks(loop.string(), why), "");
    EXPECT_EQ(why, "Too many levels of symbolic links");
    EXPECT_EQ(fs::read_symlink(loop), "loop.csv");

    const fs::path astray = folder / "astray.csv";
    fs::create_symlink("no/such/folder.csv", astray);
    EXPECT_EQ(WhyFileCannotBeReplaced(astray.string()), "No such file or directory");
    EXPECT_EQ(ReplaceFileContent(astray.string(), "new"), "No such file or directory");
    EXPECT_EQ(fs::read_symlink(astray), "no/such/folder.csv");
    EXPECT_EQ(Names(folder), (std::vector<std::string>{"astray.csv", "loop.csv"}));
}

TEST_F(FileReplaceTest, ReplacesAFileWholeKeepingItsPermissions)
{
    const fs::path path = folder / "survey.csv";
    std::ofstream(path) << "an older survey that is longer than the new one";
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_EQ(ReplaceFileContent(path.string(), "new"), "");
    EXPECT_EQ(Contents(path), "new");
    EXPECT_EQ(fs::status(path).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Names(folder), std::vector<std::string>{"survey.csv"});

    // A new file in a folder that exists; a folder in the file's place is refused.
    EXPECT_EQ(ReplaceFileContent((folder / "new.csv").string(), "text"), "");
    EXPECT_EQ(Contents(folder / "new.csv"), "text");
    EXPECT_EQ(WhyFileCannotBeReplaced(folder.string()), "Is a directory");
    EXPECT_EQ(WhyFileCannotBeReplaced(""), "No such file or directory");
}

// A write that fails part way (a file-size limit here, a full disk alike) is reported
// with the system's reason, and the old file stays whole.
TEST_F(FileReplaceTest, AFailedWriteKeepsTheOldFileAndLeavesNoTemporaryFile)
{
    const fs::path path = folder / "survey.csv";
    std::ofstream(path) << "an older survey";
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit small = before;
    small.rlim_cur = 4096;
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::string why = ReplaceFileContent(path.string(), std::string(100000, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(why, "File too large");
    EXPECT_EQ(Contents(path), "an older survey");
    EXPECT_EQ(Names(folder), std::vector<std::string>{"survey.csv"});
}

// QSaveFile takes the name as text: a name that is no valid UTF-8 would reach another
// file, so it is refused before anything is written.
TEST_F(FileReplaceTest, RefusesANameThatIsNoUtf8)
{
    const std::string name = (folder / "survey\xff.csv").string();
    const std::string why = "Invalid or incomplete multibyte or wide character";
    EXPECT_EQ(WhyFileCannotBeReplaced(name), why);
    EXPECT_EQ(ReplaceFileContent(name, "new"), why);
    EXPECT_TRUE(Names(folder).empty());
}

// A pipe or a device is written where it is: it is not a file to be replaced.
TEST_F(FileReplaceTest, WritesAPipeAndADeviceInPlace)
{
    const fs::path fifo = folder / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(WhyFileCannotBeReplaced(fifo.string()), "");
    ASSERT_EQ(ReplaceFileContent(fifo.string(), "through the pipe"), "");
    char buffer[64] = {};
    EXPECT_EQ(::read(reader, buffer, sizeof buffer), ssize_t(16));
    EXPECT_EQ(std::string(buffer), "through the pipe");
    ::close(reader);
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_EQ(Names(folder), std::vector<std::string>{"pipe"});

    EXPECT_EQ(WhyFileCannotBeReplaced("/dev/null"), "");
    EXPECT_EQ(ReplaceFileContent("/dev/null", "nothing"), "");
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    if (fs::exists("/dev/full")) {
        EXPECT_EQ(ReplaceFileContent("/dev/full", "too much"), "No space left on device");
    }
}
