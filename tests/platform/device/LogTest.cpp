/*
 * Checks level names, filtering by level, and the bounded in-memory capture of log lines. The
 * logger and its capture are shared by the whole process, so the fixture sets the level and
 * empties the capture before and after each test. Tests that need a small capture call init again
 * with a capacity, which takes effect on lines already held.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include <spdlog/spdlog.h>

#include "platform/device/Log.h"
#include "tests/platform/device/CapturedLog.h"

namespace {

class LogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Giving no capacity must also undo the tiny ones some tests set, since the thread test
        // needs room for 400 lines.
        bc::Log::init(spdlog::level::trace);
        bc::Log::clearCaptured();
    }
    void TearDown() override {
        bc::Log::init(spdlog::level::info);
        bc::Log::clearCaptured();
    }
};

struct LevelCase {
    const char* name;
    spdlog::level::level_enum level;
};

// Takes the parameter interface alone, because TestWithParam would bring in a second Test base
// beside the fixture's.
class LogLevelTest : public LogTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LogLevelTest, NameParsesAndInitApplies) {
    const auto& c = GetParam();
    EXPECT_EQ(bc::Log::parseLevel(c.name), c.level);
    ASSERT_TRUE(bc::Log::init(c.name));
    EXPECT_EQ(spdlog::default_logger()->level(), c.level);
}

INSTANTIATE_TEST_SUITE_P(
    Names, LogLevelTest,
    ::testing::Values(LevelCase{"trace", spdlog::level::trace}, LevelCase{"debug", spdlog::level::debug},
                      LevelCase{"info", spdlog::level::info}, LevelCase{"warn", spdlog::level::warn},
                      LevelCase{"error", spdlog::level::err}, LevelCase{"off", spdlog::level::off}));

TEST_F(LogTest, UnknownLevelIsRefusedAndChangesNothing) {
    // Differs from the fixture's trace, so a refused name that reset the level would show.
    ASSERT_TRUE(bc::Log::init("debug"));
    // Names must match exactly: other letter case, added spaces and spdlog's own "warning", "err"
    // and "critical" are all refused.
    for (const char* name : {"", "verbose", "warning", "err", "critical", "INFO", " info", "info "}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(bc::Log::parseLevel(name).has_value());
        EXPECT_FALSE(bc::Log::init(name));
        EXPECT_EQ(spdlog::default_logger()->level(), spdlog::level::debug);
    }
}

TEST_F(LogTest, CaptureKeepsMessageTextOnly) {
    spdlog::info("hello {}", 42);
    spdlog::error("second");
    EXPECT_EQ(bc::Log::lines(), (std::vector<std::string>{"hello 42", "second"}));
    // The search matches part of a line: "lo 4" lies inside "hello 42".
    EXPECT_TRUE(bc::Log::contains("lo 4"));
    EXPECT_FALSE(bc::Log::contains("hello 43"));
}

TEST_F(LogTest, CountSinceAPointSeesOnlyLaterLinesAndSaysWhenSomeAreGone) {
    bc::Log::init(spdlog::level::trace, 3);
    spdlog::info("hit 1");
    // A running total of lines written, taken after "hit 1", so that line is not counted from here
    // on.
    const std::uint64_t mark = bc::Log::written();
    spdlog::info("hit 2");
    spdlog::info("miss");
    bool complete = false;
    EXPECT_EQ(bc::Log::countSince("hit", mark, &complete), 1u);
    EXPECT_TRUE(complete);
    spdlog::info("hit 3");
    spdlog::info("hit 4");  // "hit 2" is dropped: the capture keeps 3 lines
    // The capture now holds "miss", "hit 3" and "hit 4". Two hits are found, but a line after the
    // mark is gone, so the count is reported as incomplete.
    EXPECT_EQ(bc::Log::countSince("hit", mark, &complete), 2u);
    EXPECT_FALSE(complete);
    const std::uint64_t later = bc::Log::written();
    bc::Log::clearCaptured();
    // Clearing does not turn the total back, so marks taken earlier keep their meaning.
    EXPECT_EQ(bc::Log::written(), later);
    EXPECT_EQ(bc::Log::countSince("hit", later, &complete), 0u);
    EXPECT_TRUE(complete);
}

TEST_F(LogTest, CaptureSkipsMessagesBelowTheLevel) {
    ASSERT_TRUE(bc::Log::init("warn"));
    spdlog::info("quiet line");
    spdlog::warn("loud line");
    EXPECT_FALSE(bc::Log::contains("quiet line"));
    EXPECT_TRUE(bc::Log::contains("loud line"));
}

TEST_F(LogTest, CaptureIsBoundedAndKeepsTheNewest) {
    bc::Log::init(spdlog::level::trace, 3);
    for (int i = 0; i < 5; ++i)
        spdlog::info("line {}", i);
    EXPECT_EQ(bc::Log::lines(), (std::vector<std::string>{"line 2", "line 3", "line 4"}));
}

TEST_F(LogTest, ShrinkingTheCapacityDropsTheOldest) {
    for (int i = 0; i < 4; ++i)
        spdlog::info("line {}", i);
    // Lowering the capacity trims the lines already held from the old end and keeps the rest.
    bc::Log::init(spdlog::level::trace, 2);
    EXPECT_EQ(bc::Log::lines(), (std::vector<std::string>{"line 2", "line 3"}));
}

TEST_F(LogTest, ClearEmptiesTheCapture) {
    spdlog::info("something");
    ASSERT_FALSE(bc::Log::lines().empty());
    bc::Log::clearCaptured();
    EXPECT_TRUE(bc::Log::lines().empty());
    EXPECT_FALSE(bc::Log::contains("something"));
}

TEST_F(LogTest, CaptureTakesLinesFromManyThreads) {
    constexpr int kThreads = 4;
    constexpr int kPerThread = 100;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kPerThread; ++i)
                spdlog::debug("thread {} line {}", t, i);
        });
    }
    // All writers must be done before the lines are counted. Their order is not checked, as the
    // threads may interleave.
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(bc::Log::lines().size(), static_cast<std::size_t>(kThreads * kPerThread));
    EXPECT_TRUE(bc::Log::contains(fmt::format("thread {} line {}", kThreads - 1, kPerThread - 1)));
}

}  // namespace
