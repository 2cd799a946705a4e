#pragma once
#include <functional>
#include <string>

#include "packages/adnet/AdTypes.h"
#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"

namespace bc {

class GameObject;
class Text;
class TypeRegistry;

// What the test ad networks draw (templates/adnet/TestAds.json, a screen canvas over everything): the two
// banners as labelled rectangles at their size and position, one full-screen "test ad" overlay with a
// countdown and a close button, and the primary network's consent dialog. The networks drive it; its
// buttons report back to them. The countdown runs in real time, so it runs while the game is frozen.
class TestAdScreen : public Behaviour {
    BC_COMPONENT(TestAdScreen, Behaviour)
  public:
    Handle<GameObject> banner;
    Handle<Text> bannerLabel;
    Handle<GameObject> largeBanner;
    Handle<Text> largeBannerLabel;
    Handle<GameObject> fullScreen;
    Handle<Text> fullScreenKind;
    Handle<Text> countdown;
    Handle<GameObject> closeButton;
    Handle<GameObject> consent;

    void showBanner(bool large, AdSize size, AdPosition position);
    void hideBanner(bool large);
    bool bannerShown(bool large) const;
    // `closed(watchedToTheEnd)` runs when the close button is pressed.
    void showFullScreen(const std::string& kind, double seconds, std::function<void(bool)> closed);
    bool fullScreenShown() const;
    double secondsLeft() const { return left_; }
    // `answered(agreed)` runs when one of the dialog's buttons is pressed.
    void showConsent(std::function<void(bool)> answered);
    bool consentShown() const;

    // Buttons of the overlay and the dialog.
    void Close();
    void ConsentAllow();
    void ConsentDeny();

    void onUpdate() override;

    static void reflect(TypeRegistry& r);

  private:
    void showCountdown();
    void answer(bool agreed);

    double left_ = 0.0;
    int shownSecond_ = -1;
    std::function<void(bool)> closed_;
    std::function<void(bool)> answered_;
};

}  // namespace bc
