/*
 * Checks, from the button's handlers to the line written on disk, that starting the first level
 * logs one level-start event.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "game/ads/AnalyticsCustomCallings.h"
#include "packages/analytics/LocalAnalyticsLog.h"
#include "tests/game/ads/AdsRig.h"

namespace bc::test {
namespace {

TEST(AnalyticsCall, TheIntroStartButtonLogsTheLevelStartEvent) {
    AdsRig r(false);
    bool consent = true;
    // The fixed time "T0" lets the test compare the whole line. Consent is read through a
    // callback, and the local it captures must outlive the log.
    LocalAnalyticsLog log(r.g.dataDir / "analytics.jsonl", [&] { return consent; }, [] { return "T0"; });
    r.g.world->setService<AnalyticsService>(&log);
    r.g.load("scenes/Level01.json");
    r.g.frames(1);
    r.g.component<Button>("UIController/Tutorial_Intro_Panel/Ok").onClick.invoke();  // what the press runs
    std::ifstream in(log.file());
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, R"({"event":"LevelProgression","level":1,"parameters":{"Started":"Level1"},"time":"T0"})");
    EXPECT_TRUE(Log::contains("Analytics: calling the analytics service"));
}

}  // namespace
}  // namespace bc::test
