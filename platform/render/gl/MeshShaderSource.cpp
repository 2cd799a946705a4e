/*
 * Holds the GLSL text of three vertex stages and the one fragment stage they share. Each vertex
 * stage places its points in its own way, then fills the same set of outputs; the two macros paste
 * identical declarations and the place function into all three, so that each links with the
 * fragment code. The fragment code tests the BC_ switches with #if, so they have to be defined
 * before it is compiled, as MeshPrograms does. A pixel's colour goes through lighting, then in the
 * finished look tone mapping and gamma, and last through fog.
 */
#include "platform/render/gl/MeshShaderSource.h"

#include "platform/render/LightPicker.h"

namespace bc {

// The GLSL text below holds these limits as plain numbers that the assert cannot see. Raising one
// means changing the text by hand as well: 32 is the length of the three light arrays, and 8 is
// the two vec4 sets of indices and the loop in pointLights.
static_assert(kMeshShaderLights == LightPicker::kMaxFrameLights && LightPicker::kMaxPerObject == 8);

// What both vertex stages hand the mesh shading.
#define BC_MESH_VARYINGS \
    "out vec3 vNormal;\nout float vDepth;\nflat out float vReceive;\nout vec3 vWorld;\nout vec4 vColor;\n" \
    "out float vDistance;\nflat out vec4 vLights;\nflat out vec4 vLights2;\nflat out float vEmission;\n"

// Where a vertex stands, for the shading: in the world, its distance from the eye and its depth.
#define BC_MESH_PLACE \
    "void place(vec4 world) {\n    vWorld = world.xyz;\n    vec3 eye = (uView * world).xyz;\n" \
    "    vDistance = length(eye);\n    vDepth = -eye.z;\n}\n"

// A mat4 attribute takes four locations, so aModel fills 2 to 5 and the colour starts at 6. The
// invariant promise holds only if the depth-only program declares it too and reaches gl_Position
// through the same expressions, so change both together. For the normal, a scale of (2, 1, 1)
// turns (1, 1, 0) into (0.25, 1, 0) after the division and (0.5, 1, 0) after the matrix, which is
// the direction square to the stretched surface. Its length is not 1; the fragment stage
// normalizes it. Each axis needs a scale other than zero.
const char* const kMeshVertexSource = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aColor;
layout(location = 7) in vec4 aLights;   // indices into the light arrays, -1 for none
layout(location = 8) in vec4 aLights2;  // the next four
layout(location = 9) in vec4 aExtra;    // x: emission, y: receives shadows
uniform mat4 uViewProj;
uniform mat4 uView;
invariant gl_Position;  // the depths of the depth-only pass drawn ahead of the shading
)" BC_MESH_VARYINGS BC_MESH_PLACE R"(void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    gl_Position = uViewProj * world;
    // The normal matrix of a translate-rotate-scale model without an inverse: the rotation-and-scale
    // part over the squared scale of each axis.
    mat3 m = mat3(aModel);
    vec3 scale2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    vNormal = m * (aNormal / scale2);
    place(world);
    vColor = aColor;
    vReceive = aExtra.y;
    vLights = aLights;
    vLights2 = aLights2;
    vEmission = aExtra.x;
}
)";

// The plain matrix is right for the normal only while the model is rotated or scaled evenly;
// uneven scale would tilt it, and would need the division kMeshVertexSource does. The alpha of
// aVertexColor is glow, not opacity, so it is replaced by 1 and the instance's colour alone sets
// the transparency. The stronger glow wins instead of adding up: 0.2 and 0.7 give 0.7. As
// vEmission is flat, a whole triangle takes the glow of one of its vertices.
const char* const kModelVertexSource = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aColor;
layout(location = 7) in vec4 aLights;
layout(location = 8) in vec4 aLights2;
layout(location = 9) in vec4 aExtra;         // x: emission, y: receives shadows
layout(location = 10) in vec4 aVertexColor;  // the model's material colour, its glow in a
uniform mat4 uViewProj;
uniform mat4 uView;
)" BC_MESH_VARYINGS BC_MESH_PLACE R"(void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    gl_Position = uViewProj * world;
    vNormal = mat3(aModel) * aNormal;  // placed without scale
    place(world);
    vColor = aColor * vec4(aVertexColor.rgb, 1.0);
    vReceive = aExtra.y;
    vLights = aLights;
    vLights2 = aLights2;
    vEmission = max(aExtra.x, aVertexColor.a);
}
)";

