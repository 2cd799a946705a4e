#pragma once
#include <array>
#include <memory>
#include <string>

#include "platform/render/gl/GlProgram.h"

namespace bc {

// Where a mesh program's uniforms are.
struct MeshUniforms {
    GLint viewProj, view, sunDir, sunColor, ambient, lit, fogColor, fogParams;
    GLint lightPos, lightColor, lightSpot;
    GLint eye, shadowCount, shadowMatrix, shadowFar, shadowTexel, shadowSpread, shadowMaps;
    GLint albedoMap, normalMap, tiling, surface;
    GLint model, joints, color, picks;  // a skinned figure's own (none in the instanced program)
};

// The parts of the mesh shading one program has. A software driver runs both sides of every branch for
// every pixel, so a part a frame or a material does not use is left out of the code, not skipped in it.
struct MeshFeatures {
    bool finish = false;     // the finished look (else Lambert straight to the screen)
    bool shadows = false;    // the sun's shadow maps (finished look only)
    bool lights = false;     // point and spot lights
    bool albedoMap = false;  // textures in three planes (finished look only)
    bool normalMap = false;
    int fog = -1;  // -1 off, 0 linear, 1 exponential, 2 exponential squared

    int key() const;
    static constexpr int kKeys = 128;
};

// One vertex stage with the mesh fragment code, compiled once per set of features asked for (the first
// time it is asked for), samplers bound to their units.
class MeshPrograms {
  public:
    struct Program {
        GlProgram program;
        MeshUniforms u{};
    };
    static constexpr GLint kShadowUnit = 1, kAlbedoUnit = 4, kNormalUnit = 5;

    MeshPrograms() = default;
    MeshPrograms(const GlFunctions& gl, std::string name, const char* vertexSource, const char* fragmentSource);

    // False when the plainest program does not compile: nothing is drawn with these.
    bool valid() const;
    // The program with these features; null when its code does not compile (logged once).
    const Program* get(const MeshFeatures& features);

  private:
    const GlFunctions* gl_ = nullptr;
    std::string name_;
    const char* vertex_ = nullptr;
    const char* fragment_ = nullptr;
    std::array<std::unique_ptr<Program>, MeshFeatures::kKeys> programs_;
    std::array<bool, MeshFeatures::kKeys> tried_{};
};

}  // namespace bc
