// SPDX-License-Identifier: MIT
#include "dlogclock.h"
#include "dlogfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

using namespace tarvik::dlog;
namespace fs = std::filesystem;

namespace {

// Tests how log files are named, rotated, stopped and reported as failed, with a clock that stands
// still until a test moves it. A test sets fakeNow, starts the log with a name pattern and a
// period in seconds, moves the clock and writes. The fixture's write() first asks for a due
// rotation, so files change when data arrives and not when time passes. Each test has its own
// directory and compares file names and contents there.
std::atomic<std::time_t> fakeNow{0};
std::time_t readFakeClock() { return fakeNow.load(); }

// 2026-03-01 00:00:00 UTC plus an offset.
constexpr std::time_t kDay = 1772323200;
constexpr std::time_t at(int h, int m, int s) { return kDay + h * 3600 + m * 60 + s; }

// A file that cannot be opened reads as empty, so a missing file shows up as a difference in
// content.
std::vector<uint8_t> readAll(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct FileLogFixture : ::testing::Test {
    fs::path dir;
    // Held by pointer so that TearDown can destroy the log, and with it any open file, before the
    // directory is removed.
    std::unique_ptr<DlogFileLog> log = std::make_unique<DlogFileLog>();

    void SetUp() override {
        // mkdtemp() replaces the six X characters in place, so it needs a writable string, and the
        // result is then the directory's name.
        std::string templ = (fs::temp_directory_path() / "dlogfileXXXXXX").string();
        ASSERT_NE(mkdtemp(templ.data()), nullptr);
        dir = templ;
        // The fake clock must be in place before a test starts the log, since the start time goes
        // into the first file name and sets the rotation grid.
        setClock(&readFakeClock);
    }
    void TearDown() override {
        log.reset();
        setClock(nullptr);
        fs::remove_all(dir);
    }
    std::string pattern() const { return (dir / "log_%H%M%S.bin").string(); }
    fs::path file(const char *name) const { return dir / name; }
    // Directory order is unspecified, so the names are sorted. With the time written as hours,
    // minutes, seconds this is also the order of time within a day.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto &entry : fs::directory_iterator(dir)) out.push_back(entry.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    void write(const std::string &text) {
        log->rotateIfDue();
        log->write(reinterpret_cast<const uint8_t *>(text.data()), text.size());
    }
};

// Builds the expected information record. The length goes into a single byte and includes the NUL,
// so the text may have at most 254 characters. For "kvt 1.2" it is 8, and 18 + 8 = 26 is filled up
// to 30 bytes.
std::vector<uint8_t> infoRecord(const std::string &text) {
    std::vector<uint8_t> message(kVarnelHeaderSize, 0);
    message[0] = kInfoInterface;
    message[1] = kInfoPrimitive;
    message[2] = static_cast<uint8_t>(text.size() + 1);
    message.insert(message.end(), text.begin(), text.end());
    message.push_back(0);
    std::vector<uint8_t> out(kMaxRecordSize);
    out.resize(buildVarnelRecord(0, message.data(), out.data()));
    return out;
}

TEST(DlogFileName, PatternIsAppliedInUtcAndBounded) {
    char name[DlogFileLog::kPatternSize];
    EXPECT_TRUE(formatLogFileName("kvt_%Y-%m-%d_%H.%M.%S.dlg", at(10, 20, 0), name));
    EXPECT_STREQ(name, "kvt_2026-03-01_10.20.00.dlg");
    EXPECT_FALSE(formatLogFileName("", at(1, 0, 0), name));
    EXPECT_FALSE(formatLogFileName(nullptr, at(1, 0, 0), name));
    const std::string tooLong(130, 'x');
    // A pattern that is too long is refused here, while start() cuts its pattern to 127
    // characters, as the last test shows.
    EXPECT_FALSE(formatLogFileName(tooLong.c_str(), at(1, 0, 0), name));
}

// Opened at 10:20:00, the next data at 12:30: files for 11:20:00 and 12:20:00 appear,
// the 11:20 one holding only the information record.
TEST_F(FileLogFixture, RotationCatchesUpOnTheGridOfTheFirstFile) {
    fakeNow = at(10, 20, 0);
    log->start(pattern().c_str(), 3600);
    // The first file is already open at this point, so the information appears just in the files
    // that follow it.
    log->storeInfo(reinterpret_cast<const uint8_t *>("kvt 1.2"), 7);
    write("first");
    fakeNow = at(12, 30, 0);
    write("later");
    EXPECT_EQ(names(), (std::vector<std::string>{"log_102000.bin", "log_112000.bin", "log_122000.bin"}));
    log->stopFile();

    const auto info = infoRecord("kvt 1.2");
    EXPECT_EQ(readAll(file("log_102000.bin")), (std::vector<uint8_t>{'f', 'i', 'r', 's', 't'}));
    EXPECT_EQ(readAll(file("log_112000.bin")), info);
    auto expected = info;
    expected.insert(expected.end(), {'l', 'a', 't', 'e', 'r'});
    EXPECT_EQ(readAll(file("log_122000.bin")), expected);
}

TEST_F(FileLogFixture, NoInformationRecordWhenNoneStored) {
    fakeNow = at(1, 0, 0);
    log->start(pattern().c_str(), 60);
    fakeNow = at(1, 1, 30);
    write("x");
    log->stopFile();
    // The file is named after the grid time 01:01:00, not after 01:01:30 when the data came.
    EXPECT_EQ(readAll(file("log_010100.bin")), (std::vector<uint8_t>{'x'}));
}

TEST_F(FileLogFixture, StopPausesWritingOnlyUntilTheNextRotation) {
    fakeNow = at(2, 0, 0);
    log->start(pattern().c_str(), 10);
    write("a");
    log->stopFile();
    EXPECT_FALSE(log->hasFile());
    // The clock has not moved, so no rotation is due, and with no open file these bytes are
    // dropped.
    write("lost");
    // Exactly one period after the start: a rotation is due as soon as the period is reached, and
    // it opens a file again after the stop.
    fakeNow = at(2, 0, 10);
    write("b");
    EXPECT_TRUE(log->hasFile());
    log->stopFile();
    EXPECT_EQ(readAll(file("log_020000.bin")), (std::vector<uint8_t>{'a'}));
    EXPECT_EQ(readAll(file("log_020010.bin")), (std::vector<uint8_t>{'b'}));
}

TEST_F(FileLogFixture, NextFileStartsANewGridNowWithTheInformationRecord) {
    fakeNow = at(3, 0, 0);
    log->start(pattern().c_str(), 60);
    log->storeInfo(reinterpret_cast<const uint8_t *>("i"), 1);
    fakeNow = at(3, 0, 25);
    ASSERT_TRUE(log->createNextFile());
    fakeNow = at(3, 1, 10);  // 70 s after 03:00:00 but only 45 s into the new grid
    write("y");
    EXPECT_EQ(names(), (std::vector<std::string>{"log_030000.bin", "log_030025.bin"}));
    // 60 s after 03:00:25, so the new grid is due now.
    fakeNow = at(3, 1, 25);
    write("z");
    log->stopFile();
    auto expected = infoRecord("i");
    expected.push_back('y');
    EXPECT_EQ(readAll(file("log_030025.bin")), expected);
    EXPECT_EQ(names().back(), "log_030125.bin");
}

TEST_F(FileLogFixture, WithoutPatternThereIsNoFileAndNoNextFile) {
    log->start("", 60);
    EXPECT_FALSE(log->hasFile());
    EXPECT_FALSE(log->createNextFile());
    write("ignored");
    EXPECT_TRUE(names().empty());
}

TEST_F(FileLogFixture, UncreatableFileDropsTheDataAndIsKeptAsTheFailure) {
    fakeNow = at(4, 0, 0);
    EXPECT_EQ(log->firstFailure().error, 0);
    const std::string missingDir = (dir / "missing" / "log_%S.bin").string();
    // The directory does not exist and the log does not create it. start() gives no error to the
    // caller; the failure is found in firstFailure().
    log->start(missingDir.c_str(), 0);
    EXPECT_FALSE(log->hasFile());
    write("dropped");
    EXPECT_TRUE(names().empty());
    EXPECT_EQ(log->firstFailure().error, ENOENT);
    // The name kept is the finished one, with %S already replaced by 00, not the pattern.
    EXPECT_EQ(std::string(log->firstFailure().name), (dir / "missing" / "log_00.bin").string());
}

// A device that is always full fails every write with ENOSPC: the file is closed, the
// first failure is kept until the log is reset, and the next file is tried again.
TEST_F(FileLogFixture, AFailedWriteClosesTheFileAndKeepsTheFirstFailure) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    fakeNow = at(9, 0, 0);
    log->start("/dev/full", 0);
    ASSERT_TRUE(log->hasFile());
    write("lost");
    // The error shows right after this small write, so the data was not left waiting in a buffer
    // until the file is closed.
    EXPECT_FALSE(log->hasFile());
    EXPECT_EQ(log->firstFailure().error, ENOSPC);
    EXPECT_STREQ(log->firstFailure().name, "/dev/full");

