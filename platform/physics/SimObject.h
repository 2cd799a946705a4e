#pragma once
#include <cstdint>

namespace bc {

// Broadphase groups: which kinds of simulated objects may meet at all. Static things never meet static
// things; kinematic solids meet only dynamic bodies and triggers; triggers need a body on one side.
enum SimGroup : int {
    kGroupStaticSolid = 1 << 0,
    kGroupStaticTrigger = 1 << 1,
    kGroupKinematic = 1 << 2,
    kGroupBodyTrigger = 1 << 3,  // a trigger moving with a body
    kGroupDynamic = 1 << 4,
    kGroupAll = 0x1f,
};

// The kinds an object of this kind may meet: the mask it is added with.
constexpr int meetsKinds(int kind) {
    switch (kind) {
        case kGroupStaticSolid:
            return kGroupDynamic | kGroupBodyTrigger;
        case kGroupStaticTrigger:
            return kGroupDynamic | kGroupKinematic | kGroupBodyTrigger;
        case kGroupKinematic:
            return kGroupStaticTrigger | kGroupBodyTrigger | kGroupDynamic;
        default:
            return kGroupAll;
    }
}

// The group a Bullet object is added with: its kind in the low bits, its layer (+1; 0 for a body whose
// parts lie on several layers) above them, so that queries can turn objects away from the broadphase
// proxy alone. Masks hold kind bits only.
constexpr int groupWithLayer(int kind, int layer) {
    return kind | ((layer + 1) << 8);
}
constexpr int layerOfGroup(int group) {
    return (group >> 8) - 1;
}

// What every Bullet object and shape of ours points back at (its user pointer): enough to filter pairs
// and queries without looking further.
struct SimObject {
    enum class Kind : std::uint8_t { Collider, Body };
    explicit SimObject(Kind k) : kind(k) {}

    Kind kind;
    bool trigger = false;
    int layer = 0;                     // -1: a body whose parts lie on several layers (filtered per part)
    std::uint32_t collidesWith = ~0u;  // the layers this one meets (the project's collision matrix)
    const SimObject* body = nullptr;   // the body it moves with (a body: itself); null when static
};

}  // namespace bc
