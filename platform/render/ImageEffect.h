#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/reflect/FieldTypeOf.h"

namespace bc {

// One named value the effect's shader reads ("intensity", "blurSize").
struct ImageEffectParameter {
    BC_DESIGNER_STRUCT
    std::string name;
    float value = 0.f;
};

// A full-screen pass a camera runs over its finished image: a material from the library and the floats
// its shader reads. Plain data; the renderer draws it. An empty material name means no effect.
struct ImageEffect {
    BC_DESIGNER_STRUCT
    std::string material;
    std::vector<ImageEffectParameter> parameters;

    bool active() const { return !material.empty(); }
    // Where a parameter sits, so per-frame code looks the name up once; -1 when absent.
    int parameterIndex(std::string_view name) const;
    // Adds the parameter when absent; returns its index.
    int addParameter(std::string_view name, float value = 0.f);
    // Out-of-range indices change nothing and read as `fallback`.
    void setParameter(int index, float value);
    float parameter(int index, float fallback = 0.f) const;
};

}  // namespace bc
