/*
 * Darkens the corners of a finished picture using nothing but its depth. `apply` draws three kinds
 * of full-screen pass: occlusion worked out at half size into `half_`, a blur across into
 * `blurred_` and down into `half_` again, and a multiply onto the target's colour. Each occlusion
 * pixel also carries its view depth, which lets the blur stop at edges without reading the depth
 * picture again. The passes share one vertex shader, one empty vertex array and texture unit 0,
 * and must run in this order.
 */
#include "platform/render/gl/AmbientOcclusionPass.h"

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

namespace bc {

namespace {

// One triangle made from the vertex number alone: corners (-1,-1), (3,-1) and (-1,3) cover the
// whole screen, and `vUv` runs from 0 to 1 over the visible part.
const char* kFullScreenVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vUv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Depth is turned back into metres by inverting a perspective projection. With near 1 and far 3,
// p[2][2] is -2 and p[3][2] is -3, so a raw depth of 0.75 gives -3 / (0.5 - 2) = 2 m. The tap
// distance is in texture units: a 1 m radius seen at 10 m with uProj.x of 1 reaches 0.05 of the
// picture's width, and the cap of 0.12 holds it down close to the camera. Depth is packed as 10 m
// -> 9.96, stored as 9 in green and 0.96 in blue.
const char* kOcclusionFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uDepth;
uniform vec4 uProj;      // 1 / p[0][0], 1 / p[1][1], p[2][2], p[3][2] of the camera's projection
uniform vec2 uTexel;     // a pixel of the depth picture in texture units
uniform float uRadius;   // metres
uniform float uStrength;
out vec4 fragColor;
vec3 viewAt(vec2 uv, out float raw) {  // the point drawn there, in the camera's space (looking down -z)
    vec2 pixel = floor(uv / uTexel);
    uv = (pixel + 0.5) * uTexel;  // the pixel's centre, where its depth was drawn
    raw = texelFetch(uDepth, clamp(ivec2(pixel), ivec2(0), textureSize(uDepth, 0) - 1), 0).r;
    float d = uProj.w / (raw * 2.0 - 1.0 + uProj.z);
    return vec3((uv * 2.0 - 1.0) * uProj.xy * d, -d);
}
vec3 viewAt(vec2 uv) {
    float raw;
    return viewAt(uv, raw);
}
)"
    R"(
void main() {
    float raw;
    vec3 p = viewAt(vUv, raw);
    float d = -p.z;
    // The facing from the nearer neighbour on each axis, so an edge behind does not bend it.
    vec3 l = viewAt(vUv - vec2(uTexel.x, 0.0)), r = viewAt(vUv + vec2(uTexel.x, 0.0));
    vec3 b = viewAt(vUv - vec2(0.0, uTexel.y)), t = viewAt(vUv + vec2(0.0, uTexel.y));
    vec3 dx = abs(r.z - p.z) < abs(p.z - l.z) ? r - p : p - l;
    vec3 dy = abs(t.z - p.z) < abs(p.z - b.z) ? t - p : p - b;
    vec3 n = normalize(cross(dx, dy));
    // Eight taps on two rings (steps of a few centimetres, a kerb, do not count), the ring's size in the picture shrinking with distance.
    vec2 reach = min(vec2(0.5 * uRadius) / (uProj.xy * d), vec2(0.12));
    const vec2 dirs[8] = vec2[8](vec2(1.0, 0.0), vec2(0.0, 1.0), vec2(-1.0, 0.0), vec2(0.0, -1.0),
                                 vec2(0.71, 0.71), vec2(-0.71, 0.71), vec2(-0.71, -0.71), vec2(0.71, -0.71));
    // The rings turned per pixel (interleaved noise): an edge's taps spread into a fine grain the
    // depth-aware blur after this removes, instead of lining up as copies of the edge.
    float a = 6.2831853 * fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
    mat2 turn = mat2(cos(a), sin(a), -sin(a), cos(a));
    float occluded = 0.0;
    for (int i = 0; i < 8; ++i) {
        vec2 uv = vUv + (turn * dirs[i]) * reach * (i < 4 ? 0.4 : 1.0);
        vec3 v = viewAt(uv) - p;
        float vv = dot(v, v);
        float near = max(0.0, 1.0 - vv / (uRadius * uRadius));
        near *= uv == clamp(uv, 0.0, 1.0) ? 1.0 : 0.0;  // past the picture's edge nothing is known
        occluded += max(0.0, dot(v, n) - 0.03 - 0.01 * d) / (vv + 0.02) * near * uRadius;
    }
    // A surface seen almost edge-on is rebuilt from depths a pixel apart that step like stairs: its taps
    // stand out of it in stripes. Faded out there.
    float facing = abs(dot(n, p)) / max(d, 1e-4);
    occluded *= clamp((facing - 0.08) * 6.0, 0.0, 1.0);
    bool sky = d <= 0.0 || raw >= 1.0;  // the far plane has nothing to hide it
    float ao = sky ? 1.0 : clamp(1.0 - uStrength * occluded / 8.0, 0.0, 1.0);
    // The view depth rides along in two bytes for the blur: 0 to 256 m, 4 mm steps.
    float depth = sky ? 1.0 : clamp(d / 256.0, 0.0, 1.0) * 255.0;
    fragColor = sky ? vec4(1.0) : vec4(ao, floor(depth) / 255.0, fract(depth), 1.0);
}
)";

