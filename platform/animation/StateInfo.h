#pragma once
#include <string_view>

namespace bc {

// Where one layer of an animator stands. `name` points into the animator's graph and stays valid while
// the animator keeps that graph; an animator without a graph reports an empty name.
struct StateInfo {
    std::string_view name;
    int nameHash = 0;            // Animator::stateId(name)
    float normalizedTime = 0.f;  // 0 at entry, 1 at the end of the first play, past 1 while it goes on
    float length = 0.f;          // seconds of one play at speed 1
    float speed = 0.f;           // the state's own speed
    bool loop = false;

    bool valid() const { return !name.empty(); }
    bool isName(std::string_view n) const { return name == n; }
};

}  // namespace bc
