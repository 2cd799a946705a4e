#pragma once
#include <functional>
#include <string_view>

#include "packages/adnet/AdTypes.h"

namespace bc {

// The primary ad network as the maker's plugin offers it: banners, a large banner, interstitials and
// rewarded videos. Every callback it runs reaches the game on the main thread, between frames.
class AdPlugin {
  public:
    // The preferences key the plugin's consent dialog writes: 1 when the user agreed, 0 when not.
    static constexpr std::string_view kConsentKey = "setConsent";

    // What a full-screen ad tells whoever freezes the game while it is up.
    struct FullScreenListener {
        virtual ~FullScreenListener() = default;
        virtual void onFullScreenOpened() = 0;
        virtual void onFullScreenClosed() = 0;
    };

    virtual ~AdPlugin() = default;

    virtual void initialize(bool consent, std::function<void()> done) = 0;
    virtual void showBanner(AdSize size, AdPosition position) = 0;
    virtual void hideBanner() = 0;
    virtual void showLargeBanner(AdSize size, AdPosition position) = 0;
    virtual void hideLargeBanner() = 0;
    virtual bool isInterstitialAvailable() const = 0;
    virtual void showInterstitial() = 0;
    virtual bool isRewardedAvailable() const = 0;
    // `earned` runs once the user has watched the video to its end and closed it.
    virtual void showRewarded(std::function<void()> earned) = 0;
    // The shared flag that lets an app-open ad show now.
    virtual void setAppOpenAllowed(bool allowed) = 0;
    virtual bool appOpenAllowed() const = 0;
    // One listener at a time (the facade); null: none.
    virtual void setFullScreenListener(FullScreenListener* listener) = 0;
};

}  // namespace bc
