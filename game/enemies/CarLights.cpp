/*
 * Switches headlights and lamp glow together by how dark the sky colour is. The sky is judged
 * every frame, but the lights are written only when the answer changes.
 */
#include "game/enemies/CarLights.h"

#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneLook.h"
#include "platform/scene/World.h"

namespace bc {

void CarLights::reflect(TypeRegistry& r) {
    r.add<CarLights>()
        .field<&CarLights::headlights>("headlights")
        .field<&CarLights::lamps>("lamps")
        .field<&CarLights::nightSky>("nightSky")
        .field<&CarLights::lampGlow>("lampGlow");
}

bool CarLights::night() const {
    const SceneLook* look = world().service<SceneLook>();
    // Without a scene look it counts as day.
    if (!look) return false;
    const Color& sky = look->skyboxColor;
    // Brightness with green weighing most: a sky of (0.1, 0.1, 0.2) gives about 0.111, night only
    // if `nightSky` is higher.
    return 0.299f * sky.r + 0.587f * sky.g + 0.114f * sky.b < nightSky;
}

void CarLights::onStart() {
    apply(night());
}

void CarLights::onUpdate() {
    const bool on = night();
    // Before the first `apply`, `lit_` says nothing about the real lights, so `applied_` forces
    // one write.
    if (!applied_ || on != lit_) apply(on);
}

void CarLights::apply(bool on) {
    lit_ = on;
    applied_ = true;
    for (const Handle<Light>& h : headlights)
        if (Light* l = h.get()) l->setEnabled(on);
    for (const Handle<MeshRenderer>& h : lamps)
        if (MeshRenderer* m = h.get()) m->emission = on ? lampGlow : 0.f;
}

}  // namespace bc
