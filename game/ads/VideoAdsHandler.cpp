/*
 * Runs the second ad network and listens to its init, load and show events. A request starts a
 * load, the loaded event shows the ad at once, and the show events freeze game time, pay a
 * finished rewarded video through AdsWrapper and give time back. App-open ads of the primary
 * plugin are turned off along the way and on again by Lateee, some time after the show completes.
 * One handler is kept across scene loads as Instance, and it must withdraw its listeners when
 * destroyed.
 */
#include "game/ads/VideoAdsHandler.h"

#include <exception>

#include <spdlog/spdlog.h>

#include "game/ads/AdsWrapper.h"
#include "packages/adnet/AdNetworks.h"
#include "packages/adnet/AdPlugin.h"
#include "platform/device/Device.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Text.h"

namespace bc {

Handle<VideoAdsHandler> VideoAdsHandler::Instance;

void VideoAdsHandler::reflect(TypeRegistry& r) {
    r.add<VideoAdsHandler>()
        .field<&VideoAdsHandler::_androidGameId>("_androidGameId")
        .field<&VideoAdsHandler::_iOSGameId>("_iOSGameId")
        .field<&VideoAdsHandler::_gameId>("_gameId")
        .field<&VideoAdsHandler::_testMode>("_testMode")
        .field<&VideoAdsHandler::Rewarded_ID>("Rewarded_ID")
        .field<&VideoAdsHandler::Interstitial_ID>("Interstitial_ID")
        .field<&VideoAdsHandler::_rewardedReadyStatus>("_rewardedReadyStatus")
        .op<&VideoAdsHandler::InitializeAds>("InitializeAds")
        .op<&VideoAdsHandler::LoadInerstitialAd>("LoadInerstitialAd")
        .op<&VideoAdsHandler::LoadRewardedAd>("LoadRewardedAd")
        .op<&VideoAdsHandler::LoadBannerAd>("LoadBannerAd")
        .op<&VideoAdsHandler::Lateee>("Lateee");
}

void VideoAdsHandler::onCreate() {
    if (!Instance.get()) {
        Instance = Handle<VideoAdsHandler>(this);
        live_ = true;
        // The whole hierarchy is kept from its root up, so the component need not sit on a root
        // object.
        world().keepAcrossLoads(gameObject().transform().root().gameObject());
    } else {
        world().destroy(*this);  // a later load of scene 0: the component only, its object stays
    }
    if (AdNetworks::video(world()).isInitialized())
        spdlog::info("Advertisement is Initialized");
    else
        InitializeAds();
}

void VideoAdsHandler::onDestroy() {
    // The network holds the three listeners as three pointers: none may be called once this goes.
    VideoAdNetwork& network = AdNetworks::video(world());
    // Each listener base has its own address inside this object, and the casts pick which of the
    // three pointers is withdrawn. A new listener base would need its own line here, before the
    // early return, which copies also take.
    network.forget(static_cast<VideoAdNetwork::InitListener*>(this));
    network.forget(static_cast<VideoAdNetwork::LoadListener*>(this));
    network.forget(static_cast<VideoAdNetwork::ShowListener*>(this));
    // Only the handler that became Instance set live_; a copy has no time or handle to give back.
    if (!live_) return;
    // If the handler goes during a show, no completion event will follow to restart game time.
    freeze_.release(world());
    if (Instance.get() == this) Instance = {};
}

void VideoAdsHandler::InitializeAds() {
    const Device* device = world().service<Device>();
    // Anything but iOS takes the Android id, also when the world has no Device service. The value
    // set in _gameId by a designer is overwritten.
    _gameId = device && device->platform() == "iOS" ? _iOSGameId : _androidGameId;
    AdNetworks::video(world()).initialize(_gameId, _testMode, this);
}

// An exception from the network ends here as a warning, so callers such as ShowInterstitialAd
// carry on without an ad; the load is not tried again.
void VideoAdsHandler::load(const std::string& placement) {
    try {
        AdNetworks::video(world()).load(placement, this);
    } catch (const std::exception& e) {
        spdlog::warn("Problem loading {}: {}", placement, e.what());
    }
}

void VideoAdsHandler::LoadInerstitialAd() { load(Interstitial_ID); }

void VideoAdsHandler::LoadRewardedAd() {
    AdNetworks::plugin(world()).setAppOpenAllowed(false);
    load(Rewarded_ID);
}

void VideoAdsHandler::Lateee() { AdNetworks::plugin(world()).setAppOpenAllowed(true); }

// Lets through only the two placements set on this component. The loaded, show start and show
// complete events use it before they act; the failure and click events only log and skip it.
bool VideoAdsHandler::known(const std::string& placement, const char* callback) const {
    if (placement == Interstitial_ID || placement == Rewarded_ID) return true;
    spdlog::warn("video ads: {} for an unknown placement \"{}\" ignored", callback, placement);
    return false;
}

void VideoAdsHandler::onInitializationComplete() {
    spdlog::info("Video ads initialization complete.");
    LoadInerstitialAd();
}

void VideoAdsHandler::onInitializationFailed(VideoAdNetwork::InitError error, const std::string& message) {
    spdlog::warn("Video ads initialization failed: {} - {}", VideoAdNetwork::name(error), message);
}

// Loading leads straight to showing: no ad is held back for later, so ask for a load only when the
// ad may appear as soon as it arrives.
void VideoAdsHandler::onAdLoaded(const std::string& placement) {
    if (!known(placement, "loaded")) return;
    AdNetworks::plugin(world()).setAppOpenAllowed(false);
    spdlog::info("Ad Loaded: {}", placement);
    AdNetworks::video(world()).show(placement, this);
}

void VideoAdsHandler::onAdFailedToLoad(const std::string& placement, VideoAdNetwork::LoadError error,
                                       const std::string& message) {
    spdlog::warn("Error showing Ad Unit {}: {} - {}", placement, VideoAdNetwork::name(error), message);
}

void VideoAdsHandler::onShowFailure(const std::string& placement, VideoAdNetwork::ShowError error,
                                    const std::string& message) {
    spdlog::warn("Error showing Ad Unit {}: {} - {}", placement, VideoAdNetwork::name(error), message);
}

void VideoAdsHandler::onShowStart(const std::string& placement) {
    if (!known(placement, "show start")) return;
    spdlog::info("Video ad show started: {}", placement);
    // Time stops when the ad really starts, not when it is asked for, so the game runs on while it
    // loads.
    freeze_.freeze(world());
}

void VideoAdsHandler::onShowClick(const std::string& placement) { spdlog::info("Video ad clicked: {}", placement); }

// Handles both placements; only the reward depends on which one it was. A rewarded video that ends
// in a state other than Completed pays nothing, yet time is still given back and app-open ads are
// still turned on later.
void VideoAdsHandler::onShowComplete(const std::string& placement, VideoAdNetwork::CompletionState state) {
    if (!known(placement, "show complete")) return;
    spdlog::info("Video ad show complete: {} {}", placement, VideoAdNetwork::name(state));
    spdlog::info("Video ad closed: {}", placement);
    if (placement == Rewarded_ID && state == VideoAdNetwork::CompletionState::Completed) {
        spdlog::info("rewared Player");
        // The facade marks the reward and starts the payout, as it does for the primary network;
        // without a facade there is no payout.
        if (AdsWrapper* facade = AdsWrapper::Instance()) facade->RewardedAdSuccessCalled();
    }
    freeze_.release(world());
    // The method is named by a string, so renaming Lateee means changing this text too. The delay
    // keeps app-open ads off for kAppOpenDelay after the ad has closed.
    invoke("Lateee", kAppOpenDelay);
}

}  // namespace bc
