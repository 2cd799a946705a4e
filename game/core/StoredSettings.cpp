/*
 * Passes the stored choices to the render and audio services. applyStored reads and checks them,
 * and applyQuality turns the level into render switches; a missing service or key leaves its
 * settings alone.
 */
#include "game/core/StoredSettings.h"

#include <algorithm>
#include <optional>

#include "game/core/SavedKeys.h"
#include "platform/audio/AudioService.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/render/RenderQuality.h"
#include "platform/scene/World.h"

namespace bc {

void StoredSettings::applyQuality(World& world, int quality) {
    if (auto* render = world.service<RenderQuality>()) {
        render->imageEffects = quality != 0;
        // An empty value sets no fixed detail, leaving it to distance.
        render->meshDetail = quality == 0 ? std::optional<MeshDetail>(MeshDetail::Medium) : std::nullopt;
        render->shadows = quality != 0;
        render->finishedLook = quality != 0;
        render->ambientOcclusion = quality != 0;
    }
}

void StoredSettings::applyStored(World& world) {
    const PreferencesStore* prefs = world.service<PreferencesStore>();
    if (!prefs) return;
    const int quality = prefs->getInt(SavedKeys::kGraphics, -1);
    // The default of -1 fails this test, so an absent key changes nothing.
    if (quality == 0 || quality == 1) applyQuality(world, quality);
    if (prefs->hasKey(SavedKeys::kSoundVolume))
        if (auto* audio = world.service<AudioService>())
            audio->setVolume(std::clamp(prefs->getFloat(SavedKeys::kSoundVolume, 1.f), 0.f, 1.f));
}

}  // namespace bc
