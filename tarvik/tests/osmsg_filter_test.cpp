// SPDX-License-Identifier: MIT
#include "osmsgfilter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tarvik::osmsg;

namespace {

// Tests the per-link callback tables directly, without opening a link or a capture. A table is
// opened, callbacks are registered by interface and primitive name, and `dispatch` finds them
// again by the numbers in a record header. The callbacks append a line of text to the shared
// `calls`, which is read right after `dispatch` returns, with no lock or wait because they run
// inside that call.
std::vector<std::string> calls;

// A call of `all` for interface 47, primitive 5 and id 1 is written as "A:47/5#1". A "!" is added
// when the header's first byte is not the interface number, so comparing the text also checks the
// header pointer.
template <char Tag>
int record(uint8_t iface, uint8_t prim, uint16_t id, const uint8_t *header) {
    calls.push_back(std::string(1, Tag) + ":" + std::to_string(iface) + "/" + std::to_string(prim) + "#" +
                    std::to_string(id) + (header[0] == iface ? "" : "!"));
    return 0;
}
constexpr OsmsgCallback all = &record<'A'>;
constexpr OsmsgCallback inter = &record<'I'>;
constexpr OsmsgCallback prim = &record<'P'>;

struct FilterFixture : ::testing::Test {
    static constexpr uint8_t kLink = 7;
    void SetUp() override {
        calls.clear();
        ASSERT_TRUE(openTable(kLink));
    }
    void TearDown() override { closeTable(kLink); }
    void dispatchRecord(uint8_t iface, uint8_t primitive, uint16_t id = 1) {
        const uint8_t header[12] = {iface, primitive};
        dispatch(kLink, id, header);
    }
};

TEST_F(FilterFixture, RegistrationByNameFillsOnlyEmptySlots) {
    EXPECT_EQ(registerPrimitive(kLink, "OS_DLOG_INTER", "OSLOG_DLOG_INFO_IND_PID", prim), 1);
    EXPECT_EQ(registerPrimitive(kLink, "OS_DLOG_INTER", "OSLOG_DLOG_INFO_IND_PID", inter), 0);
    EXPECT_EQ(registerInterface(kLink, "L1T_RR_INTER", inter), 1);
    EXPECT_EQ(registerInterface(kLink, "L1T_RR_INTER", all), 0);
    EXPECT_EQ(registerInterface(kLink, "L1T_RR_INTER", nullptr), 0) << "null cannot remove";
    EXPECT_EQ(registerInterface(kLink, "l1t_rr_inter", inter), 0);
    EXPECT_EQ(registerInterface(kLink, "NO_SUCH_INTER", inter), 0);
    EXPECT_EQ(registerPrimitive(kLink, "L1T_RR_INTER", "OSLOG_DLOG_INFO_IND_PID", prim), 0)
        << "primitive of another interface";
    EXPECT_EQ(registerPrimitive(kLink, "NO_SUCH_INTER", "OSLOG_DLOG_INFO_IND_PID", prim), 0);
    EXPECT_EQ(registerAllMessages(kLink, all), 1);
    EXPECT_EQ(registerAllMessages(kLink, inter), 0);
    // Unlike an interface slot, the all-messages slot accepts null, which empties it, so the next
    // registration succeeds.
    EXPECT_EQ(registerAllMessages(kLink, nullptr), 1);
    EXPECT_EQ(registerAllMessages(kLink, inter), 1);
}

TEST_F(FilterFixture, DispatchReachesTheMatchingCallbacksInOrder) {
    ASSERT_EQ(registerAllMessages(kLink, all), 1);
    ASSERT_EQ(registerInterface(kLink, "OS_DLOG_INTER", inter), 1);
    ASSERT_EQ(registerPrimitive(kLink, "OS_DLOG_INTER", "OSLOG_DLOG_INFO_IND_PID", prim), 1);
    ASSERT_EQ(registerInterface(kLink, "OBS:NOT_USED_INTER", inter), 1);

    struct Case { uint8_t iface, primitive; std::vector<std::string> expected; };
    // Interface 4 has no callback of its own, so only the general one runs. Row 216 is the last of
    // 217, which makes 217 the first number for which even the general callback stays silent.
    const std::vector<Case> cases = {
        {47, 5, {"A:47/5#1", "I:47/5#1", "P:47/5#1"}},
        {47, 4, {"A:47/4#1", "I:47/4#1"}},
        {47, 7, {"A:47/7#1", "I:47/7#1"}},       // beyond the row's seven primitives
        {1, 0, {"A:1/0#1", "I:1/0#1"}},          // obsolete row, never a primitive slot
        {4, 0, {"A:4/0#1"}},
        {216, 255, {"A:216/255#1"}},
        {217, 0, {}},                            // outside the dictionary: nobody
        {255, 5, {}},
    };
    for (const Case &c : cases) {
        calls.clear();
        dispatchRecord(c.iface, c.primitive);
        EXPECT_EQ(calls, c.expected) << int(c.iface) << "/" << int(c.primitive);
    }
}

TEST_F(FilterFixture, CloseDropsEveryRegistrationAndReopenStartsEmpty) {
    ASSERT_EQ(registerAllMessages(kLink, all), 1);
    // The row has 208 primitives, so number 207 is its last slot.
    ASSERT_EQ(registerPrimitive(kLink, "GSM_TIMER_INTER", "Empty_id_207", prim), 1);
    EXPECT_FALSE(openTable(kLink)) << "already open";
    EXPECT_TRUE(closeTable(kLink));
    EXPECT_FALSE(closeTable(kLink));
    EXPECT_EQ(registerInterface(kLink, "OS_DLOG_INTER", inter), 0) << "no table while closed";
    dispatchRecord(48, 207);
    EXPECT_TRUE(calls.empty());
    ASSERT_TRUE(openTable(kLink));
    // Success with another callback shows that the close emptied the slot, and the single call
    // below shows that the all-messages callback is gone too.
    EXPECT_EQ(registerPrimitive(kLink, "GSM_TIMER_INTER", "Empty_id_207", inter), 1);
    dispatchRecord(48, 207, 9);
    EXPECT_EQ(calls, (std::vector<std::string>{"I:48/207#9"}));
    EXPECT_FALSE(openTable(65));
    EXPECT_FALSE(closeTable(65));
}

TEST_F(FilterFixture, LinksKeepSeparateTables) {
    ASSERT_TRUE(openTable(8));
    ASSERT_EQ(registerInterface(8, "OS_DLOG_INTER", inter), 1);
    // The tag names the function, not the kind of slot: `prim` sits in link 7's interface slot
    // here, so a call of link 8's callback would show as I.
    EXPECT_EQ(registerInterface(kLink, "OS_DLOG_INTER", prim), 1);
    dispatchRecord(47, 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"P:47/0#1"}));
    closeTable(8);
}

}  // namespace
