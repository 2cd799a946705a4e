#pragma once
#include <cstddef>
#include <vector>

#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"

namespace bc {

class AmmoSlotObject;
class GameObject;
class TypeRegistry;

// The ring of slots around a weapon button: one slot per round of capacity, the spent ones dimmed. Rebuilt
// whole when a weapon is picked or reloaded; dimmed slot by slot as rounds go.
class AmmoSlotHolder : public Behaviour {
    BC_COMPONENT(AmmoSlotHolder, Behaviour)
  public:
    // Gap left between neighbouring slots: each covers its share of the circle less 5 %.
    static constexpr float kRingFill = 0.95f;

    std::vector<Handle<GameObject>> AmmoSlots;  // the slots it made, in ring order

    // Destroys the old slots (at the end of the frame), copies the template MaxSlots times under the
    // ring, places each, then dims the spent ones. No template, or one that holds the ring: nothing changes.
    void AddAmmoSlots(const GameObject* AmmoSlotPrefab, int MaxSlots, int CurrentAmmo);
    void AddAmmoSlots(const Handle<GameObject>& AmmoSlotPrefab, int MaxSlots, int CurrentAmmo) {
        AddAmmoSlots(AmmoSlotPrefab.get(), MaxSlots, CurrentAmmo);
    }
    // Starts the fade of the first MaxSlots - CurrentAmmo slots (as many as the ring has).
    void DepleteAmmoSlot(int MaxSlots, int CurrentAmmo);

    // The slot component at ring position i; null when that slot is gone, lies outside the ring or has
    // none.
    AmmoSlotObject* slot(std::size_t i) const;

    static void reflect(TypeRegistry& r);

  private:
    GameObject* ownSlot(const Handle<GameObject>& h) const;
};

}  // namespace bc
