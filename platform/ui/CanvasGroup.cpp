/*
 * Folds the canvas groups from an object up to the root into one effect; multiplying alphas and
 * and-ing flags makes the walk's order irrelevant.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"

namespace bc {

CanvasGroup::Effect CanvasGroup::Effect::under(const CanvasGroup& g) const {
    // A NaN or infinite alpha counts as fully opaque.
    const float a = std::isfinite(g.alpha) ? std::clamp(g.alpha, 0.f, 1.f) : 1.f;
    return {alpha * a, interactable && g.interactable, blocksRaycasts && g.blocksRaycasts};
}

CanvasGroup::Effect CanvasGroup::effective(const GameObject& object) {
    Effect e;
    for (const Transform* t = &object.transform(); t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (c->type().isA(staticType()) && !c->destroying())
                e = e.under(static_cast<const CanvasGroup&>(*c));
    return e;
}

}  // namespace bc