// Half of the separable blur: seven taps along uStep, each weighed down by how far its depth is from this
// pixel's, so the occlusion does not bleed across an edge onto the surface behind.
const char* kBlurFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uOcclusion;
uniform vec2 uStep;  // one pixel along the blur: (1, 0) or (0, 1)
out vec4 fragColor;
float depthOf(vec4 c) { return (c.g + c.b / 255.0) * 256.0; }
void main() {
    ivec2 at = ivec2(gl_FragCoord.xy), last = textureSize(uOcclusion, 0) - 1, step = ivec2(uStep);
    vec4 centre = texelFetch(uOcclusion, at, 0);
    float d = depthOf(centre);
    float tolerance = 0.04 * d + 0.02;  // metres of depth that still count as the same surface
    const float bell[4] = float[4](1.0, 0.8, 0.5, 0.25);
    float sum = centre.r, weight = 1.0;
    for (int i = 1; i < 4; ++i) {
        vec4 a = texelFetch(uOcclusion, min(at + step * i, last), 0);
        vec4 b = texelFetch(uOcclusion, max(at - step * i, ivec2(0)), 0);
        float wa = bell[i] * max(0.0, 1.0 - abs(depthOf(a) - d) / tolerance);
        float wb = bell[i] * max(0.0, 1.0 - abs(depthOf(b) - d) / tolerance);
        sum += a.r * wa + b.r * wb;
        weight += wa + wb;
    }
    fragColor = vec4(sum / weight, centre.gb, 1.0);
}
)";

// Only red holds occlusion; green and blue are packed depth, so red is spread over all three
// channels before it multiplies the colour.
const char* kMultiplyFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uPicture;
out vec4 fragColor;
void main() {  // the blurred occlusion, filtered up to the picture's size
    fragColor = vec4(vec3(texture(uPicture, vUv).r), 1.0);
}
)";

}  // namespace

AmbientOcclusionPass::AmbientOcclusionPass(const GlFunctions& gl)
    : gl_(gl),
      occlusion_(gl, "ambient occlusion", kFullScreenVertex, kOcclusionFragment),
      blur_(gl, "ambient occlusion blur", kFullScreenVertex, kBlurFragment),
      multiply_(gl, "ambient occlusion multiply", kFullScreenVertex, kMultiplyFragment),
      vao_(gl) {
    depth_ = occlusion_.uniform("uDepth");
    proj_ = occlusion_.uniform("uProj");
    texel_ = occlusion_.uniform("uTexel");
    radius_ = occlusion_.uniform("uRadius");
    strength_ = occlusion_.uniform("uStrength");
    blurSource_ = blur_.uniform("uOcclusion");
    step_ = blur_.uniform("uStep");
    picture_ = multiply_.uniform("uPicture");
}