    ASSERT_TRUE(log->createNextFile());
    EXPECT_TRUE(log->hasFile());
    log->stopFile();
    // Starting again with a good pattern logs normally but does not clear the old failure; reset()
    // does.
    log->start(pattern().c_str(), 0);
    write("kept");
    EXPECT_STREQ(log->firstFailure().name, "/dev/full") << "the first failure stays";
    log->reset();
    EXPECT_EQ(log->firstFailure().error, 0);
    EXPECT_EQ(readAll(file("log_090000.bin")), (std::vector<uint8_t>{'k', 'e', 'p', 't'}));
}

// A negative period or a clock jump of years must neither hang nor flood the disk.
TEST_F(FileLogFixture, RotationIsBoundedForOddPeriodsAndClockJumps) {
    fakeNow = at(5, 0, 0);
    log->start(pattern().c_str(), -5);
    fakeNow = at(6, 0, 0);
    write("n");
    // An hour after the start there is still one file: a negative period causes no rotation.
    EXPECT_EQ(names().size(), 1u);

    log->reset();
    // The directory is emptied after the reset so that the count below starts from zero.
    fs::remove_all(dir);
    fs::create_directory(dir);
    // The name includes the date, so that files from different days stay distinct and still sort
    // by time.
    const std::string daily = (dir / "d_%Y%m%d_%H%M%S").string();
    fakeNow = at(0, 0, 0);
    log->start(daily.c_str(), 1);
    fakeNow = at(0, 0, 0) + 3 * 365 * 86400;  // three years of one-second periods
    write("j");
    // Over 94 million periods have passed, but at most kMaxCatchUpFiles are made up for, in
    // addition to the first file.
    EXPECT_EQ(names().size(), 1u + DlogFileLog::kMaxCatchUpFiles);
    char last[DlogFileLog::kPatternSize];
    ASSERT_TRUE(formatLogFileName("d_%Y%m%d_%H%M%S", fakeNow.load(), last));
    EXPECT_EQ(names().back(), std::string(last));  // still on the grid, ending now
}

