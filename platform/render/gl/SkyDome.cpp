/*
 * Paints the sky as one screen-covering triangle at the far plane, with colour worked out per
 * pixel from the view direction. draw uploads the scene's sky colour, sun direction and fog, and
 * isNight chooses between the day and night branches of the shader. It relies on the depth buffer
 * already holding the solids, and it puts depth writes and the LESS test back when done.
 */
#include "platform/render/gl/SkyDome.h"

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/Light.h"
#include "platform/render/SceneLook.h"

namespace bc {

namespace {

// Vertex ids 0, 1 and 2 give the corners (-1,-1), (3,-1) and (-1,3), which cover the whole screen
// without a vertex buffer. With z equal to w the depth lands exactly on the far plane.
const char* kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Each pixel is unprojected to the far plane and the eye subtracted to get its direction; e is
// that direction's height, 0 at the horizon. Discs are cosine thresholds: the sun is solid within
// about 2 degrees of its centre. Fog is evaluated at the far distance and fades out by e = 0.4.
// For example, linear fog from 50 to 250 with far at 200 gives v = 0.25, so 75% fog at the horizon
// and 37.5% at e = 0.2.
const char* kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uEye;
uniform vec3 uSky;
uniform vec3 uSunDir;  // the way the light travels
uniform int uNight;
uniform int uFogMode;
uniform vec3 uFogColor;
uniform vec3 uFogParams;  // density, start, end
uniform float uFar;
out vec4 fragColor;
float hash(vec3 p) {
    p = fract(p * 0.3183099 + 0.1);
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
void main() {
    vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uEye);
    float e = dir.y;
    vec3 toSun = -normalize(uSunDir);
    float d = dot(dir, toSun);
    vec3 c;
    if (uNight == 0) {
        vec3 horizon = mix(uSky, vec3(1.0), 0.45);
        vec3 zenith = uSky * vec3(0.78, 0.86, 1.0);
        c = mix(horizon, zenith, pow(clamp(e, 0.0, 1.0), 0.55));
        c += vec3(1.0, 0.85, 0.6) * pow(max(d, 0.0), 48.0) * 0.35;            // the glow round the sun
        c = mix(c, vec3(1.0, 0.97, 0.9), smoothstep(0.9990, 0.9994, d));    // its disc
    } else {
        vec3 horizon = uSky * 1.6 + vec3(0.03, 0.035, 0.05);
        vec3 zenith = uSky * 0.55;
        c = mix(horizon, zenith, pow(clamp(e, 0.0, 1.0), 0.5));
        vec3 cell = floor(dir * 180.0);
        float h = hash(cell);
        if (h > 0.994 && e > 0.05) {
            vec3 centre = (cell + 0.5) / 180.0;
            float twinkle = smoothstep(0.0035, 0.0, length(dir - normalize(centre)));
            c += vec3(0.9, 0.92, 1.0) * twinkle * (0.5 + 8.0 * (h - 0.994) * 10.0);
        }
        c += vec3(0.5, 0.55, 0.7) * pow(max(d, 0.0), 200.0) * 0.25;          // the moon's halo
        c = mix(c, vec3(0.88, 0.9, 0.95), smoothstep(0.9993, 0.9996, d));   // its disc
    }
    if (e < 0.0) c = mix(c, c * 0.55, clamp(-e * 6.0, 0.0, 1.0));  // below the horizon: darker haze
    if (uFogMode >= 0) {
        float v = 1.0, x = uFar;
        if (uFogMode == 0) v = uFogParams.z > uFogParams.y ? (uFogParams.z - x) / (uFogParams.z - uFogParams.y) : 0.0;
        else if (uFogMode == 1) v = exp(-uFogParams.x * x);
        else { float k = uFogParams.x * x; v = exp(-k * k); }
        float hidden = 1.0 - clamp(v, 0.0, 1.0);
        c = mix(c, uFogColor, hidden * (e < 0.0 ? 1.0 : 1.0 - smoothstep(0.0, 0.4, e)));
    }
    fragColor = vec4(c, 1.0);
}
)";

}  // namespace

