#pragma once
#include <string>
#include <vector>

#include "platform/data/LoadError.h"

namespace bc {

// Which ad networks a run gets, and how the test ones behave: project.json's "ads" section, which the
// command line's --ads may override. Tests change the test values directly.
struct AdSettings {
    enum class Provider : int { Null, Test };

    // The test networks' behaviour. Times are seconds of real time.
    struct Test {
        bool consentDialog = true;      // ask for consent while "setConsent" is not stored
        bool banners = true;            // banners can be shown
        bool interstitial = true;       // the primary network has an interstitial ready
        bool rewarded = true;           // the primary network has a rewarded video ready
        bool videoInterstitial = true;  // the second network fills its interstitial placement
        bool videoRewarded = true;      // ... and its rewarded placement
        bool initFails = false;         // the second network's initialisation fails
        bool loadFails = false;         // its loads fail (no fill)
        bool loadThrows = false;        // its load requests throw
        double callbackDelay = 0.1;     // before any callback arrives
        double loadDelay = 0.5;         // before a placement of the second network has loaded
        double interstitialSeconds = 3.0;
        double rewardedSeconds = 5.0;
    };

    Provider provider = Provider::Null;
    Test test;

    // `json` is the section's text ("{}" when the project has none); errors name the file and the path.
    static AdSettings parse(const std::string& json, const std::string& fileName, std::vector<LoadError>& errors);
    // "null" or "test"; false for anything else.
    static bool providerNamed(const std::string& name, Provider& out);
};

}  // namespace bc
