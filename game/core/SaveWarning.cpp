/*
 * Watches the preferences store each frame, retries pending writes and shows one line per spell of
 * trouble. told_ marks the spell and shown_ times the line within it, so the line can hide while
 * the spell goes on.
 */
#include "game/core/SaveWarning.h"

#include "platform/prefs/PreferencesStore.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Text.h"

namespace bc {

void SaveWarning::reflect(TypeRegistry& r) {
    r.add<SaveWarning>()
        .field<&SaveWarning::line>("line")
        .expected()
        .field<&SaveWarning::showSeconds>("showSeconds")
        .field<&SaveWarning::retrySeconds>("retrySeconds");
}

void SaveWarning::onStart() {
    show(false);
}

void SaveWarning::onUpdate() {
    PreferencesStore* prefs = world().service<PreferencesStore>();
    if (!prefs) return;
    const float dt = world().time().unscaledDeltaTime();
    // Time is added only while writes are pending, since the first test short-circuits the sum.
    if (prefs->writesPending() && (sinceRetry_ += dt) >= retrySeconds) {
        sinceRetry_ = 0.f;
        prefs->retryWrites();
    }
    const bool unsaved = !prefs->persistent() || prefs->writesPending();
    if (unsaved && !told_) {
        told_ = true;
        shown_ = 0.f;
        if (Text* t = line.get()) t->SetText(prefs->persistent() ? kNotSaving : kNotKept);
        show(true);
    } else if (!unsaved && told_) {
        told_ = false;
        show(false);
    }
    // Stops counting at the limit, so the line is hidden once; told_ stays true and keeps it from
    // returning.
    if (told_ && shown_ < showSeconds && (shown_ += dt) >= showSeconds) show(false);
}

void SaveWarning::show(bool on) {
    if (Text* t = line.get()) t->gameObject().setActive(on);
}

}  // namespace bc
