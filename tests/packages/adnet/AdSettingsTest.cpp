/*
 * Parses ad settings from JSON text and checks both the values read and the messages for bad ones.
 * Parsing hands back settings and adds its errors to the caller's list, so one test looks mainly
 * at the result and the other at the list.
 */
#include <gtest/gtest.h>

#include "packages/adnet/AdSettings.h"

namespace bc {
namespace {

TEST(AdSettings, ReadsTheProviderAndTheTestValues) {
    std::vector<LoadError> errors;
    const AdSettings s = AdSettings::parse(
        R"({"provider": "test", "test": {"rewarded": false, "loadDelay": 2, "consentDialog": false}})", "project.json",
        errors);
    EXPECT_TRUE(errors.empty()) << describe(errors);
    EXPECT_EQ(s.provider, AdSettings::Provider::Test);
    EXPECT_FALSE(s.test.rewarded);
    EXPECT_FALSE(s.test.consentDialog);
    // The JSON leaves this key out, so it keeps its default of true.
    EXPECT_TRUE(s.test.interstitial);
    EXPECT_EQ(s.test.loadDelay, 2.0);
    // An empty object is enough, and selects the Null provider.
    EXPECT_EQ(AdSettings::parse("{}", "project.json", errors).provider, AdSettings::Provider::Null);
}

TEST(AdSettings, BadValuesNameTheFileThePathAndWhatWasExpected) {
    const struct {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"provider": "real"})", "project.json:/ads/provider: expected \"null\" or \"test\", got \"real\""},
        {R"({"test": {"rewarded": 1}})", "project.json:/ads/test/rewarded: expected true or false, got 1"},
        {R"({"test": {"loadDelay": -1}})", "/ads/test/loadDelay: expected a number of seconds from 0 to 600"},
        {R"({"test": {"fill": true}})", "/ads/test/fill: unknown key \"fill\""},
        {R"({"networks": {}})", "/ads/networks: unknown key \"networks\" (expected provider or test)"},
        {R"({"test": []})", "/ads/test: expected an object of test ad settings"},
    };
    for (const auto& c : cases) {
        // A fresh list per case lets the next check demand exactly one error, so a bad value must
        // not set off a second message.
        std::vector<LoadError> errors;
        AdSettings::parse(c.json, "project.json", errors);
        ASSERT_EQ(errors.size(), 1u) << c.json;
        EXPECT_NE(describe(errors).find(c.message), std::string::npos) << describe(errors);
    }
}

}  // namespace
}  // namespace bc
