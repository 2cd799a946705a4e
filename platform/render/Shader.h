#pragma once
#include <string>
#include <vector>

#include "platform/render/MaterialProperty.h"

namespace bc {

// What the library knows of a shader before there is a GPU: its name, whether scene lights reach it, the
// values its properties start with in a new material, and for an image effect its full-screen pass's
// fragment code (docs/materials-format.md says what that code is given).
struct Shader {
    std::string name;
    bool lit = true;
    std::vector<MaterialFloat> floats;
    std::string fragment;        // the GLSL file under assets/ as the materials file names it; empty: none
    std::string fragmentSource;  // its text, read when the materials file loads
};

}  // namespace bc
