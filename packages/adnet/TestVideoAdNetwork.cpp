/*
 * Plays the second network: a placement is loaded, becomes ready, and is used up by one show on
 * the shared overlay. Results go to the caller's listener through the queue with the listener as
 * owner, so forget() can drop them; only onShowStart() is called directly. Listeners are used
 * without a null check and must be forgotten before they are destroyed.
 */
#include "packages/adnet/TestVideoAdNetwork.h"

#include <algorithm>
#include <stdexcept>

#include <spdlog/spdlog.h>

#include "packages/adnet/AdNetworks.h"
#include "packages/adnet/TestAdScreen.h"

namespace bc {

TestVideoAdNetwork::~TestVideoAdNetwork() { n_.queue().forget(this); }

TestVideoAdNetwork::Kind TestVideoAdNetwork::kindOf(const std::string& placement) {
    // A case-sensitive search inside the name. Rewarded is tested first, so a name holding both
    // words counts as rewarded.
    if (placement.find("Rewarded") != std::string::npos) return Kind::Rewarded;
    if (placement.find("Interstitial") != std::string::npos) return Kind::Interstitial;
    return Kind::None;
}

void TestVideoAdNetwork::initialize(const std::string& gameId, bool testMode, InitListener* listener) {
    spdlog::debug("test video ads: initialise game {} (test mode {})", gameId, testMode);
    n_.post(n_.test().callbackDelay, listener, [this, listener] {
        // Read when the callback is delivered, so a test may still change the outcome during the
        // delay.
        if (n_.test().initFails) {
            listener->onInitializationFailed(InitError::Internal, "the test network is set to fail");
            return;
        }
        initialized_ = true;
        listener->onInitializationComplete();
    });
}

void TestVideoAdNetwork::load(const std::string& placement, LoadListener* listener) {
    // Thrown straight to the caller, with nothing posted; the other load failures arrive at the
    // listener later.
    if (n_.test().loadThrows) throw std::runtime_error("the test network refuses load requests");
    n_.post(n_.test().loadDelay, listener, [this, placement, listener] { loaded(placement, listener); });
}

void TestVideoAdNetwork::loaded(const std::string& placement, LoadListener* listener) {
    const Kind kind = kindOf(placement);
    // Checked after the load delay, not at the request. With the default times, a load requested
    // right after initialize() succeeds, because initialisation is delivered at 0.1 s and the load
    // at 0.5 s.
    if (!initialized_)
        return listener->onAdFailedToLoad(placement, LoadError::Initialize, "the network is not initialised");
    if (kind == Kind::None)
        return listener->onAdFailedToLoad(placement, LoadError::InvalidArgument, "no such placement");
    const bool fills = kind == Kind::Rewarded ? n_.test().videoRewarded : n_.test().videoInterstitial;
    if (n_.test().loadFails || !fills) return listener->onAdFailedToLoad(placement, LoadError::NoFill, "no ad to show");
    // Kept without duplicates: loading a placement twice still allows only one show.
    if (std::find(ready_.begin(), ready_.end(), placement) == ready_.end()) ready_.push_back(placement);
    listener->onAdLoaded(placement);
}

void TestVideoAdNetwork::show(const std::string& placement, ShowListener* listener) {
    auto it = std::find(ready_.begin(), ready_.end(), placement);
    TestAdScreen* screen = n_.screen();
    if (it == ready_.end() || !screen || screen->fullScreenShown()) {
        // Not being ready outranks the other reasons. Internal means there is no screen to draw
        // on. A ready placement refused for either of those reasons stays ready for another try.
        const ShowError error = it == ready_.end() ? ShowError::NotReady
                                : screen      ? ShowError::AlreadyShowing
                                              : ShowError::Internal;
        n_.post(n_.test().callbackDelay, listener,
                [placement, listener, error] { listener->onShowFailure(placement, error, "cannot show now"); });
        return;
    }
    // One load pays for one show; the next needs a new load.
    ready_.erase(it);
    showingFor_ = listener;
    const bool rewarded = kindOf(placement) == Kind::Rewarded;
    screen->showFullScreen(rewarded ? "Rewarded video (second network)" : "Interstitial (second network)",
                           rewarded ? n_.test().rewardedSeconds : n_.test().interstitialSeconds,
                           [this, placement, listener](bool watched) {
                               // The queue cannot drop this callback, because the screen holds it
                               // until the ad is closed. The comparison does that job: after
                               // forget() the overlay still closes, but the listener is not
                               // touched.
                               if (showingFor_ != listener) return;  // forgotten while its ad was up
                               showingFor_ = nullptr;
                               n_.post(n_.test().callbackDelay, listener, [placement, listener, watched] {
                                   listener->onShowComplete(placement, watched ? CompletionState::Completed
                                                                               : CompletionState::Skipped);
                               });
                           });
    listener->onShowStart(placement);
}

void TestVideoAdNetwork::forget(const void* listener) {
    n_.queue().forget(listener);
    // Covers the ad now on screen, whose completion has not been posted yet.
    if (showingFor_ == listener) showingFor_ = nullptr;
}

}  // namespace bc
