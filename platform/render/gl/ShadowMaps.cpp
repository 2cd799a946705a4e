/*
 * Builds a depth texture array with one layer and one framebuffer per cascade, then sets up GL
 * state for drawing depth alone into a chosen layer. A successful prepare comes first, then
 * begin(i), optionally beginSkinned(i), and end. Both begin calls read their matrix from the
 * public cascades array, so it has to be filled before them. The instanced depth program is shared
 * with useDepthProgram, which works on whatever framebuffer is bound.
 */
#include "platform/render/gl/ShadowMaps.h"

#include <glm/gtc/type_ptr.hpp>
#include <spdlog/spdlog.h>

#include "platform/render/gl/GlDialect.h"
#include "platform/render/gl/TextureBytes.h"

namespace bc {

namespace {

// The mat4 attribute takes locations 2 to 5, one column each, so an instance buffer feeding it has
// to set up four vec4 attributes.
const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in mat4 aModel;
uniform mat4 uViewProj;
invariant gl_Position;  // the same depths as the mesh program's, for a camera's depth drawn first
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    gl_Position = uViewProj * world;
}
)";

// A glTF figure's vertices through its joints, posed as in the colour pass.
const char* kSkinnedDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aJoints;
layout(location = 3) in vec4 aWeights;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat4 uJoints[64];
void main() {
    mat4 skin = uJoints[int(aJoints.x)] * aWeights.x + uJoints[int(aJoints.y)] * aWeights.y +
                uJoints[int(aJoints.z)] * aWeights.z + uJoints[int(aJoints.w)] * aWeights.w;
    gl_Position = uViewProj * (uModel * (skin * vec4(aPosition, 1.0)));
}
)";

// No colour is written: the rasteriser's own depth is the whole result.
const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

}  // namespace

ShadowMaps::ShadowMaps(const GlFunctions& gl)
    : gl_(gl),
      program_(gl, "shadow depth", kDepthVertex, kDepthFragment),
      skinProgram_(gl, "skinned shadow depth", kSkinnedDepthVertex, kDepthFragment) {
    viewProj_ = program_.uniform("uViewProj");
    skinViewProj_ = skinProgram_.uniform("uViewProj");
    skinModel_ = skinProgram_.uniform("uModel");
    skinJoints_ = skinProgram_.uniform("uJoints");
}

// made_ is either 0 or kMaxCascades, so after one success any smaller count at the same size
// returns early, while a new size resets it and rebuilds everything. A build leaves the last
// layer's framebuffer bound.
bool ShadowMaps::prepare(int size, int wanted) {
    if (!program_.valid()) return false;
    if (size != size_) made_ = 0;
    size_ = size;
    if (made_ >= wanted) return true;
    // One depth texture of a layer per cascade (so a receiver takes one lookup for whichever covers it),
    // made for all the cascades there can be.
    maps_ = GlTexture(gl_);
    gl_.BindTexture(GL_TEXTURE_2D_ARRAY, maps_.id());
    gl_.TexImage3D(GL_TEXTURE_2D_ARRAY, 0, GlDialect::kShadowDepthFormat, size, size, ShadowFit::kMaxCascades, 0,
                   GL_DEPTH_COMPONENT, GlDialect::kShadowDepthType, nullptr);
    TextureBytes::note(size, size, 4 * ShadowFit::kMaxCascades);
    // Compared in the sampler: linear filtering makes each tap a 2 x 2 percentage of lit texels.
    gl_.TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A lookup compares the receiver's depth with the stored one and yields 1 where it is less or
    // equal, meaning lit.
    gl_.TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    gl_.TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    gl_.BindTexture(GL_TEXTURE_2D_ARRAY, 0);
    for (std::size_t i = 0; i < fbos_.size(); ++i) {
        fbos_[i] = GlFramebuffer(gl_);
        gl_.BindFramebuffer(GL_FRAMEBUFFER, fbos_[i].id());
        gl_.FramebufferTextureLayer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, maps_.id(), 0, static_cast<GLint>(i));
        GlDialect::drawNoColor(gl_);
        gl_.ReadBuffer(GL_NONE);
        if (gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            spdlog::error("renderer: a {0}x{0} shadow map is not complete: no shadows", size);
            // Dropping the program makes the valid() check at the top fail on later calls, so the
            // error is not logged every frame; useDepthProgram then refuses as well.
            program_ = GlProgram{};
            made_ = 0;
            return false;
        }
    }
    made_ = ShadowFit::kMaxCascades;
    return true;
}

void ShadowMaps::begin(int i) {
    const auto k = static_cast<std::size_t>(i);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, fbos_[k].id());
    gl_.Viewport(0, 0, size_, size_);
    // Clearing depth obeys the depth mask, so writes must be on before the clear or the layer
    // would keep its old contents.
    gl_.DepthMask(GL_TRUE);
    gl_.Enable(GL_DEPTH_TEST);
    gl_.DepthFunc(GL_LESS);
    gl_.Clear(GL_DEPTH_BUFFER_BIT);
    gl_.Enable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depths away from the light, more on steep slopes, so lit surfaces don't shadow
    // themselves.
    gl_.PolygonOffset(1.5f, 2.f);
    gl_.UseProgram(program_.id());
    gl_.UniformMatrix4fv(viewProj_, 1, GL_FALSE, glm::value_ptr(cascades[k].viewProj));
}

// Swaps only the program and matrix; framebuffer, viewport and polygon offset carry over from
// begin.
bool ShadowMaps::beginSkinned(int i) {
    if (!skinProgram_.valid()) return false;
    gl_.UseProgram(skinProgram_.id());
    gl_.UniformMatrix4fv(skinViewProj_, 1, GL_FALSE, glm::value_ptr(cascades[static_cast<std::size_t>(i)].viewProj));
    return true;
}

bool ShadowMaps::useDepthProgram(const glm::mat4& viewProj) {
    if (!program_.valid()) return false;
    gl_.UseProgram(program_.id());
    gl_.UniformMatrix4fv(viewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
    return true;
}

// Framebuffer, viewport and program stay as the pass left them, so the caller sets its own before
// drawing elsewhere.
void ShadowMaps::end() {
    gl_.Disable(GL_POLYGON_OFFSET_FILL);
}

}  // namespace bc
