/*
 * Runs a camera's image effect: the camera draws into a texture of the pass, then a full-screen
 * triangle with the effect's fragment shader writes that texture to the real destination. begin
 * resolves camera to material to shader to program, caches this in a Binding per camera, and hands
 * out the target to draw into; finish must follow for the same camera before the next begin, since
 * current_ and currentTarget_ hold just one effect. When begin returns null, finish returns false
 * and draws nothing.
 */
#include "platform/render/gl/ImageEffectPass.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/Shader.h"

namespace bc {

namespace {

// One triangle over the whole viewport, made from the vertex number: no buffer to keep.
const char* kFullScreenVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// What every effect's code starts with; `#line 1` keeps the driver's line numbers those of the file.
const char* kFragmentPrelude = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uTexelSize;
uniform vec4 uColor;
out vec4 fragColor;
#line 1
)";

}  // namespace

ImageEffectPass::ImageEffectPass(const GlFunctions& gl) : gl_(gl), emptyVao_(gl) {}

ImageEffectPass::~ImageEffectPass() = default;

// The set is keyed by the material's name alone, so once one reason has been logged, a later one
// for the same material stays silent.
void ImageEffectPass::reportOnce(const std::string& material, const std::string& why) {
    if (!reported_.insert(material).second) return;
    spdlog::warn("image effect \"{}\": {}; the picture passes through unchanged", material, why);
}

// Programs are cached by shader name and compared by their whole source. One that failed to
// compile is cached as well, so it is not compiled again until its code changes.
const ImageEffectPass::Program* ImageEffectPass::programFor(const Shader& shader) {
    auto it = std::find_if(programs_.begin(), programs_.end(),
                           [&](const auto& p) { return p->shader == shader.name; });
    if (it != programs_.end() && (*it)->source == shader.fragmentSource) return it->get();
    // New, or its code changed with a reload of the materials.
    auto p = std::make_unique<Program>();
    p->shader = shader.name;
    p->source = shader.fragmentSource;
    const std::string fragment = std::string(kFragmentPrelude) + shader.fragmentSource;
    p->program = GlProgram(gl_, shader.name, kFullScreenVertex, fragment.c_str());
    p->sourceSampler = p->program.uniform("uSource");
    p->texelSize = p->program.uniform("uTexelSize");
    p->color = p->program.uniform("uColor");
    if (it != programs_.end()) {
        *it = std::move(p);
        return it->get();
    }
    programs_.push_back(std::move(p));
    return programs_.back().get();
}

// Looks up what the effect needs and keeps it for later frames. The values begin compares are
// stored first, even if the lookup then fails, so a broken effect is not resolved again each
// frame. A null program marks that failure.
void ImageEffectPass::bind(Binding& b, const Camera& camera, const MaterialLibrary* library) {
    const ImageEffect& effect = camera.imageEffect;
    b.material = effect.material;
    b.library = library;
    b.revision = library ? library->revision() : 0;
    b.parameterCount = effect.parameters.size();
    b.program = nullptr;
    b.parameterLocations.clear();
    b.floatLocations.clear();
    b.textureLocations.clear();
    b.resolved = library ? library->tryFind(effect.material) : nullptr;
    if (!b.resolved) return reportOnce(effect.material, library ? "no such material" : "no material library");
    const Shader* shader = library->findShader(b.resolved->shader());
    if (!shader || shader->fragmentSource.empty())
        return reportOnce(effect.material, "its shader \"" + b.resolved->shader() +
                                               "\" has no fragment code (it is no image effect shader)");
    const Program* program = programFor(*shader);
    if (!program->program.valid())
        return reportOnce(effect.material, "its shader \"" + shader->name + "\" does not compile");
    // Set only after all checks have passed, so a binding with a program also has a resolved
    // material; finish relies on that.
    b.program = program;
    for (const ImageEffectParameter& p : effect.parameters)
        b.parameterLocations.push_back(program->program.uniform(p.name.c_str()));
}

ImageEffectPass::Binding& ImageEffectPass::bindingFor(Camera& camera) {
    for (std::size_t i = 0; i < bindings_.size();) {
        Camera* c = bindings_[i].camera.get();
        if (c == &camera) return bindings_[i];
        // The last entry takes the dead one's slot and i stays put, so the moved entry is looked
        // at next. Searching for C in [A, gone, C] gives [A, C], and C is found at index 1.
        if (!c) {  // its camera is gone
            std::swap(bindings_[i], bindings_.back());
            bindings_.pop_back();
            continue;
        }
        ++i;
    }
    bindings_.push_back(Binding{});
    bindings_.back().camera = Handle<Camera>(camera);
    return bindings_.back();
}

// Keeps one target for each size, shared by the cameras that draw at it. A target that could not
// be made is not stored, so the next call tries again.
RenderTarget* ImageEffectPass::targetFor(int width, int height) {
    for (const auto& t : targets_)
        if (t->width == width && t->height == height) return t.get();
    auto t = std::make_unique<RenderTarget>();
    if (!t->make(gl_, width, height, false)) return nullptr;  // read back at its own size, pixel for pixel
    targets_.push_back(std::move(t));
    return targets_.back().get();
}

// Must not run between begin and finish for this size, as currentTarget_ would point at a freed
// target.
void ImageEffectPass::dropTargets(int width, int height) {
    std::erase_if(targets_, [&](const auto& t) { return t->width == width && t->height == height; });
}