// Blends up to four joint matrices by weight, then applies the figure's own matrix, so joints act
// in the model's space. With weights 0.75 and 0.25 on a resting joint and one moved 4 along x, the
// vertex moves 1. Nothing divides by the sum of the weights, so they should add up to 1. An unused
// slot is still read before its weight of 0 is applied, so its index must be within 0 to 63 too.
// Placement, colour and lights are uniforms, so one draw shows one figure.
const char* const kSkinnedVertexSource = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aJoints;
layout(location = 3) in vec4 aWeights;
layout(location = 4) in vec4 aColor;  // the model's material colour, its glow in a
uniform mat4 uViewProj;
uniform mat4 uView;
uniform mat4 uModel;
uniform mat4 uJoints[64];
uniform vec4 uColor;
uniform vec4 uPicks[2];  // the figure's point and spot lights, -1 for none
)" BC_MESH_VARYINGS BC_MESH_PLACE R"(void main() {
    mat4 skin = uJoints[int(aJoints.x)] * aWeights.x + uJoints[int(aJoints.y)] * aWeights.y +
                uJoints[int(aJoints.z)] * aWeights.z + uJoints[int(aJoints.w)] * aWeights.w;
    mat4 m = uModel * skin;
    vec4 world = m * vec4(aPosition, 1.0);
    gl_Position = uViewProj * world;
    vNormal = mat3(m) * aNormal;  // joints and figures scale evenly
    place(world);
    vColor = uColor * vec4(aColor.rgb, 1.0);
    vReceive = 1.0;
    vLights = uPicks[0];
    vLights2 = uPicks[1];
    vEmission = aColor.a;
}
)";

