#pragma once
#include <cstdint>

#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/scene/World.h"

namespace bc::test {

inline constexpr float kFrame = 1.f / 60.f;

// A world with the input service and a script feeding it; frames of 1/60 s.
struct InputRig {
    World world;
    Input input{world};
    ScriptedInput& script = input.addSource<ScriptedInput>();

    // The number the next frame will have, as the script's events are timed.
    std::int64_t next() const { return world.time().framesBegun() + 1; }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world.frame(kFrame);
    }
};

}  // namespace bc::test
