/*
 * Turns the "ads" section into settings by matching each key and writing the values that pass
 * their check over the defaults. A bad value or unknown key is reported and reading goes on, so
 * one mistake does not cost the rest. The test keys are driven by two tables that pair a name with
 * a member pointer.
 */
#include "packages/adnet/AdSettings.h"

#include <utility>

#include "platform/data/JsonDocument.h"
#include "platform/data/JsonPathStep.h"
#include "platform/data/JsonReader.h"

namespace bc {

namespace {

using Test = AdSettings::Test;

// A new flag needs its member in Test, a row here and its name in the unknown-key message below,
// which is written out by hand.
constexpr std::pair<std::string_view, bool Test::*> kFlags[] = {
    {"consentDialog", &Test::consentDialog}, {"banners", &Test::banners},
    {"interstitial", &Test::interstitial},   {"rewarded", &Test::rewarded},
    {"videoInterstitial", &Test::videoInterstitial}, {"videoRewarded", &Test::videoRewarded},
    {"initFails", &Test::initFails},         {"loadFails", &Test::loadFails},
    {"loadThrows", &Test::loadThrows},
};
constexpr std::pair<std::string_view, double Test::*> kTimes[] = {
    {"callbackDelay", &Test::callbackDelay}, {"loadDelay", &Test::loadDelay},
    {"interstitialSeconds", &Test::interstitialSeconds}, {"rewardedSeconds", &Test::rewardedSeconds},
};

void readTest(const JsonReader& r, const JsonValue& v, std::string& path, Test& t) {
    // Anything but an object leaves all test values as they were.
    if (!r.expect(v, v.is_object(), path, "an object of test ad settings")) return;
    for (const auto& [key, value] : v.members()) {
        JsonPathStep step(path, key);
        // Stays false only if neither table has the key. A known key with a bad value therefore
        // gets the value's error and not the unknown-key one.
        bool known = false;
        for (const auto& [name, flag] : kFlags)
            if (key == name) {
                known = true;
                if (r.expect(value, value.is_boolean(), path, "true or false")) t.*flag = value.boolean();
            }
        for (const auto& [name, time] : kTimes)
            if (key == name) {
                known = true;
                // The type test comes first, so number() is read only from a number. Both ends are
                // allowed: 0 and 600 pass, while 700 for loadDelay is reported and leaves 0.5 in
                // place.
                if (r.expect(value, value.is_number() && value.number() >= 0.0 && value.number() <= 600.0, path,
                             "a number of seconds from 0 to 600"))
                    t.*time = value.number();
            }
        if (!known)
            r.unknownKey(path, key,
                         "expected consentDialog, banners, interstitial, rewarded, videoInterstitial, videoRewarded, "
                         "initFails, loadFails, loadThrows, callbackDelay, loadDelay, interstitialSeconds or "
                         "rewardedSeconds");
    }
}

}  // namespace

// Matches exact lower-case names; `out` is untouched when the name is not known.
bool AdSettings::providerNamed(const std::string& name, Provider& out) {
    if (name == "null") out = Provider::Null;
    else if (name == "test") out = Provider::Test;
    else return false;
    return true;
}

AdSettings AdSettings::parse(const std::string& json, const std::string& fileName, std::vector<LoadError>& errors) {
    AdSettings s;
    const auto doc = JsonDocument::parse(json, fileName, errors);
    // Text that does not parse gives the plain defaults, which means the null networks.
    if (!doc) return s;
    const JsonReader r(fileName, errors);
    std::string path = "/ads";
    const JsonValue& root = doc->root();
    if (!r.expect(root, root.is_object(), path, "an object")) return s;
    for (const auto& [key, value] : root.members()) {
        JsonPathStep step(path, key);
        if (key == "provider") {
            // Reports a value of the wrong type and an unknown name alike; the provider then keeps
            // its default.
            if (!value.is_string() || !providerNamed(std::string(value.string()), s.provider))
                r.expected(value, path, "\"null\" or \"test\"");
        } else if (key == "test") {
            readTest(r, value, path, s.test);
        } else {
            r.unknownKey(path, key, "expected provider or test");
        }
    }
    return s;
}

}  // namespace bc