// On false nothing has been drawn into the target, so its picture stays as it was. The target
// needs a depth texture that can be sampled, not just its colour.
bool AmbientOcclusionPass::apply(RenderTarget& target, const glm::mat4& projection) {
    if (!occlusion_.valid() || !blur_.valid() || !multiply_.valid() || !target.depth) return false;
    // Halves round down, 1081 to 540, and the floor of 1 keeps a one-pixel target from asking for
    // an empty picture.
    const int w = std::max(target.width / 2, 1), h = std::max(target.height / 2, 1);
    if (!half_.make(gl_, w, h) || !blurred_.make(gl_, w, h, false)) return false;
    // Each pass up to the multiply must overwrite its picture completely, so neither old depth nor
    // blending may interfere.
    gl_.Disable(GL_DEPTH_TEST);
    gl_.Disable(GL_BLEND);
    // The core profile refuses to draw without a bound vertex array, even though these shaders
    // read no attributes.
    gl_.BindVertexArray(vao_.id());
    // The occlusion at half size from the picture's depth.
    gl_.BindFramebuffer(GL_FRAMEBUFFER, half_.fbo.id());
    gl_.Viewport(0, 0, w, h);
    gl_.UseProgram(occlusion_.id());
    gl_.ActiveTexture(GL_TEXTURE0);
    gl_.BindTexture(GL_TEXTURE_2D, target.depth.id());
    gl_.Uniform1i(depth_, 0);
    const glm::vec4 proj(1.f / projection[0][0], 1.f / projection[1][1], projection[2][2], projection[3][2]);
    gl_.Uniform4fv(proj_, 1, glm::value_ptr(proj));
    // The size of a full-size depth pixel, not of the half-size output: the shader divides by it
    // to find the depth texel to fetch.
    const glm::vec2 texel(1.f / static_cast<float>(target.width), 1.f / static_cast<float>(target.height));
    gl_.Uniform2fv(texel_, 1, glm::value_ptr(texel));
    gl_.Uniform1f(radius_, kRadius);
    gl_.Uniform1f(strength_, kStrength);
    gl_.DrawArrays(GL_TRIANGLES, 0, 3);
    // Blurred across, into the second picture, and down, back into the first.
    gl_.UseProgram(blur_.id());
    gl_.Uniform1i(blurSource_, 0);
    // Two pictures are needed because a pass may not read the texture it draws into. At 10 m the
    // blur's tolerance is 0.42 m, so a neighbour 0.21 m deeper counts half and one 0.42 m deeper
    // not at all. The packed depth is passed through unblurred for the second pass.
    blur(half_, blurred_, 1, 0);
    blur(blurred_, half_, 0, 1);
    // Multiplied onto the picture: its colour times the occlusion.
    gl_.BindFramebuffer(GL_FRAMEBUFFER, target.fbo.id());
    gl_.Viewport(0, 0, target.width, target.height);
    gl_.UseProgram(multiply_.id());
    gl_.BindTexture(GL_TEXTURE_2D, half_.color.id());
    gl_.Uniform1i(picture_, 0);
    gl_.Enable(GL_BLEND);
    // The result is the colour already there times the shader's output: 0.8 under an occlusion of
    // 0.5 becomes 0.4. The shader's alpha of 1 leaves the target's alpha alone.
    gl_.BlendFunc(GL_ZERO, GL_SRC_COLOR);
    gl_.DepthMask(GL_FALSE);
    gl_.DrawArrays(GL_TRIANGLES, 0, 3);
    // The mask also governs depth clears, so leaving it off would stop a later clear of the depth
    // buffer.
    gl_.DepthMask(GL_TRUE);
    gl_.Disable(GL_BLEND);
    // Ends in a fixed state, not the one found on entry: depth test on with GL_LESS, blending off,
    // and the target's framebuffer still bound.
    gl_.BindTexture(GL_TEXTURE_2D, 0);
    gl_.BindVertexArray(0);
    gl_.Enable(GL_DEPTH_TEST);
    gl_.DepthFunc(GL_LESS);
    return true;
}

// Relies on the caller for the blur program, viewport, vertex array and active texture unit.
// `from` and `to` must be different pictures.
void AmbientOcclusionPass::blur(const RenderTarget& from, RenderTarget& to, int stepX, int stepY) {
    gl_.BindFramebuffer(GL_FRAMEBUFFER, to.fbo.id());
    gl_.BindTexture(GL_TEXTURE_2D, from.color.id());
    const glm::vec2 step(static_cast<float>(stepX), static_cast<float>(stepY));
    gl_.Uniform2fv(step_, 1, glm::value_ptr(step));
    gl_.DrawArrays(GL_TRIANGLES, 0, 3);
}

}  // namespace bc
