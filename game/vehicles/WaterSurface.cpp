/*
 * Answers where water lies and how high it stands at a given place and time. A caller finds a
 * surface with under() and then asks it for heightAt(), which does not check coverage itself.
 */
#include "game/vehicles/WaterSurface.h"

#include <cmath>

#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace bc {

void WaterSurface::reflect(TypeRegistry& r) {
    r.add<WaterSurface>()
        .field<&WaterSurface::size>("size")
        .field<&WaterSurface::waveHeight>("waveHeight")
        .field<&WaterSurface::wavePeriod>("wavePeriod")
        .field<&WaterSurface::waveLength>("waveLength");
}

bool WaterSurface::covers(const glm::vec3& point) const {
    // The inverse transform removes position, rotation and scale; multiplying the scale back in
    // compares real metres. At x scale 2, a point 8 m off is local 4, and 4 x 2 = 8 lies within
    // half of a 20 m width. Height is ignored.
    const glm::vec3 local = gameObject().transform().inverseTransformPoint(point);
    const glm::vec3 scale = gameObject().transform().lossyScale();
    return std::abs(local.x * scale.x) <= size.x * 0.5f && std::abs(local.z * scale.z) <= size.y * 0.5f;
}

float WaterSurface::heightAt(const glm::vec3& point, double time) const {
    const float level = gameObject().transform().position().y;
    // Without a positive height or period the water is flat, which also avoids dividing by a zero
    // period.
    if (!(waveHeight > 0.f) || !(wavePeriod > 0.f)) return level;
    constexpr double kTwoPi = 6.283185307179586;
    const double along = waveLength > 0.f ? point.z / waveLength : 0.0;
    // With the defaults, at z = 0 and 0.75 s the phase is a quarter turn, so the surface stands
    // 0.05 above its level; z = 12 gives the same height.
    return level + waveHeight * static_cast<float>(std::sin(kTwoPi * (time / wavePeriod + along)));
}

WaterSurface* WaterSurface::under(const World& world, const glm::vec3& point) {
    for (Component* c : world.findComponents(WaterSurface::staticType())) {
        auto* water = static_cast<WaterSurface*>(c);
        // Where surfaces overlap, the first one in findComponents() order wins, not the highest or
        // nearest.
        if (water->isActiveAndEnabled() && water->covers(point)) return water;
    }
    return nullptr;
}

}  // namespace bc
