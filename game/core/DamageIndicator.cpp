/*
 * Shows a hit as coloured screen edges that fade out. One opacity value drives them: Flash sets
 * it, the frame update lowers it, and both write it to the edge images.
 */
#include "game/core/DamageIndicator.h"

#include <algorithm>

#include "platform/reflect/TypeRegistry.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Image.h"

namespace bc {

void DamageIndicator::reflect(TypeRegistry& r) {
    using T = DamageIndicator;
    r.add<T>()
        .field<&T::edges>("edges")
        .field<&T::peakAlpha>("peakAlpha")
        .field<&T::fadeTime>("fadeTime")
        .op<&T::Flash>("Flash");
}

void DamageIndicator::onEnable() {
    apply();
}

void DamageIndicator::Flash() {
    alpha_ = std::clamp(peakAlpha, 0.f, 1.f);
    apply();
}

void DamageIndicator::onUpdate() {
    if (alpha_ <= 0.f) return;
    // With the defaults 0.55 / 0.7 is about 0.79 per second. A fadeTime of zero avoids the
    // division and clears the edges practically at once.
    const float rate = fadeTime > 0.f ? peakAlpha / fadeTime : peakAlpha * 1e6f;
    alpha_ = std::max(alpha_ - rate * time().unscaledDeltaTime(), 0.f);
    apply();
}

void DamageIndicator::apply() {
    for (const Handle<Image>& h : edges)
        if (Image* e = h.get()) e->color.a = alpha_;
}

}  // namespace bc
