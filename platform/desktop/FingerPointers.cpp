/*
 * Hands out pointer ids to fingers from a fixed ring of slots, where a slot's index gives the id.
 */
#include "platform/desktop/FingerPointers.h"

namespace bc {

int FingerPointers::find(std::int64_t touch, std::int64_t finger) const {
    for (int i = 0; i < kCount; ++i) {
        const Slot& s = slots_[static_cast<std::size_t>(i)];
        if (s.used && s.touch == touch && s.finger == finger) return kFirstId + i;
    }
    return kNone;
}

int FingerPointers::press(std::int64_t touch, std::int64_t finger) {
    // A repeated press keeps its id and takes no second slot.
    if (const int id = find(touch, finger); id != kNone) return id;
    for (int n = 0; n < kCount; ++n) {
        // The search wraps: starting at the last slot, it goes on with slot 0.
        const int i = (next_ + n) % kCount;
        Slot& s = slots_[static_cast<std::size_t>(i)];
        if (s.used) continue;
        s = {touch, finger, true};
        next_ = (i + 1) % kCount;
        return kFirstId + i;
    }
    return kNone;
}

int FingerPointers::lift(std::int64_t touch, std::int64_t finger) {
    const int id = find(touch, finger);
    // `next_` is left alone, so the freed id is not favoured for the next press.
    if (id != kNone) slots_[static_cast<std::size_t>(id - kFirstId)].used = false;
    return id;
}

int FingerPointers::down() const {
    int n = 0;
    for (const Slot& s : slots_)
        if (s.used) ++n;
    return n;
}

}  // namespace bc
