#pragma once
#include "packages/adnet/AdPlugin.h"

namespace bc {

// The primary network where there is none (a desktop player by default): it initialises at once and never
// has an ad to show.
class NullAdPlugin final : public AdPlugin {
  public:
    void initialize(bool, std::function<void()> done) override {
        if (done) done();
    }
    void showBanner(AdSize, AdPosition) override {}
    void hideBanner() override {}
    void showLargeBanner(AdSize, AdPosition) override {}
    void hideLargeBanner() override {}
    bool isInterstitialAvailable() const override { return false; }
    void showInterstitial() override {}
    bool isRewardedAvailable() const override { return false; }
    void showRewarded(std::function<void()>) override {}
    void setAppOpenAllowed(bool allowed) override { appOpen_ = allowed; }
    bool appOpenAllowed() const override { return appOpen_; }
    void setFullScreenListener(FullScreenListener*) override {}

  private:
    bool appOpen_ = true;
};

}  // namespace bc
