/*
 * Swaps the shared SceneLook fog around one camera's render. onEnable hooks a pair of callbacks on
 * the camera: beforeRender stores the scene's values in the previous fields and may overwrite
 * them, and afterRender writes the stored values back. The fields hold a single saved state, so
 * each beforeRender must be followed by its afterRender before the next. onDisable removes both
 * hooks.
 */
#include "game/effects/FogDensity.h"

#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/SceneLook.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace bc {

void FogDensity::reflect(TypeRegistry& r) {
    r.enumeration<FogModes>("FogDensity.FogModes", {{"Exponential", 0}, {"ExponentialSquared", 1}, {"Linear", 2}});
    r.add<FogDensity>()
        .field<&FogDensity::fog>("fog")
        .field<&FogDensity::fogColor>("fogColor")
        .field<&FogDensity::fogDensity>("fogDensity")
        .field<&FogDensity::fogMode>("fogMode");
}

// The two enums are matched by name rather than cast, so neither depends on the other's numbering.
FogDensity::FogModes FogDensity::toModes(FogMode mode) {
    switch (mode) {
        case FogMode::Linear: return FogModes::Linear;
        case FogMode::Exponential: return FogModes::Exponential;
        case FogMode::ExponentialSquared: return FogModes::ExponentialSquared;
    }
    // Reached only for a value outside the enum.
    return FogModes::Exponential;
}

FogMode FogDensity::toEngine(FogModes mode) {
    switch (mode) {
        case FogModes::Exponential: return FogMode::Exponential;
        case FogModes::ExponentialSquared: return FogMode::ExponentialSquared;
        case FogModes::Linear: return FogMode::Linear;
    }
    return FogMode::Exponential;
}

void FogDensity::onEnable() {
    links_.camera = gameObject().getComponent<Camera>();
    if (!links_.camera) return;
    links_.before = links_.camera->beforeRender().add([this](Camera&) { beforeRender(); });
    links_.after = links_.camera->afterRender().add([this](Camera&) { afterRender(); });
}

void FogDensity::onDisable() {
    if (Camera* camera = links_.camera) {
        camera->beforeRender().remove(links_.before);
        camera->afterRender().remove(links_.after);
    }
    links_.camera = nullptr;
    links_.before = links_.after = 0;
}

void FogDensity::beforeRender() {
    SceneLook* look = world().service<SceneLook>();
    if (!look) return;
    Fog& f = look->fog;
    previousFog = f.enabled;
    previousFogColor = f.color;
    previousFogDensity = f.density;
    previousFogMode = toModes(f.mode);
    // Saving comes before this test because afterRender restores regardless of `fog`; skipping it
    // would write stale values over the scene's.
    if (!fog) return;
    f.enabled = true;
    f.color = fogColor;
    f.density = fogDensity;
    f.mode = toEngine(fogMode);
}

void FogDensity::afterRender() {
    SceneLook* look = world().service<SceneLook>();
    if (!look) return;
    Fog& f = look->fog;
    f.enabled = previousFog;
    f.color = previousFogColor;
    f.density = previousFogDensity;
    f.mode = toEngine(previousFogMode);
}

}  // namespace bc
