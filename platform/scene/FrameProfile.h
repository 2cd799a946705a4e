#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace bc {

// Where one frame's time went, by section of the frame, in milliseconds of the wall clock. Kept only while
// a world is asked to (World::setProfiling): the inspector shows it.
struct FrameProfile {
    enum Section : std::uint8_t {
        Input,
        Physics,
        Update,
        Routines,
        Animation,
        LateUpdate,
        Render,
        EndOfFrame,
        Count
    };
    std::array<double, Count> ms{};

    double total() const {
        double t = 0.0;
        for (double v : ms)
            t += v;
        return t;
    }
    static std::string_view name(Section s) {
        static constexpr std::array<std::string_view, Count> kNames = {
            "input", "physics", "update", "routines", "animation", "late update", "render", "end of frame"};
        return kNames[s];
    }
};

}  // namespace bc
