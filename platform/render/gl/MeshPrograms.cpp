/*
 * Compiles variants of one vertex and fragment shader pair, one for each distinct set of features,
 * and keeps them in an array indexed by MeshFeatures::key. A request goes through get, which
 * returns the stored program or writes the features as #define lines into both sources, compiles
 * them and looks up the uniforms. A failed compile is remembered too, so it costs time once.
 */
#include "platform/render/gl/MeshPrograms.h"

#include <fmt/format.h>

namespace bc {

namespace {

// The code with the features' switches defined after its first line when that is the #version line.
std::string withFeatures(const char* source, const MeshFeatures& f) {
    const std::string defines =
        fmt::format("#define BC_FINISH {}\n#define BC_SHADOWS {}\n#define BC_LIGHTS {}\n#define BC_ALBEDO_MAP {}\n"
                    "#define BC_NORMAL_MAP {}\n#define BC_FOG {}\n",
                    int(f.finish), int(f.shadows), int(f.lights), int(f.albedoMap), int(f.normalMap), f.fog);
    std::string code(source);
    std::size_t at = 0;
    // GLSL wants #version ahead of everything but comments and blank space, so the defines go
    // after that line.
    if (code.starts_with("#version")) {
        const std::size_t end = code.find('\n');
        at = end == std::string::npos ? code.size() : end + 1;
    }
    code.insert(at, defines);
    return code;
}

MeshUniforms lookUp(const GlProgram& p) {
    // The values fill MeshUniforms by position, and since they are all GLint a swapped pair would
    // still compile: keep the order of the struct.
    return {p.uniform("uViewProj"),    p.uniform("uView"),       p.uniform("uSunDir"),
            p.uniform("uSunColor"),    p.uniform("uAmbient"),    p.uniform("uLit"),
            p.uniform("uFogColor"),    p.uniform("uFogParams"),  p.uniform("uLightPos"),
            p.uniform("uLightColor"),  p.uniform("uLightSpot"),  p.uniform("uEye"),
            p.uniform("uShadowCount"), p.uniform("uShadowMatrix"), p.uniform("uShadowFar"),
            p.uniform("uShadowTexel"), p.uniform("uShadowSpread"), p.uniform("uShadowMaps"),
            p.uniform("uAlbedoMap"),   p.uniform("uNormalMap"),  p.uniform("uTiling"),
            p.uniform("uSurface"),     p.uniform("uModel"),      p.uniform("uJoints"),
            p.uniform("uColor"),       p.uniform("uPicks")};
}

}  // namespace

// Packs the features into 0 to 127: five switch bits, then fog times 32, with 3 standing for off.
// Finish, lights and fog 1 give 1 + 4 + 32 = 37; the default features give 96.
int MeshFeatures::key() const {
    const bool textured = finish && (albedoMap || normalMap);
    return (finish ? 1 : 0) | (finish && shadows ? 2 : 0) | (lights ? 4 : 0) | (textured && albedoMap ? 8 : 0) |
           (textured && normalMap ? 16 : 0) | ((fog < 0 || fog > 2 ? 3 : fog) << 5);
}

// The source pointers are kept, not copied, and read again by later get calls, so the text must
// outlive this object.
MeshPrograms::MeshPrograms(const GlFunctions& gl, std::string name, const char* vertexSource,
                           const char* fragmentSource)
    : gl_(&gl), name_(std::move(name)), vertex_(vertexSource), fragment_(fragmentSource) {
    get(MeshFeatures{});
}

bool MeshPrograms::valid() const {
    return programs_[static_cast<std::size_t>(MeshFeatures{}.key())] != nullptr;
}

const MeshPrograms::Program* MeshPrograms::get(const MeshFeatures& features) {
    const auto k = static_cast<std::size_t>(features.key());
    if (programs_[k] || tried_[k] || !gl_) return programs_[k].get();
    tried_[k] = true;
    MeshFeatures f = features;  // what the key keeps: no shadows or maps outside the finished look
    // These lines must drop the same features as key(), or the first caller would decide what code
    // the shared slot holds.
    f.shadows = f.shadows && f.finish;
    f.albedoMap = f.albedoMap && f.finish;
    f.normalMap = f.normalMap && f.finish;
    if (f.fog < 0 || f.fog > 2) f.fog = -1;
    const std::string vertex = withFeatures(vertex_, f), fragment = withFeatures(fragment_, f);
    GlProgram program(*gl_, name_, vertex.c_str(), fragment.c_str());
    if (!program.valid()) return nullptr;
    auto p = std::make_unique<Program>(Program{std::move(program), {}});
    p->u = lookUp(p->program);
    // Uniform1i writes to the program in use, so this one is made current, and it stays current on
    // return.
    gl_->UseProgram(p->program.id());
    gl_->Uniform1i(p->u.shadowMaps, kShadowUnit);
    gl_->Uniform1i(p->u.albedoMap, kAlbedoUnit);
    gl_->Uniform1i(p->u.normalMap, kNormalUnit);
    programs_[k] = std::move(p);
    return programs_[k].get();
}

}  // namespace bc
