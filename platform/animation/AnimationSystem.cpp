/*
 * Keeps two lists, animators and legacy clip players, and advances both from one frame hook. Each
 * item stores its own index in `systemSlot_`, so joining and leaving need no search. Leaving only
 * blanks the entry, and the next pass closes the gaps before it advances anything. The lists hold
 * plain pointers, so an item must be removed before it is destroyed.
 */
#include "platform/animation/AnimationSystem.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/animation/LegacyAnimation.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/GuardedCall.h"
#include "platform/scene/World.h"

namespace bc {

AnimationSystem::AnimationSystem(World& world)
    : world_(world), self_(std::make_shared<AnimationSystem*>(this)) {
    // The hook shares ownership of the `self_` cell, not of the system. The destructor nulls the
    // cell, and a hook called after that does nothing.
    world_.addHook(FramePhase::Animation, [self = self_](World& w) {
        if (*self) (*self)->advance(w.time().deltaTime());
    });
    world_.setService(this);
    // Animators enabled before we came (or after an earlier system went) join now.
    for (Component* c : world_.findComponents(Animator::staticType()))
        if (auto* a = static_cast<Animator*>(c); a->isActiveAndEnabled()) add(*a);
    for (Component* c : world_.findComponents(LegacyAnimation::staticType()))
        if (auto* a = static_cast<LegacyAnimation*>(c); a->isActiveAndEnabled()) add(*a);
}

AnimationSystem::~AnimationSystem() {
    *self_ = nullptr;
    // Resetting the slots marks the items as belonging to no list, so a later system can take them
    // in.
    for (Animator* a : animators_)
        if (a) a->systemSlot_ = -1;
    for (LegacyAnimation* a : legacy_)
        if (a) a->systemSlot_ = -1;
    if (world_.service<AnimationSystem>() == this) world_.setService<AnimationSystem>(nullptr);
}

template <class T>
void AnimationSystem::join(std::vector<T*>& list, std::size_t& live, T& item) {
    const auto slot = static_cast<std::size_t>(item.systemSlot_);
    // Adding an item twice changes nothing. The entry itself is compared too, since an index alone
    // does not prove that the item is in this list.
    if (item.systemSlot_ >= 0 && slot < list.size() && list[slot] == &item) return;
    item.systemSlot_ = static_cast<int>(list.size());
    list.push_back(&item);
    ++live;
}

template <class T>
void AnimationSystem::leave(std::vector<T*>& list, std::size_t& live, T& item) {
    const auto slot = static_cast<std::size_t>(item.systemSlot_);
    if (item.systemSlot_ < 0 || slot >= list.size() || list[slot] != &item) return;
    // A hole, closed before the next pass: the order stays the order of enabling, and a pass under way
    // is not disturbed.
    list[slot] = nullptr;
    item.systemSlot_ = -1;
    // The count is kept apart from the list's size, which still includes the holes.
    --live;
    holes_ = true;
}

// Packs in place, keeping the order; writing never overtakes reading. For [A, null, C], C moves to
// index 1 and its slot is updated to match, or its later removal would be ignored.
template <class T>
void AnimationSystem::compact(std::vector<T*>& list) {
    std::size_t out = 0;
    for (T* item : list) {
        if (!item) continue;
        item->systemSlot_ = static_cast<int>(out);
        list[out++] = item;
    }
    list.resize(out);
}

void AnimationSystem::add(Animator& a) {
    join(animators_, animatorsLive_, a);
}
void AnimationSystem::remove(Animator& a) {
    leave(animators_, animatorsLive_, a);
}
void AnimationSystem::add(LegacyAnimation& a) {
    join(legacy_, legacyLive_, a);
}
void AnimationSystem::remove(LegacyAnimation& a) {
    leave(legacy_, legacyLive_, a);
}

void AnimationSystem::advance(float deltaTime) {
    if (holes_) {
        compact(animators_);
        compact(legacy_);
        holes_ = false;
    }
    // Those that join during the pass wait for the next one.
    const std::size_t animators = animators_.size();
    // Entries are read by index on each turn: an add during the pass may reallocate the vector,
    // and a remove may blank an entry still to come.
    for (std::size_t i = 0; i < animators; ++i) {
        Animator* a = animators_[i];
        if (!a) continue;
        guardedCall("animation pass", *a, [&] { a->advance(deltaTime); });
    }
    const std::size_t legacy = legacy_.size();
    for (std::size_t i = 0; i < legacy; ++i)
        if (LegacyAnimation* a = legacy_[i]) a->advance(deltaTime);
}

}  // namespace bc
