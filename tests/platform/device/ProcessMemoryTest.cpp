#include <cstring>
#include <memory>

#include <gtest/gtest.h>

#include "platform/device/ProcessMemory.h"

using namespace bc;

namespace {

// 64 MB written to is resident: the set and its peak grow by about that much.
TEST(ProcessMemory, MemoryWrittenToCountsAsResident) {
    const std::int64_t before = ProcessMemory::residentBytes();
    ASSERT_GT(before, 0);
    constexpr std::size_t kSize = 64u << 20;
    auto block = std::make_unique<char[]>(kSize);
    std::memset(block.get(), 1, kSize);
    const std::int64_t during = ProcessMemory::residentBytes();
    EXPECT_GE(during - before, static_cast<std::int64_t>(kSize) * 9 / 10);
    EXPECT_GE(ProcessMemory::residentPeakBytes(), during);
    EXPECT_EQ(block[kSize - 1], 1);
}

}  // namespace
