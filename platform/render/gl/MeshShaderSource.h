#pragma once

namespace bc {

// The mesh program's code: instanced greybox shapes, lit by ambient, the sun and up to eight point or spot
// lights of the frame's list chosen per instance (LightPicker), glowing by their emission, fogged as
// Fog::visibility says (distance: metres from the eye).
extern const char* const kMeshVertexSource;
extern const char* const kMeshFragmentSource;
// A glTF figure's vertices through its joints' matrices (up to 64), with the same fragment code.
extern const char* const kSkinnedVertexSource;
// Static glTF models drawn instanced: the mesh vertex stage with each vertex's material colour (location 10).
extern const char* const kModelVertexSource;
constexpr int kMeshShaderLights = 32;  // the length of the light arrays (LightPicker::kMaxFrameLights)

}  // namespace bc
