#pragma once
#include <cstddef>
#include <vector>

#include "platform/runtime/Assert.h"
#include "platform/scene/Behaviour.h"

namespace bc {

// The behaviours that get one frame callback, in the order they joined. Leaving marks a hole that the next
// pass closes, so behaviours may join and leave while the list is being walked: those that join are
// first visited in the next pass.
class DispatchList {
  public:
    explicit DispatchList(int slot) : slot_(slot) {}

    void add(Behaviour& b) {
        if (b.slots_[slot_] >= 0) return;
        b.slots_[slot_] = static_cast<std::int32_t>(items_.size());
        items_.push_back(&b);
    }
    void remove(Behaviour& b) {
        const std::int32_t s = b.slots_[slot_];
        if (s < 0) return;
        BC_ASSERT(static_cast<std::size_t>(s) < items_.size() && items_[static_cast<std::size_t>(s)] == &b,
                  "a behaviour's place in a dispatch list holds that behaviour");
        items_[static_cast<std::size_t>(s)] = nullptr;
        b.slots_[slot_] = -1;
        ++holes_;
    }
    bool contains(const Behaviour& b) const { return b.slots_[slot_] >= 0; }
    std::size_t size() const { return items_.size() - holes_; }

    template <class F>
    void forEach(F&& f) {
        compact();
        const std::size_t n = items_.size();
        for (std::size_t i = 0; i < n; ++i)
            if (Behaviour* b = items_[i]) f(*b);
    }

  private:
    void compact() {
        if (holes_ == 0) return;
        std::size_t w = 0;
        for (Behaviour* b : items_) {
            if (!b) continue;
            b->slots_[slot_] = static_cast<std::int32_t>(w);
            items_[w++] = b;
        }
        items_.resize(w);
        holes_ = 0;
    }

    std::vector<Behaviour*> items_;
    std::size_t holes_ = 0;
    int slot_;
};

}  // namespace bc