// The vertex array holds no attributes, but a core profile context needs one bound to draw.
SkyDome::SkyDome(const GlFunctions& gl) : gl_(gl), program_(gl, "sky", kSkyVertex, kSkyFragment), vao_(gl) {
    invViewProj_ = program_.uniform("uInvViewProj");
    eye_ = program_.uniform("uEye");
    sky_ = program_.uniform("uSky");
    sunDir_ = program_.uniform("uSunDir");
    night_ = program_.uniform("uNight");
    fogMode_ = program_.uniform("uFogMode");
    fogColor_ = program_.uniform("uFogColor");
    fogParams_ = program_.uniform("uFogParams");
    far_ = program_.uniform("uFar");
}

// Judged by the sky colour's weighted brightness alone, not by the sun's direction. For example,
// (0.2, 0.4, 0.8) gives about 0.386, which is then compared with kNightLuma.
bool SkyDome::isNight(const SceneLook& look) {
    const Color& s = look.skyboxColor;
    return 0.2126f * s.r + 0.7152f * s.g + 0.0722f * s.b < kNightLuma;
}

// The eye must be the position viewProj was built from, since the shader subtracts it to find
// directions. Without a valid program nothing is drawn and GL state is untouched.
void SkyDome::draw(const SceneLook& look, const glm::mat4& viewProj, const glm::vec3& eye, float farDistance) {
    if (!program_.valid()) return;
    gl_.UseProgram(program_.id());
    const glm::mat4 inv = glm::inverse(viewProj);
    gl_.UniformMatrix4fv(invViewProj_, 1, GL_FALSE, glm::value_ptr(inv));
    gl_.Uniform3fv(eye_, 1, glm::value_ptr(eye));
    const glm::vec3 sky(look.skyboxColor.r, look.skyboxColor.g, look.skyboxColor.b);
    gl_.Uniform3fv(sky_, 1, glm::value_ptr(sky));
    // Without a sun the disc sits high in the south.
    glm::vec3 sunDir = glm::normalize(glm::vec3(0.3f, -0.6f, 0.7f));
    if (const Light* sun = look.sun()) sunDir = glm::normalize(sun->direction());
    gl_.Uniform3fv(sunDir_, 1, glm::value_ptr(sunDir));
    gl_.Uniform1i(night_, isNight(look) ? 1 : 0);
    // The shader skips fog for negative modes. It reads 0 as linear, 1 as exponential and anything
    // higher as squared exponential, so the enum's values must keep that order.
    gl_.Uniform1i(fogMode_, look.fog.enabled ? static_cast<int>(look.fog.mode) : -1);
    const glm::vec3 fogColor(look.fog.color.r, look.fog.color.g, look.fog.color.b);
    gl_.Uniform3fv(fogColor_, 1, glm::value_ptr(fogColor));
    const glm::vec3 fogParams(look.fog.density, look.fog.start, look.fog.end);
    gl_.Uniform3fv(fogParams_, 1, glm::value_ptr(fogParams));
    gl_.Uniform1f(far_, farDistance);
    // At the far plane, only where nothing was drawn: the pixels behind solids never run this code.
    gl_.Enable(GL_DEPTH_TEST);
    // The triangle's depth equals a buffer cleared to 1, so LESS would reject it everywhere.
    gl_.DepthFunc(GL_LEQUAL);
    gl_.DepthMask(GL_FALSE);
    gl_.BindVertexArray(vao_.id());
    gl_.DrawArrays(GL_TRIANGLES, 0, 3);
    gl_.BindVertexArray(0);
    // These are fixed values, not the caller's earlier state, and the depth test stays enabled.
    // With the mask left off, a later depth clear would do nothing.
    gl_.DepthMask(GL_TRUE);
    gl_.DepthFunc(GL_LESS);
}

}  // namespace bc
