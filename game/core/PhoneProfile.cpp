/*
 * Sets a world up for touch play and then for its graphics level. Input and UI take the screen's
 * size and insets first; the stored settings are applied last, after a missing graphics choice has
 * been filled in.
 */
#include "game/core/PhoneProfile.h"

#include <spdlog/spdlog.h>

#include "game/core/SavedKeys.h"
#include "game/core/StoredSettings.h"
#include "platform/device/PhoneScreen.h"
#include "platform/input/Input.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/scene/World.h"
#include "platform/ui/UiSystem.h"

namespace bc {

void PhoneProfile::apply(World& world, const PhoneScreen& screen) {
    const ScreenInsets in = screen.insets();
    if (Input* input = world.service<Input>()) {
        input->setTouchOnly(true);
        input->setScreenSize(screen.width(), screen.height());
    }
    if (UiSystem* ui = world.service<UiSystem>()) ui->setSafeInsets(in);
    spdlog::info("phone profile: {}x{}, safe insets left {}, right {}, bottom {}, top {}; touch only",
                 screen.width(), screen.height(), in.left, in.right, in.bottom, in.top);
    PreferencesStore* prefs = world.service<PreferencesStore>();
    if (!prefs) {
        // With nowhere to store a choice, low is applied directly.
        StoredSettings::applyQuality(world, 0);
        return;
    }
    // Tested by key, so a stored 1 is kept; the 0 must be written before applyStored reads it.
    if (!prefs->hasKey(SavedKeys::kGraphics)) {
        prefs->setInt(SavedKeys::kGraphics, 0);
        spdlog::info("phone profile: graphics level low (none chosen yet)");
    }
    StoredSettings::applyStored(world);
}

}  // namespace bc
