#pragma once
#include <initializer_list>
#include <string_view>

namespace bc {

class World;

// 32-bit layer masks for queries: bit n stands for layer n. Look names up once and keep the number.
class LayerMask {
  public:
    static constexpr int kEverything = -1;
    static constexpr int kNothing = 0;

    // The mask of the named layers; a name the project does not have is logged and left out.
    static int get(const World& world, std::initializer_list<std::string_view> names);
    // The layer's number, or -1 when the project has no such layer.
    static int nameToLayer(const World& world, std::string_view name);
    static constexpr int of(int layer) { return layer >= 0 && layer < 32 ? int(1u << layer) : 0; }
    static constexpr bool contains(int mask, int layer) {
        return layer >= 0 && layer < 32 && ((static_cast<unsigned>(mask) >> layer) & 1u) != 0;
    }
};

}  // namespace bc
