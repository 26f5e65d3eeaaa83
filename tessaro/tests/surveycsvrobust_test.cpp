// SPDX-License-Identifier: MIT
// Damaged and binary input: the reader never crashes, never reads past its buffers, and
// either reads a survey or fails with a line number and an empty store.
#include "core/linereader.h"
#include "surveycsvtesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

std::vector<std::string> ReadAllLines(const std::string &text, std::size_t maxLength)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE *)> file(std::tmpfile(), &std::fclose);
    std::fwrite(text.data(), 1, text.size(), file.get());
    std::rewind(file.get());
    LineReader reader(file.get(), maxLength);
    std::vector<std::string> lines;
    std::string_view line;
    for (int guard = 0; guard < 1'000'000 && reader.Next(line) == LineReader::Status::Line; ++guard)
        lines.emplace_back(line);
    return lines;
}

// One random change of the kind a damaged file shows.
void Mutate(std::string &text, std::mt19937 &random)
{
    static const std::string kSpecial = std::string("\0\n\r,\":- 9\xff", 11);
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n)(random); };
    const std::size_t at = pick(text.size());
    switch (pick(4)) {
    case 0:  // flip a byte
        if (at < text.size())
            text[at] = char(random());
        break;
    case 1:  // insert a character that matters to the reader
        text.insert(at, 1, kSpecial[pick(kSpecial.size() - 1)]);
        break;
    case 2:  // cut a piece out
        text.erase(at, pick(40));
        break;
    case 3:  // repeat a piece
        text.insert(at, text.substr(pick(text.size()), pick(60)));
        break;
    default:  // binary garbage
        for (std::size_t n = pick(30); n > 0; --n)
            text.insert(text.begin() + std::ptrdiff_t(std::min(at, text.size())), char(random()));
        break;
    }
}

// A failure names the line at which the read stopped.
bool EndsWithLineNumber(const std::string &error)
{
    const std::size_t at = error.rfind(" line ");
    return at != std::string::npos && at + 6 < error.size() &&
           std::all_of(error.begin() + std::ptrdiff_t(at + 6), error.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

TEST(LineReader, SplitsAtLfAcrossChunkBoundaries)
{
    // Lines that straddle the reader's 64 KiB chunks, a CR LF pair split between two
    // chunks, an empty last line and no line end at the end.
    const std::string a(65535, 'a'), b(70000, 'b');
    const std::string text = a + "\r\n" + b + "\n\nlast";
    const std::vector<std::string> lines = ReadAllLines(text, 100000);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], a + "\r");
    EXPECT_EQ(lines[1], b);
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "last");
    EXPECT_TRUE(ReadAllLines("", 10).empty());
    EXPECT_EQ(ReadAllLines("x\n", 10), std::vector<std::string>{"x"});
}

TEST(LineReader, RefusesOverlongLinesWithoutHoldingThem)
{
    const std::string text = "short\n" + std::string(300000, 'z');
    std::unique_ptr<std::FILE, int (*)(std::FILE *)> file(std::tmpfile(), &std::fclose);
    std::fwrite(text.data(), 1, text.size(), file.get());
    std::rewind(file.get());
    LineReader reader(file.get(), 1000);
    std::string_view line;
    EXPECT_EQ(reader.Next(line), LineReader::Status::Line);
    EXPECT_EQ(line, "short");
    EXPECT_EQ(reader.Next(line), LineReader::Status::TooLong);
}

TEST_F(CsvReaderTest, MutatedFilesNeverHalfFillTheStore)
{
    // A value over three lines, so that damage also lands inside and around its quotes.
    std::string original = "Note,\"one, \"\"two\"\"\r\n\r\nthree\"\r\n" + kWrittenSurvey;
    for (int i = 0; i < 20; ++i)
        original += "18:37:" + std::to_string(10 + i) + "," + std::to_string(i) + ",3,0,-1,-2,-3,-4,-5,-6,-7\r\n";
    ASSERT_TRUE(Read(original)) << error;

    std::mt19937 random(20120131);
    int accepted = 0, refused = 0;
    for (int round = 0; round < 1500; ++round) {
        std::string text = original;
        for (std::size_t n = 1 + random() % 8; n > 0; --n)
            Mutate(text, random);
        if (Read(text)) {
            ++accepted;
            ASSERT_TRUE(store.HasData());
            for (const cRssi &sample : store.GetSamples())
                ASSERT_TRUE(sample.channel >= 1 && sample.channel <= 251);
            EXPECT_EQ(store.GetCurrentChannel(), store.GetSamples().back().channel);
        } else {
            ++refused;
            ASSERT_TRUE(EndsWithLineNumber(error)) << error;
            ASSERT_FALSE(store.HasData());
            ASSERT_EQ(store.GetParams().size(), 3u);
        }
    }
    // The loop must have met both outcomes to mean anything.
    EXPECT_GT(accepted, 100);
    EXPECT_GT(refused, 100);
}
