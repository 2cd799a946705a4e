/*
 * Carries out the game's ad requests through VantraAdsManager and keeps the state around them:
 * which banner is up, its last size and place, and the frozen game time. Showing a banner first
 * hides what is there, then waits in real time before asking for the new one. Rewarded videos of
 * both networks end in RewardedAdSuccessCalled, which marks the reward as earned and starts the
 * level's payout routine. The facade is also the primary plugin's full-screen listener, so it must
 * be unregistered before it goes.
 */
#include "game/ads/AdsWrapper.h"

#include <spdlog/spdlog.h>

#include "game/ads/RewardedAdManager.h"
#include "game/ads/VantraAdsManager.h"
#include "game/ads/VideoAdsHandler.h"
#include "packages/adnet/AdNetworks.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/runtime/Wait.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Text.h"

namespace bc {

Handle<AdsWrapper> AdsWrapper::instance;

void AdsWrapper::reflect(TypeRegistry& r) {
    r.enumeration<CurrentBanner>("AdsWrapper.CurrentBanner", {{"Nothing", 0}, {"Smart", 1}, {"Big", 2}});
    r.add<AdsWrapper>()
        .field<&AdsWrapper::_txtStatus>("_txtStatus")
        .field<&AdsWrapper::RespawnPreviousBanner>("RespawnPreviousBanner")
        .field<&AdsWrapper::_currentBanner>("_currentBanner")
        .field<&AdsWrapper::_previousBanner>("_previousBanner")
        .op<&AdsWrapper::HideBanner>("HideBanner")
        .op<&AdsWrapper::HideBigBanner>("HideBigBanner")
        .op<&AdsWrapper::HideAllBanner>("HideAllBanner")
        .op<&AdsWrapper::HideCurrentBanner>("HideCurrentBanner")
        .op<&AdsWrapper::ShowPreviousCurrentBanner>("ShowPreviousCurrentBanner")
        .op<&AdsWrapper::ShowInterstitial>("ShowInterstitial")
        .op<&AdsWrapper::ShowRewardedAd>("ShowRewardedAd")
        .op<&AdsWrapper::RewardedAdSuccessCalled>("RewardedAdSuccessCalled")
        .op<&AdsWrapper::RewardedAdNotAvailable>("RewardedAdNotAvailable")
        .op<&AdsWrapper::TestingBannerButton>("TestingBannerButton")
        .op<&AdsWrapper::TestingBigBannerButton>("TestingBigBannerButton")
        .op<&AdsWrapper::ThoraAlagSeCallKAro>("ThoraAlagSeCallKAro");
}

void AdsWrapper::onCreate() {
    if (instance.get() && instance.get() != this) {
        // The copy's onDestroy then finds that it is not the instance and leaves the listener and
        // the handle alone.
        world().destroy(gameObject());  // scene 0 loaded again: the first facade stays
        return;
    }
    instance = Handle<AdsWrapper>(this);
    world().keepAcrossLoads(gameObject().transform().root().gameObject());
    AdNetworks::plugin(world()).setFullScreenListener(this);
    const PreferencesStore* prefs = world().service<PreferencesStore>();
    // Consent counts as given only when the stored value is 1; a missing store or key gives 0,
    // which means no consent.
    const int consent = prefs ? prefs->getInt(ConsentValue, 0) : 0;
    // The callback may come after the facade has gone, so it holds a handle and checks it instead
    // of capturing this.
    Handle<AdsWrapper> self(this);
    VantraAdsManager::InitializeAds(world(), consent == 1, [self] {
        AdsWrapper* facade = self.get();
        const PreferencesStore* p = facade ? facade->world().service<PreferencesStore>() : nullptr;
        spdlog::info("Initialized with consent : {}", p ? p->getInt(ConsentValue, 0) : 0);
    });
}

void AdsWrapper::onDestroy() {
    // Only the kept facade undoes the setup. A copy on its way out would otherwise unregister the
    // live listener.
    if (instance.get() != this) return;
    AdNetworks::plugin(world()).setFullScreenListener(nullptr);
    // If the facade goes while an ad is up, no close event can reach it any more, so the time
    // scale is given back here.
    freeze_.release(world());
    instance = {};
}

Routine AdsWrapper::WaitForSecondsAndExecuteRealTime(float waitTime, std::function<void()> _action) {
    // Real time, so the wait does not depend on the time scale, which an ad sets to 0.
    co_await wait::realSeconds(waitTime);
    if (_action) _action();
}

void AdsWrapper::later(float seconds, std::function<void()> action) {
    startRoutine("WaitForSecondsAndExecuteRealTime", WaitForSecondsAndExecuteRealTime(seconds, std::move(action)));
}

// The steps run on a clock: the normal banner is hidden at 0 s, the large one at 0.05 s
// (kHideBigDelay), and the new banner is asked for at 0.11 s (kBannerDelay). Keep kBannerDelay
// above kHideBigDelay, or the late hide would come after the show.
void AdsWrapper::ShowBanner(AdSize _adSize, AdPosition _adpos) {
    HideAllBanner();
    later(kBannerDelay, [this, _adSize, _adpos] {
        VantraAdsManager::ShowBannerAd(world(), _adSize, _adpos);
        // Recorded here and not before the wait, because the hide at 0.05 s sets _currentBanner
        // back to Nothing.
        _currentBanner = CurrentBanner::Smart;
        _prevoisAdSize = _adSize;
        _prevoisAdPos = _adpos;
    });
}

void AdsWrapper::ShowBigBanner(AdSize _adSize, AdPosition _adpos) {
    HideAllBanner();
    // Same order as ShowBanner with a longer wait: the large banner hidden at 0.05 s is asked for
    // again at 0.2 s. An earlier request could be taken down by that pending hide.
    later(kBigBannerDelay, [this, _adSize, _adpos] {
        VantraAdsManager::ShowRectBanner(world(), _adSize, _adpos);
        _currentBanner = CurrentBanner::Big;
        _prevoisAdSize = _adSize;
        _prevoisAdPos = _adpos;
    });
}

void AdsWrapper::HideBanner() {
    VantraAdsManager::HideBannerAd(world());
    _currentBanner = CurrentBanner::Nothing;
}

void AdsWrapper::HideBigBanner() {
    VantraAdsManager::HideLargeBanner(world());
    _currentBanner = CurrentBanner::Nothing;
}

void AdsWrapper::HideAllBanner() {
    HideBanner();
    later(kHideBigDelay, [this] { HideBigBanner(); });
    _currentBanner = CurrentBanner::Nothing;
}

// Remembers the kind on screen so that ShowPreviousCurrentBanner can bring it back. With Nothing
// recorded, both kinds are hidden all the same.
void AdsWrapper::HideCurrentBanner() {
    // Must come before the switch, since every hide resets _currentBanner to Nothing.
    _previousBanner = _currentBanner;
    switch (_currentBanner) {
        case CurrentBanner::Nothing: HideAllBanner(); break;
        case CurrentBanner::Smart: HideBanner(); break;
        case CurrentBanner::Big: HideBigBanner(); break;
    }
    _currentBanner = CurrentBanner::Nothing;
}

// Brings a banner back only if RespawnPreviousBanner is set. Size and place come from the one pair
// that both kinds share, filled by the last delayed show.
void AdsWrapper::ShowPreviousCurrentBanner() {
    if (RespawnPreviousBanner) {
        switch (_previousBanner) {
            case CurrentBanner::Nothing: spdlog::info("No Ad to show"); break;
            case CurrentBanner::Smart: ShowBanner(_prevoisAdSize, _prevoisAdPos); break;
            case CurrentBanner::Big: ShowBigBanner(_prevoisAdSize, _prevoisAdPos); break;
        }
    }
    spdlog::info("we will show their ads again");
}

void AdsWrapper::ShowInterstitial() { VantraAdsManager::ShowInterstitialAd(world()); }

void AdsWrapper::setStatus(std::string_view text) {
    if (Text* t = _txtStatus.get()) t->text = text;
}

void AdsWrapper::ShowRewardedAd() {
    // The handler is read only for this log line; the video itself is asked of the primary network
    // below.
    const VideoAdsHandler* handler = VideoAdsHandler::Instance.get();
    spdlog::info("Rewarded placement of the video network: {}", handler ? handler->Rewarded_ID : "(no handler)");
    if (!VantraAdsManager::IsRewardedAdAvailable(world())) {
        setStatus("Show rewarded video not available popup");
        return;
    }
    // The video can outlast the facade; the handle then turns the reward callback into a no-op.
    Handle<AdsWrapper> self(this);
    VantraAdsManager::ShowRewardedAd(world(), [self] {
        if (AdsWrapper* facade = self.get()) facade->RewardedAdSuccessCalled();
    });
}

bool AdsWrapper::rewardedVideoAvailable() { return VantraAdsManager::IsRewardedAdAvailable(world()); }

// Reached from the primary network's callback in ShowRewardedAd and from
// VideoAdsHandler::onShowComplete, so both networks pay in the same way.
void AdsWrapper::RewardedAdSuccessCalled() {
    spdlog::info("RewardedAdSuccessCalled");
    setStatus("Implement your reward here OR call from here");
    grantReward();
}

void AdsWrapper::grantReward() {
    // Set before the routine starts, because GiveReward pays only if it finds the flag set after
    // its wait.
    RewardedAdManager::isAdAvailable = true;
    // The level's reward component, if the scene has one; the flag waits for it otherwise.
    if (auto* rewards = world().findComponent<RewardedAdManager>()) rewards->startRoutine("GiveReward");
}

void AdsWrapper::RewardedAdNotAvailable() { spdlog::info("rewarded ad not available, show UI accordingly"); }

void AdsWrapper::TestingBannerButton() { ShowBanner(AdSize::banner(), AdPosition::Top); }
void AdsWrapper::TestingBigBannerButton() { ShowBigBanner(AdSize::mediumRectangle(), AdPosition::Top); }
// Unlike the two test buttons above, this goes straight to the adapter: nothing is hidden first,
// there is no delay, and _currentBanner stays as it was.
void AdsWrapper::ThoraAlagSeCallKAro() {
    VantraAdsManager::ShowRectBanner(world(), AdSize::mediumRectangle(), AdPosition::Top);
}

// Covers the primary network's ads only; VideoAdsHandler freezes time for the second network with
// its own AdTimeFreeze.
void AdsWrapper::onFullScreenOpened() { freeze_.freeze(world()); }
void AdsWrapper::onFullScreenClosed() { freeze_.release(world()); }

}  // namespace bc
