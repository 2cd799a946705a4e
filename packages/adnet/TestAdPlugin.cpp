/*
 * Plays the primary network by driving the shared test overlay and posting the answers back
 * through the networks' queue. Availability is the matching setting plus a free overlay, and both
 * full-screen kinds go through one helper. Callbacks are posted with this plugin as owner, which
 * lets the destructor drop those still waiting.
 */
#include "packages/adnet/TestAdPlugin.h"

#include <spdlog/spdlog.h>

#include "packages/adnet/AdNetworks.h"
#include "packages/adnet/TestAdScreen.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/scene/World.h"

namespace bc {

TestAdPlugin::~TestAdPlugin() { n_.queue().forget(this); }

void TestAdPlugin::initialize(bool consent, std::function<void()> done) {
    spdlog::debug("test ads: initialise (consent {})", consent);
    PreferencesStore* prefs = n_.world().service<PreferencesStore>();
    // Asks for the screen last, so the overlay is not created here when no dialog is needed.
    // Without preferences, with a stored choice or without a screen, initialisation goes on with
    // no question.
    TestAdScreen* screen = n_.test().consentDialog && prefs && !prefs->hasKey(kConsentKey) ? n_.screen() : nullptr;
    if (!screen) {
        n_.post(n_.test().callbackDelay, this, std::move(done));
        return;
    }
    // The dialog writes the choice; initialisation finishes once it is made.
    screen->showConsent([this, done = std::move(done)](bool agreed) {
        // The store is looked up again because the answer comes frames later. Storing 0 for a
        // refusal also counts as a choice, so the dialog does not return.
        if (PreferencesStore* p = n_.world().service<PreferencesStore>()) p->setInt(kConsentKey, agreed ? 1 : 0);
        n_.post(n_.test().callbackDelay, this, done);
    });
}

void TestAdPlugin::showBanner(AdSize size, AdPosition position) {
    if (!n_.test().banners) return;
    if (TestAdScreen* s = n_.screen()) s->showBanner(false, size, position);
}

void TestAdPlugin::hideBanner() {
    if (TestAdScreen* s = n_.screen()) s->hideBanner(false);
}

void TestAdPlugin::showLargeBanner(AdSize size, AdPosition position) {
    if (!n_.test().banners) return;
    if (TestAdScreen* s = n_.screen()) s->showBanner(true, size, position);
}

void TestAdPlugin::hideLargeBanner() {
    if (TestAdScreen* s = n_.screen()) s->hideBanner(true);
}

bool TestAdPlugin::fullScreenFree() const {
    // The overlay is shared with the second network, so an ad of either one makes this false.
    TestAdScreen* s = n_.screen();
    return s && !s->fullScreenShown();
}

bool TestAdPlugin::isInterstitialAvailable() const { return n_.settings().test.interstitial && fullScreenFree(); }
bool TestAdPlugin::isRewardedAvailable() const { return n_.settings().test.rewarded && fullScreenFree(); }

void TestAdPlugin::showInterstitial() {
    if (isInterstitialAvailable()) showFullScreen("Interstitial", n_.test().interstitialSeconds, nullptr);
}

void TestAdPlugin::showRewarded(std::function<void()> earned) {
    if (isRewardedAvailable()) showFullScreen("Rewarded video", n_.test().rewardedSeconds, std::move(earned));
}

// Callers check availability first, which is what makes the screen non-null here. The listener
// hears of the opening at once, before the ad is drawn, but of the closing only after the callback
// delay.
void TestAdPlugin::showFullScreen(const char* kind, double seconds, std::function<void()> earned) {
    if (listener_) listener_->onFullScreenOpened();
    n_.screen()->showFullScreen(kind, seconds, [this, earned = std::move(earned)](bool watched) {
        n_.post(n_.test().callbackDelay, this, [this, earned, watched] {
            // Closing is told before the reward, so whoever froze the game hears of it before
            // `earned` runs. The listener is read at delivery, so one set meanwhile gets the call.
            if (listener_) listener_->onFullScreenClosed();
            if (watched && earned) earned();
        });
    });
}

}  // namespace bc