// The loop over lights stops at the first negative index, so picks must be packed to the front: 3,
// 7, -1, 5 uses only 3 and 7. A light fades to nothing at its range; halfway there reach is (1 -
// 0.25) squared, about 0.56. No cosine is below -1, so the -1.5 test tells a spot from the -2 of a
// point light. Shadows use the unbumped normal, as the offset must follow the real surface. Fog
// mixes after gamma, so uFogColor is a screen colour; linear fog from 10 to 50 keeps 0.75 of the
// surface at 20.
const char* const kMeshFragmentSource = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
in float vDistance;
flat in vec4 vLights;
flat in vec4 vLights2;
flat in float vEmission;
in float vDepth;
flat in float vReceive;
uniform vec3 uSunDir;    // the way the sun's light travels
uniform vec3 uSunColor;  // colour times intensity; black without a sun
uniform vec3 uAmbient;
uniform int uLit;
uniform vec4 uFogColor;
uniform vec3 uFogParams; // density, start, end
uniform vec4 uLightPos[32];    // xyz position, w range
uniform vec4 uLightColor[32];  // colour times intensity
uniform vec4 uLightSpot[32];   // xyz where a spot points, w the cosine of its half angle (-2: a point light)
// The finished look (BC_FINISH): colours to linear light, textures laid on in three planes, Blinn-Phong
// highlights, the sun's shadow maps, tone mapping and the screen's gamma. The BC_ switches say which
// parts this program has (BC_FOG: -1 off, 0 linear, 1 exponential, 2 exponential squared).
uniform vec3 uEye;
uniform int uShadowCount;        // cascades drawn
uniform mat4 uShadowMatrix[3];
uniform vec3 uShadowFar;         // where each cascade ends along the view
uniform vec3 uShadowTexel;       // a texel's size in metres, per cascade
uniform float uShadowSpread;     // the soft taps' distance in map units (0: hard, the taps in one place)
uniform sampler2DArrayShadow uShadowMaps;  // a layer per cascade
uniform sampler2D uAlbedoMap;
uniform sampler2D uNormalMap;
uniform float uTiling;           // repeats per metre
uniform vec2 uSurface;           // x: specular strength, y: shininess
out vec4 fragColor;
// The screen's gamma taken as 2: a square and a square root, far cheaper than pow on a software driver.
vec3 toLinear(vec3 c) { return c * c; }
vec3 toScreen(vec3 c) { return sqrt(max(c, vec3(0.0))); }
vec3 filmic(vec3 x) {  // highlights roll off toward white; the darks keep their detail (no toe)
    return vec3(1.0) - exp(-1.6 * x);
}
float sunShadow(vec3 n, float facing) {
#if BC_SHADOWS
    if (vReceive < 0.5) return 1.0;
    int i = vDepth < uShadowFar.x ? 0 : vDepth < uShadowFar.y ? 1 : 2;
    if (i >= uShadowCount || vDepth >= uShadowFar[uShadowCount - 1]) return 1.0;
    float texel = uShadowTexel[i];
    // Pushed out along the normal by a texel or two (more where the sun grazes), so a surface never
    // shadows itself.
    vec3 p = vWorld + n * texel * (1.5 + 2.0 * (1.0 - facing));
    vec4 s = uShadowMatrix[i] * vec4(p, 1.0);
    vec3 q = s.xyz * 0.5 + 0.5;
    if (any(lessThan(q, vec3(0.0))) || any(greaterThan(q, vec3(1.0)))) return 1.0;
    q.z -= 0.0005;
    // Four filtered taps (each compares a 2 x 2 block), a texel and a half apart when soft.
    float layer = float(i);
    float d = uShadowSpread;
    float sum = texture(uShadowMaps, vec4(q.x - d, q.y - d, layer, q.z)) +
                texture(uShadowMaps, vec4(q.x + d, q.y - d, layer, q.z)) +
                texture(uShadowMaps, vec4(q.x - d, q.y + d, layer, q.z)) +
                texture(uShadowMaps, vec4(q.x + d, q.y + d, layer, q.z));
    return sum * 0.25;
#else
    return 1.0;
#endif
}
vec3 triplanarWeights(vec3 n) {
    vec3 w = n * n;
    w *= w;
    return w / (w.x + w.y + w.z);
}
vec4 triplanar(sampler2D map, vec3 w) {
    vec3 p = vWorld * uTiling;
    return texture(map, p.zy) * w.x + texture(map, p.xz) * w.y + texture(map, p.xy) * w.z;
}
vec3 bumped(vec3 n, vec3 w) {  // the three planes' tangent normals added onto the surface's
    vec3 p = vWorld * uTiling;
    vec2 tx = texture(uNormalMap, p.zy).xy * 2.0 - 1.0;
    vec2 ty = texture(uNormalMap, p.xz).xy * 2.0 - 1.0;
    vec2 tz = texture(uNormalMap, p.xy).xy * 2.0 - 1.0;
    return normalize(n + vec3(0.0, tx.y, tx.x) * w.x + vec3(ty.x, 0.0, ty.y) * w.y + vec3(tz.x, tz.y, 0.0) * w.z);
}
vec3 pointLight(int k, vec3 n) {
    vec3 toLight = uLightPos[k].xyz - vWorld;
    float d = length(toLight);
    float x = min(d / uLightPos[k].w, 1.0);
    float reach = (1.0 - x * x) * (1.0 - x * x);
    vec3 l = toLight / max(d, 1e-4);
    float cone = 1.0;
    float c = uLightSpot[k].w;
    if (c > -1.5) cone = smoothstep(c, mix(c, 1.0, 0.25), dot(-l, uLightSpot[k].xyz));
    return uLightColor[k].rgb * (max(dot(n, l), 0.0) * reach * cone);
}
vec3 pointLights(vec3 n) {
    vec3 light = vec3(0.0);
#if BC_LIGHTS
    for (int i = 0; i < 8; ++i) {
        int k = int(i < 4 ? vLights[i] : vLights2[i - 4]);
        if (k < 0) break;
        light += pointLight(k, n);
    }
#endif
    return light;
}
vec3 finished() {
    vec3 n = normalize(vNormal);
    vec3 albedo = vColor.rgb;
#if BC_ALBEDO_MAP || BC_NORMAL_MAP
    vec3 w = triplanarWeights(n);
#endif
#if BC_ALBEDO_MAP
    albedo *= triplanar(uAlbedoMap, w).rgb;
#endif
    albedo = toLinear(albedo);
    if (uLit == 0) return toScreen(albedo);
#if BC_NORMAL_MAP
    n = bumped(n, w);
#endif
    vec3 v = normalize(uEye - vWorld);
    vec3 l = -uSunDir;
    float facing = max(dot(n, l), 0.0);
    float shadow = sunShadow(normalize(vNormal), facing);
    vec3 sun = uSunColor * shadow;  // light colours are linear already
    // Ambient from above and a darker bounce from the ground.
    vec3 ambient = uAmbient * mix(0.6, 1.15, n.y * 0.5 + 0.5);
    vec3 light = ambient + sun * facing + pointLights(n);
    vec3 h = normalize(l + v);
    float shine = facing > 0.0 ? pow(max(dot(n, h), 0.0), uSurface.y) * uSurface.x : 0.0;
    vec3 c = albedo * light + sun * shine + albedo * vEmission * 1.6;
    return toScreen(filmic(c));
}
void main() {
    vec3 c = vColor.rgb;
#if BC_FINISH
    c = finished();
#else
    if (uLit == 1) {
        vec3 n = normalize(vNormal);
        vec3 light = uAmbient + uSunColor * max(dot(n, -uSunDir), 0.0) + pointLights(n);
        c = c * light + c * vEmission;
    }
#endif
    float v = 1.0;
    float dist = max(vDistance, 0.0);
#if BC_FOG == 0
    float s = uFogParams.y, e = uFogParams.z;
    v = e > s ? (e - dist) / (e - s) : (dist < s ? 1.0 : 0.0);
#elif BC_FOG == 1
    v = exp(-uFogParams.x * dist);
#elif BC_FOG == 2
    float x = uFogParams.x * dist;
    v = exp(-x * x);
#endif
    v = clamp(v, 0.0, 1.0);
    fragColor = vec4(mix(uFogColor.rgb, c, v), vColor.a);
}
)";

}  // namespace bc
