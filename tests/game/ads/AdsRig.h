#pragma once
#include <string>

#include "game/ads/AdsMaster.h"
#include "game/ads/AdsWrapper.h"
#include "game/ads/RewardedAdManager.h"
#include "game/ads/VideoAdsHandler.h"
#include "game/core/GameManager.h"
#include "game/core/UIController.h"
#include "packages/adnet/AdNetworks.h"
#include "packages/adnet/TestAdScreen.h"
#include "platform/device/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "tests/game/GameWorld.h"

namespace bc::test {

// A level with the HUD, a time keeper and the three ad objects of scene 0, on the test ad networks (or
// on none). The test networks start quiet: no consent dialog, no interstitial from the second network at
// start-up; a test turns on what it looks at before `start()`.
struct AdsRig {
    explicit AdsRig(bool testNetworks = true) {
        RewardedAdManager::isAdAvailable = false;  // shared by the run: every test starts without a watched video
        if (testNetworks) {
            AdSettings::Test& t = g.testAds().test();
            t.consentDialog = false;
            t.videoInterstitial = false;
        }
        Log::clearCaptured();
    }
    void start() {
        g.load(GameWorld::fixture("AdsLevel.json"));
        g.frames(1);
    }
    AdSettings::Test& settings() { return g.ads->test(); }
    AdsWrapper& facade() { return *AdsWrapper::Instance(); }
    UIController& hud() { return g.component<UIController>("UIController"); }
    GameManager& level() { return g.component<GameManager>("GameManager"); }
    RewardedAdManager& rewards() { return g.component<RewardedAdManager>("UIController/InGameUI/LevelAds"); }
    GameObject& plus50() { return g.object("UIController/InGameUI/LevelAds/Plus50"); }
    TestAdScreen* screen() { return g.ads ? g.ads->screen() : nullptr; }
    bool fullScreen() { return screen() && screen()->fullScreenShown(); }
    float timeScale() { return g.world->time().timeScale(); }
    // Sits out the overlay's countdown (real time) and presses its close button.
    void watchToTheEnd(double seconds) {
        g.seconds(seconds + 0.1);
        g.component<Button>("TestAds/FullScreen/Close").click();
    }

    GameWorld g;
};

}  // namespace bc::test
