/*
 * Chooses the point and spot lights that objects are shaded with, in two stages. beginFrame comes
 * first: it copies the usable lights, weighs their strength by closeness to the eye and leaves at
 * most kMaxFrameLights in lights_. pick then ranks that list for one bounding sphere and returns
 * indices into it, so its results go stale at the next beginFrame. A spot's cone plays no part in
 * the ranking.
 */
#include "platform/render/LightPicker.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Light.h"
#include "platform/render/SceneLook.h"
#include "platform/scene/Transform.h"

namespace bc {

// Squares 1 - x² so that the light fades smoothly to 0 at its range: 5 m from a light of range 10,
// k is 0.75 and the result 0.5625.
float LightPicker::falloff(float distance, float range) {
    if (range <= 0.f || distance >= range) return 0.f;
    const float x = distance / range;
    const float k = 1.f - x * x;
    return k * k;
}

void LightPicker::beginFrame(const SceneLook& look, const glm::vec3& eye) {
    all_.clear();
    for (const Light* l : look.lights()) {
        if (l->lightType == LightType::Directional || l->intensity <= 0.f || l->range <= 0.f) continue;
        FrameLight f;
        f.position = l->transform().position();
        f.range = l->range;
        f.color = glm::vec3(l->color.r, l->color.g, l->color.b) * l->intensity;
        const float eyeDistance = glm::length(f.position - eye) / l->range;
        f.strength = l->intensity / (1.f + eyeDistance * eyeDistance);
        if (l->lightType == LightType::Spot) {
            f.direction = glm::normalize(l->direction());
            // The clamp keeps the half angle below 90 degrees and so the cosine above 0; a 30
            // degree spot stores cos 15°, about 0.966.
            f.cosHalfAngle = std::cos(glm::radians(std::clamp(l->spotAngle, 1.f, 179.f) * 0.5f));
        }
        all_.push_back(f);
    }
    lights_.clear();
    if (all_.size() <= static_cast<std::size_t>(kMaxFrameLights)) {
        lights_.assign(all_.begin(), all_.end());
        return;
    }
    // Too many for the shaders: the ones whose reach comes nearest the eye.
    byDistance_.clear();
    for (std::size_t i = 0; i < all_.size(); ++i)
        byDistance_.push_back({glm::length(all_[i].position - eye) - all_[i].range, static_cast<int>(i)});
    // Brings the smallest keys to the front, in no set order among themselves. A key is negative
    // when the eye is within the light's range.
    std::nth_element(byDistance_.begin(), byDistance_.begin() + kMaxFrameLights, byDistance_.end(),
                     [](const Candidate& a, const Candidate& b) { return a.key < b.key; });
    for (int i = 0; i < kMaxFrameLights; ++i)
        lights_.push_back(all_[static_cast<std::size_t>(byDistance_[static_cast<std::size_t>(i)].index)]);
}

LightPicker::Picks LightPicker::pick(const glm::vec3& center, float radius, int budget) const {
    Picks out;
    out.fill(-1.f);
    budget = std::clamp(budget, 0, kMaxPerObject);
    if (budget == 0) return out;
    // The best `budget` by what reaches the sphere's nearest point, kept sorted in a small array.
    float best[kMaxPerObject];
    int count = 0;
    for (std::size_t i = 0; i < lights_.size(); ++i) {
        const FrameLight& l = lights_[i];
        const float gap = std::max(glm::length(l.position - center) - radius, 0.f);
        const float reach = falloff(gap, l.range);
        if (reach <= 0.f) continue;
        // Ties (a sphere round the light) go to the nearer centre.
        const float score = l.strength * reach - 1e-4f * gap;
        if (count == budget && score <= best[count - 1]) continue;
        // Starts at the next free slot, or at the last one, whose light drops out. With budget 2
        // and scores 0.9 and 0.4, a 0.6 replaces the 0.4, while a 1.0 also moves the 0.9 down.
        int at = count < budget ? count++ : budget - 1;
        while (at > 0 && best[at - 1] < score) {
            best[at] = best[at - 1];
            out[static_cast<std::size_t>(at)] = out[static_cast<std::size_t>(at - 1)];
            --at;
        }
        best[at] = score;
        out[static_cast<std::size_t>(at)] = static_cast<float>(i);
    }
    return out;
}

}  // namespace bc
