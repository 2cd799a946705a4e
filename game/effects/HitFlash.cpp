/*
 * Blends the figures' colours towards the flash colour and back, with Flash setting the timer and
 * onUpdate running it down.
 */
#include "game/effects/HitFlash.h"

#include <algorithm>

#include "platform/reflect/TypeRegistry.h"
#include "platform/render/CharacterFigure.h"
#include "platform/runtime/Time.h"
#include "platform/scene/GameObject.h"

namespace bc {

void HitFlash::reflect(TypeRegistry& r) {
    using T = HitFlash;
    r.add<T>().field<&T::color>("color").field<&T::duration>("duration").op<&T::Flash>("Flash");
}

void HitFlash::Flash() {
    // Own colours are read before the first tint and then kept; reading them again mid-flash would
    // take the tint for the original.
    if (parts_.empty())
        for (CharacterFigure* f : gameObject().getComponentsInChildren<CharacterFigure>(true))
            parts_.push_back({Handle<CharacterFigure>(f), f->color});
    left_ = std::max(duration, 0.f);
    show(1.f);
}

void HitFlash::onUpdate() {
    if (left_ <= 0.f) return;
    left_ = std::max(left_ - time().deltaTime(), 0.f);
    show(strength());
}

void HitFlash::onDisable() {
    left_ = 0.f;
    show(0.f);
}

void HitFlash::show(float t) {
    for (const Part& p : parts_)
        if (CharacterFigure* f = p.figure.get()) {
            // At t = 0.5 an own red of 0.2 and a flash red of 1 give 0.6; alpha is left alone.
            f->color.r = p.own.r + (color.r - p.own.r) * t;
            f->color.g = p.own.g + (color.g - p.own.g) * t;
            f->color.b = p.own.b + (color.b - p.own.b) * t;
        }
}

}  // namespace bc
