#pragma once
#include <string>
#include <vector>

#include "platform/render/MaterialProperty.h"

namespace bc {

// What the library knows of a shader before there is a GPU: its name, whether scene lights reach it, and
// the values its properties start with in a new material.
struct Shader {
    std::string name;
    bool lit = true;
    std::vector<MaterialFloat> floats;
};

}  // namespace bc