RenderTarget* ImageEffectPass::begin(Camera& camera, const MaterialLibrary* library,
                                     const RenderTarget& destination) {
    // Cleared before anything can fail, so a begin that returns null leaves nothing behind for
    // finish to draw.
    current_ = nullptr;
    currentTarget_ = nullptr;
    if (!camera.imageEffect.active()) return nullptr;
    Binding& b = bindingFor(camera);
    const ImageEffect& effect = camera.imageEffect;
    // Resolves again only when the library, its revision, the number of parameters or the
    // material's name has changed; other frames reuse the stored uniform places.
    if (b.library != library || (library && b.revision != library->revision()) ||
        b.parameterCount != effect.parameters.size() || b.material != effect.material)
        bind(b, camera, library);
    if (!b.program) return nullptr;
    RenderTarget* target = targetFor(destination.width, destination.height);
    if (!target) return nullptr;
    if (camera.clearFlags == CameraClearFlags::Depth || camera.clearFlags == CameraClearFlags::Nothing) {
        // The camera draws over what is there already, so the effect sees that too.
        gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, destination.fbo.id());
        gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, target->fbo.id());
        // Both sides have the same size, because targetFor matched the destination, so this copies
        // pixel for pixel. OpenGL allows a blit that includes depth only with GL_NEAREST.
        gl_.BlitFramebuffer(0, 0, destination.width, destination.height, 0, 0, target->width, target->height,
                            GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST);
        gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    current_ = &b;
    currentTarget_ = target;
    return target;
}

bool ImageEffectPass::finish(const Camera& camera, RenderTarget& destination) {
    Binding* b = current_;
    const RenderTarget* source = currentTarget_;
    // Taken and cleared at once, so each begin is good for one finish, even if the checks below
    // turn it down.
    current_ = nullptr;
    currentTarget_ = nullptr;
    if (!b || !source || b->camera.get() != &camera || !b->program) return false;
    const Program& p = *b->program;
    gl_.BindFramebuffer(GL_FRAMEBUFFER, destination.fbo.id());
    gl_.Viewport(0, 0, destination.width, destination.height);
    gl_.Disable(GL_DEPTH_TEST);
    gl_.Disable(GL_BLEND);
    gl_.UseProgram(p.program.id());
    gl_.ActiveTexture(GL_TEXTURE0);
    gl_.BindTexture(GL_TEXTURE_2D, source->color.id());
    gl_.Uniform1i(p.sourceSampler, 0);
    // The step from one pixel to the next in texture coordinates: for a 1280 by 720 picture,
    // 1/1280 and 1/720.
    const float texel[2] = {1.f / static_cast<float>(source->width),
                            1.f / static_cast<float>(source->height)};
    gl_.Uniform2fv(p.texelSize, 1, texel);
    const Material& material = *b->resolved;
    // Uniform4fv reads four floats from this address, so r has to be the first of four that lie
    // next to each other.
    gl_.Uniform4fv(p.color, 1, &material.color().r);
    setFloats(*b, p);
    bindTextures(*b, p);
    const auto& parameters = camera.imageEffect.parameters;
    // Places and values are paired by index. A place of -1 means the shader does not use that
    // name, and it is skipped.
    for (std::size_t i = 0; i < b->parameterLocations.size() && i < parameters.size(); ++i)
        if (b->parameterLocations[i] >= 0) gl_.Uniform1f(b->parameterLocations[i], parameters[i].value);
    // The core profile refuses to draw without a vertex array bound, even when the shader reads no
    // attributes.
    gl_.BindVertexArray(emptyVao_.id());
    // Vertices 0, 1 and 2 land on (-1,-1), (3,-1) and (-1,3), a triangle that covers the viewport,
    // with vUv running from 0 to 1 across the visible part.
    gl_.DrawArrays(GL_TRIANGLES, 0, 3);
    gl_.BindVertexArray(0);
    gl_.ActiveTexture(GL_TEXTURE0);
    gl_.BindTexture(GL_TEXTURE_2D, 0);
    return true;
}

namespace {

// A uniform's place for a property id of the library, looked up the first time the id is seen, then kept.
template <class NameOf>
GLint placeOf(std::vector<GLint>& places, int id, const GlProgram& program, NameOf nameOf, GLint unknown) {
    const auto i = static_cast<std::size_t>(id);
    // With 2 places kept and id 5, the list grows to 6 and the new slots are marked unknown. That
    // mark has to differ from -1, or a uniform the shader lacks would be looked up every frame.
    if (i >= places.size()) places.resize(i + 1, unknown);
    if (places[i] == unknown) places[i] = program.uniform(std::string(nameOf(id)).c_str());
    return places[i];
}

}  // namespace

void ImageEffectPass::setFloats(Binding& b, const Program& p) {
    // The material's floats first, so that the camera's own values win where both name a uniform.
    const Material& material = *b.resolved;
    const auto nameOf = [&](int id) { return material.propertyName(id); };
    for (const MaterialFloat& f : material.floats()) {
        // A negative id would turn into a huge index in placeOf.
        if (f.id < 0) continue;
        const GLint place = placeOf(b.floatLocations, f.id, p.program, nameOf, kUnknown);
        if (place >= 0) gl_.Uniform1f(place, f.value);
    }
}

void ImageEffectPass::bindTextures(Binding& b, const Program& p) {
    if (!textures_) return;
    const Material& material = *b.resolved;
    const auto nameOf = [&](int id) { return material.propertyName(id); };
    GLint unit = 1;  // 0 holds the camera's picture
    for (const MaterialTexture& t : material.textures()) {
        if (t.id < 0 || t.texture.empty()) continue;
        const GLint place = placeOf(b.textureLocations, t.id, p.program, nameOf, kUnknown);
        if (place < 0) continue;
        gl_.ActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
        gl_.BindTexture(GL_TEXTURE_2D, textures_(t.texture));
        gl_.Uniform1i(place, unit);
        // Only a texture the shader uses takes a unit: if the second of three is not in the
        // program, the first gets unit 1 and the third unit 2.
        ++unit;
    }
}

}  // namespace bc
