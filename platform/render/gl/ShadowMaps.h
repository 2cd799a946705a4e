#pragma once
#include <array>

#include <glm/glm.hpp>

#include "platform/render/ShadowFit.h"
#include "platform/render/gl/GlObject.h"
#include "platform/render/gl/GlProgram.h"

namespace bc {

// The sun's shadow maps: a depth texture array with a layer and frame buffer per cascade (made once per
// size), the depth-only program the casters are drawn with, and the cascades fitted for this frame. The
// renderer draws the casters (its instanced shapes) between begin(i) and end().
class ShadowMaps {
  public:
    explicit ShadowMaps(const GlFunctions& gl);

    // Depth textures of size × size for `count` cascades; false when they cannot be made.
    bool prepare(int size, int count);
    // Into cascade i's map: bound, cleared, the program in use with its matrix set.
    void begin(int i);
    // Then skinned figures into the same cascade: the skinned depth program in use with its matrix set
    // (each figure sets skinModel() and skinJoints()); false when that program does not compile.
    bool beginSkinned(int i);
    GLint skinModel() const { return skinModel_; }
    GLint skinJoints() const { return skinJoints_; }
    void end();
    // The casters' depth-only program in use with this matrix, for a camera's depth drawn ahead of its
    // shading (the bound frame buffer's); false when it does not compile.
    bool useDepthProgram(const glm::mat4& viewProj);
    GLuint texture() const { return maps_.id(); }  // a GL_TEXTURE_2D_ARRAY, a layer per cascade
    int size() const { return size_; }

    std::array<ShadowFit::Cascade, ShadowFit::kMaxCascades> cascades{};
    int count = 0;           // cascades fitted this frame; 0: no shadows
    bool soft = true;

  private:
    const GlFunctions& gl_;
    GlProgram program_;
    GLint viewProj_ = -1;
    GlProgram skinProgram_;
    GLint skinViewProj_ = -1, skinModel_ = -1, skinJoints_ = -1;
    int size_ = 0, made_ = 0;
    GlTexture maps_;
    std::array<GlFramebuffer, ShadowFit::kMaxCascades> fbos_;
};

}  // namespace bc
