#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/render/NameHash.h"
#include "platform/render/gl/GlObject.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/RenderTarget.h"
#include "platform/runtime/Handle.h"

namespace bc {

class Camera;
class Material;
class MaterialLibrary;
struct Shader;

// A camera's image effect as one full-screen pass: the camera draws into an offscreen picture, then the
// effect's material draws that picture through its shader onto the camera's destination, the effect's
// named floats (and its material's) set as uniforms, its material's textures bound to its samplers. What the shader code is given is in
// docs/materials-format.md. Offscreen pictures are made once per size and shared by the cameras that
// draw one after another; programs once per shader; uniform places once per camera and effect.
class ImageEffectPass {
  public:
    // The GL texture of a material's texture name (an image under assets/, a camera's target); 0: none.
    using TextureSource = std::function<GLuint(std::string_view)>;

    explicit ImageEffectPass(const GlFunctions& gl);
    ~ImageEffectPass();
    ImageEffectPass(const ImageEffectPass&) = delete;
    ImageEffectPass& operator=(const ImageEffectPass&) = delete;

    // Where the camera draws before its effect: an offscreen picture of the destination's size, holding
    // what the destination holds when the camera keeps what is under it (depth-only or no clearing).
    // Null when the camera has no effect or its effect cannot run (no such material, a shader without
    // fragment code, code that does not compile: each logged once by material name); the camera then
    // draws straight into its destination and the picture passes through unchanged.
    RenderTarget* begin(Camera& camera, const MaterialLibrary* library, const RenderTarget& destination);
    // Draws the picture `begin` gave through the camera's effect into `destination`. False when there was
    // nothing to draw (no `begin` picture for this camera).
    bool finish(const Camera& camera, RenderTarget& destination);

    // Where the material's textures come from; without one, its sampler uniforms are left unbound.
    void setTextureSource(TextureSource source) { textures_ = std::move(source); }

    // Drops the offscreen pictures of one size (a screenshot's, a window's old size).
    void dropTargets(int width, int height);
    std::size_t targetCount() const { return targets_.size(); }

  private:
    struct Program {
        std::string shader, source;
        GlProgram program;
        GLint sourceSampler = -1, texelSize = -1, color = -1;
    };
    // What one camera's effect resolved to, remade only when its material name, its parameter count or
    // the library changes.
    struct Binding {
        Handle<Camera> camera;
        std::string material;
        const MaterialLibrary* library = nullptr;
        std::uint64_t revision = 0;
        std::size_t parameterCount = 0;
        std::shared_ptr<Material> resolved;
        const Program* program = nullptr;  // null: the effect cannot run
        std::vector<GLint> parameterLocations;
        std::vector<GLint> floatLocations;  // by the library's property id; kUnknown until looked up
        std::vector<GLint> textureLocations;  // the same for the material's textures
    };
    static constexpr GLint kUnknown = -2;

    Binding& bindingFor(Camera& camera);
    void bind(Binding& b, const Camera& camera, const MaterialLibrary* library);
    const Program* programFor(const Shader& shader);
    void reportOnce(const std::string& material, const std::string& why);
    RenderTarget* targetFor(int width, int height);
    void setFloats(Binding& b, const Program& p);
    void bindTextures(Binding& b, const Program& p);

    const GlFunctions& gl_;
    GlVertexArray emptyVao_;  // the full-screen triangle comes from gl_VertexID alone
    std::vector<std::unique_ptr<RenderTarget>> targets_;
    std::vector<std::unique_ptr<Program>> programs_;
    std::vector<Binding> bindings_;
    Binding* current_ = nullptr;  // between begin and finish
    RenderTarget* currentTarget_ = nullptr;
    std::unordered_set<std::string, NameHash, std::equal_to<>> reported_;
    TextureSource textures_;
};

}  // namespace bc
