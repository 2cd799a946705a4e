#pragma once
#include <array>
#include <cstdint>

#include "platform/input/Input.h"

namespace bc {

// Which Input pointer id each finger on a touch screen is. Ids run from 1 to Input::kMaxPointers (the
// mouse keeps 0); a finger keeps its id while it is down. A free id is taken round from the last one
// handed out, so a finger landing in the frame another lifts does not take the id the Input still lists
// as going up. Fingers beyond the ids there are have none and are ignored until one lifts.
class FingerPointers {
  public:
    static constexpr int kNone = -1;
    static constexpr int kFirstId = 1;
    static constexpr int kCount = Input::kMaxPointers;

    // The finger's id as it goes down (its old one if it never came up), or kNone when all are taken.
    int press(std::int64_t touch, std::int64_t finger);
    // The id of a finger that is down, or kNone.
    int find(std::int64_t touch, std::int64_t finger) const;
    // The id of a finger coming up, now free again, or kNone when it had none.
    int lift(std::int64_t touch, std::int64_t finger);
    int down() const;  // fingers holding an id

  private:
    struct Slot {
        std::int64_t touch = 0;
        std::int64_t finger = 0;
        bool used = false;
    };
    std::array<Slot, kCount> slots_{};  // slot i is id kFirstId + i
    int next_ = 0;                      // the slot the search for a free id starts at
};

}  // namespace bc
