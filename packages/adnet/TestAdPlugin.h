#pragma once
#include "packages/adnet/AdPlugin.h"

namespace bc {

class AdNetworks;

// The primary network's test provider: banners and full-screen ads drawn on the test ad screen, ads
// available as the test settings say, the consent dialog while no choice is stored, callbacks through
// the networks' main-thread queue after the settings' delay.
class TestAdPlugin final : public AdPlugin {
  public:
    explicit TestAdPlugin(AdNetworks& networks) : n_(networks) {}
    ~TestAdPlugin() override;

    void initialize(bool consent, std::function<void()> done) override;
    void showBanner(AdSize size, AdPosition position) override;
    void hideBanner() override;
    void showLargeBanner(AdSize size, AdPosition position) override;
    void hideLargeBanner() override;
    bool isInterstitialAvailable() const override;
    void showInterstitial() override;
    bool isRewardedAvailable() const override;
    void showRewarded(std::function<void()> earned) override;
    void setAppOpenAllowed(bool allowed) override { appOpen_ = allowed; }
    bool appOpenAllowed() const override { return appOpen_; }
    void setFullScreenListener(FullScreenListener* listener) override { listener_ = listener; }

  private:
    bool fullScreenFree() const;
    void showFullScreen(const char* kind, double seconds, std::function<void()> earned);

    AdNetworks& n_;
    FullScreenListener* listener_ = nullptr;
    bool appOpen_ = true;
};

}  // namespace bc
