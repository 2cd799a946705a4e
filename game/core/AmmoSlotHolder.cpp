#include "game/core/AmmoSlotHolder.h"

#include <algorithm>
#include <cstdint>

#include "game/core/AmmoSlotObject.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace bc {

void AmmoSlotHolder::reflect(TypeRegistry& r) {
    using T = AmmoSlotHolder;
    r.add<T>()
        .field<&T::AmmoSlots>("AmmoSlots")
        .op<static_cast<void (T::*)(const Handle<GameObject>&, int, int)>(&T::AddAmmoSlots)>("AddAmmoSlots")
        .op<&T::DepleteAmmoSlot>("DepleteAmmoSlot");
}

void AmmoSlotHolder::AddAmmoSlots(const GameObject* AmmoSlotPrefab, int MaxSlots, int CurrentAmmo) {
    // A template that holds the ring would be copied into itself: a scene fault, so the ring stays.
    if (!AmmoSlotPrefab || transform().isChildOf(AmmoSlotPrefab->transform())) return;
    for (const Handle<GameObject>& h : AmmoSlots)
        if (GameObject* old = ownSlot(h)) world().destroy(*old);
    AmmoSlots.clear();
    if (MaxSlots > 0) {
        AmmoSlots.reserve(static_cast<std::size_t>(MaxSlots));
        const float fill = kRingFill / static_cast<float>(MaxSlots);
        const float step = 360.f / static_cast<float>(MaxSlots);
        for (int i = 0; i < MaxSlots; ++i) {
            GameObject& copy = world().instantiate(*AmmoSlotPrefab, &transform());
            copy.transform().setLocalScale(glm::vec3(1.f));
            AmmoSlots.emplace_back(copy);
            if (AmmoSlotObject* s = copy.getComponent<AmmoSlotObject>())
                s->SetUpAmmoSlot(fill, 360.f - step * static_cast<float>(i));
        }
    }
    DepleteAmmoSlot(MaxSlots, CurrentAmmo);
}

void AmmoSlotHolder::DepleteAmmoSlot(int MaxSlots, int CurrentAmmo) {
    if (CurrentAmmo >= MaxSlots) return;
    // Wide arithmetic: a wild count from a caller must not wrap round.
    const std::int64_t spent = static_cast<std::int64_t>(MaxSlots) - CurrentAmmo;
    const std::size_t n = std::min(AmmoSlots.size(), static_cast<std::size_t>(spent));
    for (std::size_t i = 0; i < n; ++i)
        if (AmmoSlotObject* s = slot(i)) s->StartFade = true;
}

AmmoSlotObject* AmmoSlotHolder::slot(std::size_t i) const {
    if (i >= AmmoSlots.size()) return nullptr;
    GameObject* o = ownSlot(AmmoSlots[i]);
    return o ? o->getComponent<AmmoSlotObject>() : nullptr;
}

GameObject* AmmoSlotHolder::ownSlot(const Handle<GameObject>& h) const {
    // Only what hangs under this ring is ours: a list that names other objects (written by hand, or kept
    // by a copy of the holder made without its slots) must not reach into another ring.
    GameObject* o = h.get();
    if (!o) return nullptr;
    const Transform* parent = o->transform().parent();
    return parent && parent->isChildOf(transform()) ? o : nullptr;
}

}  // namespace bc