TEST_F(FileLogFixture, InformationTextIsTruncatedToTheRecordLimit) {
    std::vector<uint8_t> text(70000, 'q');
    log->storeInfo(text.data(), text.size());
    fakeNow = at(7, 0, 0);
    log->start(pattern().c_str(), 60);
    // The clock stands still, so the next file has the first one's name and replaces it. It then
    // holds just the information record.
    ASSERT_TRUE(log->createNextFile());
    log->stopFile();
    const auto bytes = readAll(file("log_070000.bin"));
    ASSERT_EQ(bytes.size(), kMaxRecordSize);  // 18 + 51200 rounded up to 6
    // The limit of 51200 includes the NUL, so 51199 characters of the text are kept.
    EXPECT_EQ(varnelDataLength(bytes.data() + kHeaderOffset), kMaxDataLength);
    EXPECT_EQ(bytes[kRecordOverhead + kMaxDataLength - 1], 0);  // the NUL
}

}  // namespace

namespace {

TEST_F(FileLogFixture, LongPatternIsCutTo127Characters) {
    const std::string prefix = (dir / "").string();
    // Keeps the subtraction from 127 below from wrapping round and leaves room for some of the
    // filler.
    ASSERT_LT(prefix.size(), 100u);
    const std::string pattern = prefix + std::string(127 - prefix.size(), 'p') + "_tail_%S";
    fakeNow = at(8, 0, 0);
    log->start(pattern.c_str(), 0);
    // The tail and its %S lie beyond character 127 and are gone. The file exists although nothing
    // was written, because start() creates it at once.
    EXPECT_EQ(names(), (std::vector<std::string>{std::string(127 - prefix.size(), 'p')}));
}

}  // namespace
