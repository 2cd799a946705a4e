#pragma once
#include <string>

namespace bc {

// A material's value for one property, by the library's property id.
struct MaterialFloat {
    int id = -1;
    float value = 0.f;
};

struct MaterialTexture {
    int id = -1;
    std::string texture;  // a texture's name: an image under assets/, or a render target ("MinimapTexture")
};

}  // namespace bc
