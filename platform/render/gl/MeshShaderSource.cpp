#include "platform/render/gl/MeshShaderSource.h"

#include "platform/render/LightPicker.h"

namespace bc {

static_assert(kMeshShaderLights == LightPicker::kMaxFrameLights && LightPicker::kMaxPerObject == 8);

const char* const kMeshVertexSource = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aColor;
layout(location = 7) in vec4 aLights;   // indices into the light arrays, -1 for none
layout(location = 8) in vec4 aLights2;  // the next four
layout(location = 9) in vec4 aExtra;    // x: emission
uniform mat4 uViewProj;
uniform mat4 uView;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
out float vDistance;
flat out vec4 vLights;
flat out vec4 vLights2;
flat out float vEmission;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    gl_Position = uViewProj * world;
    // The normal matrix of a translate-rotate-scale model without an inverse: the rotation-and-scale
    // part over the squared scale of each axis.
    mat3 m = mat3(aModel);
    vec3 scale2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    vNormal = m * (aNormal / scale2);
    vWorld = world.xyz;
    vColor = aColor;
    vDistance = length((uView * world).xyz);
    vLights = aLights;
    vLights2 = aLights2;
    vEmission = aExtra.x;
}
)";

const char* const kMeshFragmentSource = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
in float vDistance;
flat in vec4 vLights;
flat in vec4 vLights2;
flat in float vEmission;
uniform vec3 uSunDir;    // the way the sun's light travels
uniform vec3 uSunColor;  // colour times intensity; black without a sun
uniform vec3 uAmbient;
uniform int uLit;
uniform int uFogMode;    // -1 off, 0 linear, 1 exponential, 2 exponential squared
uniform vec4 uFogColor;
uniform vec3 uFogParams; // density, start, end
uniform vec4 uLightPos[32];    // xyz position, w range
uniform vec4 uLightColor[32];  // colour times intensity
uniform vec4 uLightSpot[32];   // xyz where a spot points, w the cosine of its half angle (-2: a point light)
out vec4 fragColor;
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
void main() {
    vec3 c = vColor.rgb;
    if (uLit == 1) {
        vec3 n = normalize(vNormal);
        vec3 light = uAmbient + uSunColor * max(dot(n, -uSunDir), 0.0);
        for (int i = 0; i < 8; ++i) {
            int k = int(i < 4 ? vLights[i] : vLights2[i - 4]);
            if (k < 0) break;
            light += pointLight(k, n);
        }
        c = c * light + c * vEmission;
    }
    float v = 1.0;
    float dist = max(vDistance, 0.0);
    if (uFogMode == 0) {
        float s = uFogParams.y, e = uFogParams.z;
        v = e > s ? (e - dist) / (e - s) : (dist < s ? 1.0 : 0.0);
    } else if (uFogMode == 1) {
        v = exp(-uFogParams.x * dist);
    } else if (uFogMode == 2) {
        float x = uFogParams.x * dist;
        v = exp(-x * x);
    }
    v = clamp(v, 0.0, 1.0);
    fragColor = vec4(mix(uFogColor.rgb, c, v), vColor.a);
}
)";

}  // namespace bc
