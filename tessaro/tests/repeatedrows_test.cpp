// SPDX-License-Identifier: MIT
// Repeated log rows folded into counts: a terminal flooding the program with one message
// costs the log a few rows a second, and no folded row goes unreported.
#include "sessionfixture.h"

#include "core/repeatedrows.h"

namespace {

using namespace std::chrono_literals;

// Every row of a flood counted once, whether shown as itself or in a count.
int RowsAccountedFor(const Journal &rows, const std::string &row)
{
    int count = 0;
    for (const std::string &line : rows) {
        if (line == row)
            ++count;
        else if (line.rfind(row + " (repeated ", 0) == 0)
            count += std::stoi(line.substr(row.size() + 11));
    }
    return count;
}

class FolderTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureQtApplication(); }

    RepeatedRowFolder::Clock::time_point clock{};
    Journal shown;
    RepeatedRowFolder folder{[this](MessageType type, const std::string &text) {
                                 shown.push_back(std::string(MessageTypeText(type)) + ": " + text);
                             },
                             [this] { return clock; }};
};

TEST_F(FolderTest, RunsAreShownTwiceThenCountedUntilAnotherRowComes)
{
    const struct {
        const char *name;
        int repeats;  // rows of the run
        Journal rows;
    } cases[] = {
        {"one", 1, {"Error: E"}},
        {"two", 2, {"Error: E", "Error: E"}},
        {"three: the folded one shows as itself", 3, {"Error: E", "Error: E", "Error: E"}},
        {"four", 4, {"Error: E", "Error: E", "Error: E (repeated 2 times)"}},
        {"a thousand and two", 1002, {"Error: E", "Error: E", "Error: E (repeated 1000 times)"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        shown.clear();
        for (int i = 0; i < c.repeats; ++i)
            folder.Add(MessageType::Error, "E");
        folder.Add(MessageType::Information, "next");
        Journal expected = c.rows;
        expected.push_back("Information: next");
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(folder.Folded(), 0);
    }
}

TEST_F(FolderTest, OnlyRowsOfTheSameTypeAndTextFold)
{
    for (const auto &[type, text] : {std::pair{MessageType::Error, "A"},
                                     {MessageType::Warning, "A"},
                                     {MessageType::Warning, "B"},
                                     {MessageType::Warning, "A"}})
        for (int i = 0; i < 3; ++i)
            folder.Add(type, text);
    folder.Flush();
    EXPECT_EQ(shown.size(), 12u) << "every run of three is shown whole";
}

TEST_F(FolderTest, AFloodShowsItsCountOnceASecond)
{
    // 10 000 rows a second for five seconds.
    for (int i = 0; i < 50000; ++i) {
        folder.Add(MessageType::Error, "Unknown TPI message:  42");
        clock += 100us;
    }
    folder.Flush();
    ASSERT_LE(shown.size(), 2u + 5u + 1u);
    ASSERT_GE(shown.size(), 2u + 4u);
    EXPECT_EQ(RowsAccountedFor(shown, "Error: Unknown TPI message:  42"), 50000);
}

TEST_F(FolderTest, AQuietRunShowsItsCountWithinASecond)
{
    for (int i = 0; i < 5; ++i)
        folder.Add(MessageType::Warning, "Unexpected TPI RSSI7 message");
    EXPECT_EQ(shown.size(), 2u);
    ASSERT_TRUE(RunEventsUntil([&] { return shown.size() == 3; }, 3000));
    EXPECT_EQ(shown.back(), "Warning: Unexpected TPI RSSI7 message (repeated 3 times)");
    EXPECT_EQ(folder.Folded(), 0);
}

// The document's log path folds: a flood of unknown messages costs a few rows, in every
// front end's view, and its count comes before the next row.
TEST_F(SessionTest, AFloodOfUnknownMessagesCostsAFewRows)
{
    ConnectAndIdentify();
    const Bytes unknown{0x42, 0x00, 0x01};
    for (int i = 0; i < 20000; ++i)
        Deliver(unknown);
    const std::string row = "Error: Unknown TPI message:  42 00 01";
    const size_t before = journal.size();
    Deliver(Rssi7Reply(0x2400));
    EXPECT_LE(before, 8u);
    EXPECT_EQ(RowsAccountedFor(journal, row), 20000);
    EXPECT_EQ(journal[before].rfind(row + " (repeated ", 0), 0u) << journal[before];
    EXPECT_EQ(journal[before + 1].rfind("Information: TPI RSSI7: ", 0), 0u) << journal[before + 1];
}

}  // namespace
