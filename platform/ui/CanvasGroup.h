#pragma once
#include "platform/scene/Component.h"

namespace bc {

class GameObject;

// Opacity and touch handling for a whole subtree. Values multiply down the hierarchy: a group at 0.5
// inside a group at 0.5 draws at 0.25; one non-interactable or non-blocking group above an element
// makes it so. Elements under a group that is not interactable, or does not block raycasts, take no
// touches: the pointer goes through them to what lies beneath.
class CanvasGroup final : public Component {
    BC_COMPONENT(CanvasGroup, Component)
  public:
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;

    struct Effect {
        float alpha = 1.f;
        bool interactable = true;
        bool blocksRaycasts = true;

        // This effect with one more group below it.
        Effect under(const CanvasGroup& g) const;
        bool takesTouches() const { return interactable && blocksRaycasts; }
    };
    // Every group at or above the object, multiplied together (inactive objects' groups count too).
    static Effect effective(const GameObject& object);

    void SetAlpha(float a) { alpha = a; }
    void SetInteractable(bool on) { interactable = on; }
    void SetBlocksRaycasts(bool on) { blocksRaycasts = on; }
};

}  // namespace bc
