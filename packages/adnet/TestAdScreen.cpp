/*
 * Draws the test ads by switching the template's objects on and off, and hands each button press
 * back through a stored callback. A full-screen ad sets the time left, onUpdate() counts it down,
 * and Close() works only once it is zero. The consent dialog follows the same pattern without a
 * timer. Object and text handles are checked before use, so a missing part is skipped.
 */
#include "packages/adnet/TestAdScreen.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/reflect/TypeRegistry.h"
#include "platform/runtime/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace bc {

namespace {

void setShown(const Handle<GameObject>& o, bool on) {
    if (GameObject* g = o.get()) g->setActive(on);
}

// The anchor corner of a position (fractions of the screen) and which way the banner grows from it.
glm::vec2 anchorOf(AdPosition p) {
    // The same fractions serve as screen anchor and as the banner's own pivot in place(). Y grows
    // upwards, so 1 is the top.
    switch (p) {
        case AdPosition::Top: return {0.5f, 1.f};
        case AdPosition::Bottom: return {0.5f, 0.f};
        case AdPosition::TopLeft: return {0.f, 1.f};
        case AdPosition::TopRight: return {1.f, 1.f};
        case AdPosition::BottomLeft: return {0.f, 0.f};
        case AdPosition::BottomRight: return {1.f, 0.f};
        case AdPosition::Center: return {0.5f, 0.5f};
    }
    return {0.5f, 1.f};
}

// Named by its size (both banners of the plugin may show either size), short enough for the smallest.
std::string_view kindOf(AdSize size) { return size == AdSize::mediumRectangle() ? "test ad" : "test banner"; }

void place(GameObject& o, AdSize size, AdPosition position) {
    auto* rt = o.getComponent<RectTransform>();
    if (!rt) return;
    const glm::vec2 a = anchorOf(position);
    const glm::vec2 s(static_cast<float>(size.width), static_cast<float>(size.height));
    // For 320x50 at Bottom the anchor is (0.5, 0), giving offsets (-160, 0) to (160, 50): centred
    // and resting on the lower edge. For 300x250 at TopRight they are (-300, -250) to (0, 0).
    const glm::vec2 min = -s * a;  // the banner's corner at the anchor touches the screen's edge
    rt->setAnchors(a, a);
    rt->setOffsets(min, min + s);
}

}  // namespace

void TestAdScreen::reflect(TypeRegistry& r) {
    // The registered names are strings of their own: renaming a member does not rename what data
    // refers to.
    r.add<TestAdScreen>()
        .field<&TestAdScreen::banner>("banner")
        .field<&TestAdScreen::bannerLabel>("bannerLabel")
        .field<&TestAdScreen::largeBanner>("largeBanner")
        .field<&TestAdScreen::largeBannerLabel>("largeBannerLabel")
        .field<&TestAdScreen::fullScreen>("fullScreen")
        .field<&TestAdScreen::fullScreenKind>("fullScreenKind")
        .field<&TestAdScreen::countdown>("countdown")
        .field<&TestAdScreen::closeButton>("closeButton")
        .field<&TestAdScreen::consent>("consent")
        .op<&TestAdScreen::Close>("Close")
        .op<&TestAdScreen::ConsentAllow>("ConsentAllow")
        .op<&TestAdScreen::ConsentDeny>("ConsentDeny");
}

void TestAdScreen::showBanner(bool large, AdSize size, AdPosition position) {
    // `large` picks which of the two banner objects to use, not its size. Showing one that is
    // already up moves and relabels it.
    GameObject* o = (large ? largeBanner : banner).get();
    if (!o) return;
    place(*o, size, position);
    if (Text* t = (large ? largeBannerLabel : bannerLabel).get())
        t->text = fmt::format("{} {}x{} {}", kindOf(size), size.width, size.height, adPositionName(position));
    o->setActive(true);
}

void TestAdScreen::hideBanner(bool large) { setShown(large ? largeBanner : banner, false); }

bool TestAdScreen::bannerShown(bool large) const {
    const GameObject* o = (large ? largeBanner : banner).get();
    return o && o->activeSelf();
}

void TestAdScreen::showFullScreen(const std::string& kind, double seconds, std::function<void(bool)> closed) {
    closed_ = std::move(closed);
    left_ = seconds;
    // No countdown value is -1, so the showCountdown() call below always writes the text and sets
    // the close button, even when the last ad ended on the same second.
    shownSecond_ = -1;
    if (Text* t = fullScreenKind.get()) t->text = kind;
    setShown(fullScreen, true);
    showCountdown();
}

bool TestAdScreen::fullScreenShown() const {
    const GameObject* o = fullScreen.get();
    return o && o->activeSelf();
}

void TestAdScreen::showConsent(std::function<void(bool)> answered) {
    answered_ = std::move(answered);
    setShown(consent, true);
}

bool TestAdScreen::consentShown() const {
    const GameObject* o = consent.get();
    return o && o->activeSelf();
}

void TestAdScreen::onUpdate() {
    if (!fullScreenShown() || left_ <= 0.0) return;
    // Clamped to exactly 0, the value that lets the close button appear.
    left_ = std::max(0.0, left_ - time().unscaledDeltaTime());
    showCountdown();
}

void TestAdScreen::showCountdown() {
    // Written only when the whole second shown changes: no text work on most frames.
    const int second = static_cast<int>(std::ceil(left_));
    if (second == shownSecond_) return;
    shownSecond_ = second;
    setShown(closeButton, second == 0);
    if (Text* t = countdown.get()) t->text = second == 0 ? "You can close the ad now" : fmt::format("Ends in {}", second);
}

void TestAdScreen::Close() {
    if (!fullScreenShown() || left_ > 0.0) return;
    setShown(fullScreen, false);
    // The callback is moved out and the member cleared before the call, so a callback that opens
    // another ad can store its own without losing it.
    auto closed = std::move(closed_);
    closed_ = nullptr;
    // Always true, since an ad cannot be closed before its countdown has ended.
    if (closed) closed(true);
}

void TestAdScreen::answer(bool agreed) {
    // A press after the dialog has gone is ignored, so one question gets one answer.
    if (!consentShown()) return;
    setShown(consent, false);
    auto answered = std::move(answered_);
    answered_ = nullptr;
    if (answered) answered(agreed);
}

void TestAdScreen::ConsentAllow() { answer(true); }
void TestAdScreen::ConsentDeny() { answer(false); }

}  // namespace bc
