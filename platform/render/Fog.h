#pragma once
#include "platform/reflect/FieldTypeOf.h"
#include "platform/render/FogMode.h"
#include "platform/scene/Color.h"

namespace bc {

// The scene's fog, as designers set it and the renderer's shaders read it.
struct Fog {
    BC_DESIGNER_STRUCT
    bool enabled = false;
    Color color{0.5f, 0.5f, 0.5f, 1.f};
    FogMode mode = FogMode::ExponentialSquared;
    float density = 0.01f;  // exponential modes
    float start = 0.f;      // linear: metres from the eye where fog begins
    float end = 300.f;      // linear: where it is whole

    // How much of the surface still shows at `distance` metres: 1 clear, 0 all fog (1 when off).
    float visibility(float distance) const;
    bool operator==(const Fog&) const = default;
};

}  // namespace bc
