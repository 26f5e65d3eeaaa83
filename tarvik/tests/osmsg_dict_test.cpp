// SPDX-License-Identifier: MIT
#include "osmsgdict.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

using namespace tarvik::osmsg;

namespace {

// Checks the built-in dictionary of interface and primitive names and the lookups in it. The
// position of a row in `kInterfaceRows` is the interface number and the position of a name in its
// row is the primitive number, so an inserted, lost or reordered entry would shift numbers. The
// tests therefore pin totals, sample rows and lookup results; they only read the tables and do not
// depend on each other.
bool endsWith(const std::string &text, const std::string &tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(OsmsgDictionary, HasTheFirmwareTotals) {
    int obsolete = 0, withoutPrimitives = 0, withPrimitives = 0;
    std::size_t largest = 0, largestRow = 0;
    for (std::size_t i = 0; i < kInterfaceCount; ++i) {
        const InterfaceRow &row = kInterfaceRows[i];
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(endsWith(row.name, "_INTER"));
        EXPECT_EQ(row.primitives == nullptr, row.primitiveCount == 0);
        if (std::strncmp(row.name, "OBS:", 4) == 0) {
            ++obsolete;
            EXPECT_EQ(row.primitiveCount, 0u);
        }
        (row.primitiveCount == 0 ? withoutPrimitives : withPrimitives)++;
        // The strict comparison keeps the first of equally large rows, and the comma puts both
        // assignments under the `if`.
        if (row.primitiveCount > largest) largest = row.primitiveCount, largestRow = i;
    }
    EXPECT_EQ(obsolete, 35);
    // The 35 obsolete rows are among these 92, and 92 + 125 gives 217 rows, numbered 0 to 216.
    EXPECT_EQ(withoutPrimitives, 92);
    EXPECT_EQ(withPrimitives, 125);
    EXPECT_EQ(totalPrimitiveCount(), 1786u);
    EXPECT_EQ(largest, 208u);
    EXPECT_EQ(largestRow, 48u);
}

TEST(OsmsgDictionary, KnownRowsAreInPlace) {
    // `first` holds the leading names of a row and must not be longer than its `count`, since the
    // loop below indexes `primitives` with it. For row 1 it is empty, so the null pointer there is
    // not read.
    struct Row { int number; const char *name; uint32_t count; std::vector<std::string> first; };
    const std::vector<Row> rows = {
        {0, "OS_TIMER_EXPIRE_INTER", 86, {"DTMF_TWAITTONE_VTID", "L1_HODELAY_VTID", "L1_HOINVALID0_VTID"}},
        {1, "OBS:NOT_USED_INTER", 0, {}},
        {4, "L1T_RR_INTER", 17,
         {"PHRR_FADE_COUNTER_EXPIRED_IND_PID", "PHRR_RING_ALERT_IND_PID", "PHRR_ACQ_MODE_COMPLETE_CNF_PID"}},
        {47, "OS_DLOG_INTER", 7,
         {"OSLOG_LOG_ERROR_IND_PID", "OSLOG_CORE_DUMP_IND_PID", "OSLOG_STACK_DUMP_IND_PID",
          "OSLOG_FAIL_INFO_IND_PID", "OSLOG_PHONE_INFO_IND_PID", "OSLOG_DLOG_INFO_IND_PID",
          "OSLOG_DLOG_QUEUE_FULL_IND_PID"}},
        {48, "GSM_TIMER_INTER", 208, {"Empty_id_00", "Empty_id_01"}},
    };
    for (const Row &r : rows) {
        const InterfaceRow &row = kInterfaceRows[r.number];
        EXPECT_STREQ(row.name, r.name);
        EXPECT_EQ(row.primitiveCount, r.count);
        for (std::size_t j = 0; j < r.first.size(); ++j) EXPECT_EQ(row.primitives[j], r.first[j]);
        EXPECT_EQ(findInterface(r.name), r.number);
    }
    EXPECT_GE(findInterface("RR_L1T_INTER"), 0);
    for (uint32_t j = 0; j < kInterfaceRows[0].primitiveCount; ++j)
        EXPECT_TRUE(endsWith(kInterfaceRows[0].primitives[j], "_VTID")) << j;
}

TEST(OsmsgDictionary, LookupIsExactCaseSensitiveAndFirstMatch) {
    EXPECT_EQ(findInterface("os_dlog_inter"), -1);
    EXPECT_EQ(findInterface("OS_DLOG_INTER "), -1);
    EXPECT_EQ(findInterface(nullptr), -1);
    const InterfaceRow &dlogRow = kInterfaceRows[47];
    EXPECT_EQ(findPrimitive(dlogRow, "OSLOG_DLOG_INFO_IND_PID"), 5);
    EXPECT_EQ(findPrimitive(dlogRow, "oslog_dlog_info_ind_pid"), -1);
    // Row 1 has no primitives and a null `primitives` pointer, so the lookup has to end without
    // reading it.
    EXPECT_EQ(findPrimitive(kInterfaceRows[1], "OSLOG_DLOG_INFO_IND_PID"), -1);

    // Interface names are unique, so every row is reachable by name; an entry with two
    // alternative names is matched only as a whole.
    std::set<std::string> names;
    int alternatives = 0;
    for (std::size_t i = 0; i < kInterfaceCount; ++i) {
        EXPECT_TRUE(names.insert(kInterfaceRows[i].name).second) << kInterfaceRows[i].name;
        for (uint32_t j = 0; j < kInterfaceRows[i].primitiveCount; ++j) {
            const std::string name = kInterfaceRows[i].primitives[j];
            if (name.find(", ") == std::string::npos) continue;
            ++alternatives;
            // Getting j back also shows that no earlier entry of the row has the same full name,
            // as the first match wins.
            EXPECT_EQ(findPrimitive(kInterfaceRows[i], name.c_str()), static_cast<int>(j));
            EXPECT_EQ(findPrimitive(kInterfaceRows[i], name.substr(0, name.find(", ")).c_str()), -1);
        }
    }
    // Without an entry of this kind the two checks above would never have run.
    EXPECT_GT(alternatives, 0);
}

}  // namespace
