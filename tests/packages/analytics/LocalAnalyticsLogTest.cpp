/*
 * Writes analytics events to a log in a temporary folder and compares the file's text with what is
 * expected. The log is given one callback for consent and one for the time, so the tests control
 * both and the output does not depend on the clock. The last test parses the settings that switch
 * analytics on or off and name the log file.
 */
#include <fstream>
#include <sstream>
#include <unistd.h>

#include <gtest/gtest.h>

#include "packages/analytics/AnalyticsSettings.h"
#include "packages/analytics/LocalAnalyticsLog.h"

namespace bc {
namespace {

// Starts empty and is removed again at the end of the test. The process id in the name keeps runs
// going on at the same time apart.
struct Folder {
    Folder() {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~Folder() {
        // With an error code a failed removal is not thrown, which in a destructor would end the
        // program.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string read(const std::string& name) const {
        std::ifstream in(path / name);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("bc-analytics-" + std::to_string(::getpid()));
};

const AnalyticsEvent kStart{"LevelProgression", "Started", "Level1", 3};

TEST(LocalAnalyticsLog, NothingIsWrittenBeforeConsent) {
    Folder f;
    bool consent = false;
    // The consent flag is captured by reference, so the same log sees it change below.
    LocalAnalyticsLog log(f.path / "a.jsonl", [&] { return consent; }, [] { return "T"; });
    EXPECT_FALSE(log.logEvent(kStart));
    EXPECT_FALSE(std::filesystem::exists(log.file()));
    consent = true;
    EXPECT_TRUE(log.logEvent(kStart));
    EXPECT_TRUE(log.logEvent({"Other", "p", "v", 0}));
    // One event a line, with its time and level; the one refused before consent is not kept for later.
    EXPECT_EQ(f.read("a.jsonl"),
              "{\"event\":\"LevelProgression\",\"level\":3,\"parameters\":{\"Started\":\"Level1\"},\"time\":\"T\"}\n"
              "{\"event\":\"Other\",\"level\":0,\"parameters\":{\"p\":\"v\"},\"time\":\"T\"}\n");
}

TEST(LocalAnalyticsLog, AppendsToTheLogOfAnEarlierRun) {
    Folder f;
    for (const char* t : {"T1", "T2"}) {
        LocalAnalyticsLog log(f.path / "a.jsonl", [] { return true; }, [t] { return t; });
        log.logEvent(kStart);
    }
    EXPECT_NE(f.read("a.jsonl").find("\"time\":\"T1\"}\n{"), std::string::npos);
}

TEST(LocalAnalyticsLog, ADamagedLogIsSetAsideAndANewOneStarted) {
    Folder f;
    {
        // The stream closes at the end of this block, so the text is in the file before the log
        // opens it.
        std::ofstream out(f.path / "a.jsonl");
        out << "{\"event\":\"LevelProgression\"}\n{\"event\":\"Level";  // cut off in the middle of a line
    }
    LocalAnalyticsLog log(f.path / "a.jsonl", [] { return true; }, [] { return "T"; });
    EXPECT_TRUE(log.logEvent(kStart));
    EXPECT_EQ(f.read("a.jsonl.damaged-1"), "{\"event\":\"LevelProgression\"}\n{\"event\":\"Level");
    EXPECT_EQ(f.read("a.jsonl").find("{\"event\":\"LevelProgression\",\"level\":3"), 0u);
    // A second damaged log does not overwrite the first one set aside.
    { std::ofstream(f.path / "b.jsonl") << "[1]\n"; }
    // The rename replaces the new log with a damaged one under the same name, so the copy set
    // aside next has to take the number 2.
    std::filesystem::rename(f.path / "b.jsonl", f.path / "a.jsonl");
    LocalAnalyticsLog again(f.path / "a.jsonl", [] { return true; }, [] { return "T"; });
    again.logEvent(kStart);
    EXPECT_EQ(f.read("a.jsonl.damaged-2"), "[1]\n");
}

TEST(AnalyticsSettings, ReadsTheSectionAndNamesBadValues) {
    std::vector<LoadError> errors;
    const AnalyticsSettings s = AnalyticsSettings::parse(R"({"enabled": false, "log": "events.jsonl"})", "p.json", errors);
    EXPECT_TRUE(errors.empty());
    EXPECT_FALSE(s.enabled);
    EXPECT_EQ(s.log, "events.jsonl");
    AnalyticsSettings::parse(R"({"log": "../elsewhere.jsonl", "send": true})", "p.json", errors);
    // Both bad keys are reported by one parse: the first does not stop it.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(describe(errors).find("p.json:/analytics/log: expected a file name (no folders)"), std::string::npos);
    EXPECT_NE(describe(errors).find("/analytics/send: unknown key \"send\""), std::string::npos);
}

}  // namespace
}  // namespace bc
