/*
 * Exercises a table that maps 64-bit pair keys to indices: lookups after many inserts, repeated
 * inserts, and reuse after clearing.
 */
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "platform/physics/PairTable.h"

using bc::PairTable;

namespace {

// Puts a in the upper half and b in the lower, then flips the top bit for triggers: (1, 2, false)
// gives 0x100000002. Widening a before the shift keeps its bits, and keys stay distinct while a is
// below 2^31.
std::uint64_t keyOf(std::uint32_t a, std::uint32_t b, bool trigger) {
    return (std::uint64_t(a) << 32 | b) ^ (trigger ? 1ull << 63 : 0ull);
}

// Seven keys in a row share an upper half, while the lower half differs in each.
TEST(PairTable, FindsWhatWasStoredThroughGrowthAndKeepsTheFirstIndex) {
    PairTable t;
    std::vector<std::uint64_t> keys;
    for (std::uint32_t i = 0; i < 5000; ++i)
        keys.push_back(keyOf(i / 7 + 1, i + 1, i % 3 == 0));
    for (std::uint32_t i = 0; i < keys.size(); ++i)
        ASSERT_EQ(t.insert(keys[i], i), i);
    for (std::uint32_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(t.find(keys[i]), i);
        EXPECT_EQ(t.insert(keys[i], 99999), i) << "a pair seen twice keeps its first place";
    }
    // Entry i = 1 has the key (1, 2, false), since 1 / 7 + 1 = 1 and 1 % 3 isn't 0.
    ASSERT_EQ(t.find(keyOf(1, 2, false)), 1u);
    EXPECT_EQ(t.find(keyOf(1, 2, true)), PairTable::kNone) << "the trigger bit tells pairs apart";
    EXPECT_EQ(t.find(keyOf(999999, 1, false)), PairTable::kNone);
}

TEST(PairTable, ClearForgetsEverythingAndStaysUsable) {
    PairTable t;
    EXPECT_EQ(t.find(42), PairTable::kNone) << "an empty table finds nothing";
    for (int round = 0; round < 3; ++round) {
        for (std::uint32_t i = 0; i < 300; ++i)
            t.insert(keyOf(round + 1, i, false), i);
        t.clear();
        for (std::uint32_t i = 0; i < 300; ++i)
            ASSERT_EQ(t.find(keyOf(round + 1, i, false)), PairTable::kNone);
    }
    EXPECT_EQ(t.insert(7, 3), 3u);
    EXPECT_EQ(t.find(7), 3u);
}

}  // namespace
