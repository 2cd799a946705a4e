/*
 * Builds a query mask by asking the world for each name's number and setting that bit: layers 0
 * and 3 give 9.
 */
#include "platform/physics/LayerMask.h"

#include <spdlog/spdlog.h>

#include "platform/scene/World.h"

namespace bc {

int LayerMask::get(const World& world, std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    for (std::string_view n : names) {
        const int id = world.layerId(n);
        if (id < 0) {
            spdlog::warn("layer mask: the project has no layer \"{}\"", n);
            continue;
        }
        // Shifted as unsigned, so layer 31 can take the sign bit.
        mask |= 1u << id;
    }
    return static_cast<int>(mask);
}

int LayerMask::nameToLayer(const World& world, std::string_view name) {
    return world.layerId(name);
}

}  // namespace bc
