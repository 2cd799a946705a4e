#pragma once
#include <string>

namespace bc {

// A colour in designer values: linear 0–1 components, alpha last.
struct Color {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
    bool operator==(const Color&) const = default;
};

// A path to an asset in the project's assets folder (sound, sprite, animator graph, font, template).
struct AssetRef {
    std::string path;
    bool empty() const { return path.empty(); }
    bool operator==(const AssetRef&) const = default;
};

}  // namespace bc
