/*
 * Draws the whole world once per Render phase and copies the picture to the window. A frame first
 * gathers the active objects into flat lists of instances, models and skinned figures, which the
 * shadow pass and each camera then read, so gathering has to come first. Each camera draws its
 * solids, sky, see-through shapes, figures, lines, particles and panels in that order, and the
 * overlay goes on top of the finished picture. Scene uniforms are sent when the shader program
 * changes, tracked in pass_, so code that switches programs itself must clear that record. Counts
 * build up in building_ and are published to stats_ at the end of the frame.
 */
#include "platform/render/gl/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <spdlog/spdlog.h>
#include <stb_image_write.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/Camera.h"
#include "platform/render/CharacterFigure.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshDetailPicker.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/SceneLook.h"
#include "platform/render/gl/GlDialect.h"
#include "platform/render/gl/MeshShaderSource.h"
#include "platform/render/gl/PrimitiveGeometry.h"
#include "platform/render/gl/WorldPanelSource.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace bc {

namespace {

// Stands in for the colour when a material is not found or a mesh value is out of range, so the
// mistake shows on screen.
constexpr Color kMagenta{1.f, 0.f, 1.f, 1.f};
// Eight empty slots, given to unlit instances and to every instance when the frame's light budget
// is 0.
constexpr LightPicker::Picks kNoLights{-1.f, -1.f, -1.f, -1.f, -1.f, -1.f, -1.f, -1.f};
// Four vectors for the matrix, one for the colour, two for the light picks and one for glow and
// shadow reception: locations 2 to 9.
constexpr GLuint kInstanceVectors = 8;  // an instance's attributes, four floats each, from location 2
constexpr float kShadowDistance = 60.f;  // metres of view the sun's shadows cover
// Used where a material does not set "specular" or "shininess", and where there is no material.
constexpr float kDefaultSpecular = 0.18f, kDefaultShininess = 28.f;

// A placement without its scale: a model keeps its own size where a greybox shape is stretched.
glm::mat4 unscaled(glm::mat4 m) {
    // Only the three axis columns are divided by their length, so (0, 2, 0) becomes (0, 1, 0); the
    // fourth column, the position, is kept.
    for (int i = 0; i < 3; ++i) {
        const float length = glm::length(glm::vec3(m[i]));
        // An axis squashed to nothing is left as it is, which avoids a division by zero.
        if (length > 1e-6f) m[i] /= length;
    }
    return m;
}

// The sphere round a unit greybox shape as its model places it.
float boundingRadius(const glm::mat4& model) {
    // Half the diagonal of a one-metre box after scaling: axis lengths 2, 1 and 1 give 0.5 *
    // sqrt(6), about 1.22.
    return 0.5f * std::sqrt(glm::dot(glm::vec3(model[0]), glm::vec3(model[0])) +
                            glm::dot(glm::vec3(model[1]), glm::vec3(model[1])) +
                            glm::dot(glm::vec3(model[2]), glm::vec3(model[2])));
}

// Lines and particles arrive in world space already, so there is no model matrix here.
const char* kColorVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() {
    gl_Position = uViewProj * vec4(aPosition, 1.0);
    vColor = aColor;
}
)";

const char* kColorFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Pixels become clip coordinates: with uScreen.x at 1920, x = 0 maps to -1, 960 to 0 and 1920 to
// 1.
const char* kOverlayVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

// Shared by the overlay and panel programs. uTextured picks per batch between the plain vertex
// colour and the texture tinted by it.
const char* kOverlayFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform int uTextured;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = uTextured == 1 ? texture(uTexture, vUv) * vColor : vColor;
}
)";

// Flat panels in the world: textured or plain, neither lit nor fogged.
const char* kPanelVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = uViewProj * vec4(aPosition, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

// Fills the static buffers of one shape and records its layout in the vertex array. The array is
// bound first because the index buffer binding and the attribute pointers are stored in it. It
// stays bound on return, and the constructor relies on that to add the instance attributes.
void uploadGeometry(const GlFunctions& gl, GLuint vao, GLuint vbo, GLuint ibo, const PrimitiveGeometry& g) {
    gl.BindVertexArray(vao);
    gl.BindBuffer(GL_ARRAY_BUFFER, vbo);
    gl.BufferData(GL_ARRAY_BUFFER,
                  static_cast<GLsizeiptr>(g.vertices.size() * sizeof(PrimitiveGeometry::Vertex)),
                  g.vertices.data(), GL_STATIC_DRAW);
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(PrimitiveGeometry::Vertex), nullptr);
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(PrimitiveGeometry::Vertex),
                           reinterpret_cast<const void*>(offsetof(PrimitiveGeometry::Vertex, normal)));
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.indices.size() * sizeof(std::uint32_t)),
                  g.indices.data(), GL_STATIC_DRAW);
}

// With a buffer bound, OpenGL reads the pointer argument of an attribute as a byte offset into
// that buffer.
const void* offsetPtr(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

}  // namespace

// Creates the programs, vertex layouts and buffers that last as long as the renderer, then hooks
// it into the world's Render phase. Sizes below 1 are raised to 1, which keeps the aspect ratio's
// divisor above zero.
Renderer::Renderer(World& world, GlContext& context, int width, int height)
    : world_(world),
      context_(context),
      gl_(context.gl()),
      width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      alive_(std::make_shared<Renderer*>(this)),
      text_(context.gl()),
      painter_(*this, text_),
      panels_(text_),
      effects_(context.gl()),
      images_(context.gl()),
      sky_(context.gl()),
      shadows_(context.gl()),
      occlusion_(context.gl()) {
    // The programs, buffers and vertex arrays made below belong to whichever context is current,
    // so this one has to be current first.
    context_.makeCurrent();
    // A material's texture: a camera's target of that name, else an image under the library's assets.
    effects_.setTextureSource([this](std::string_view name) -> GLuint {
        // A camera's target wins over an image of the same name. The answer is 0 when there is
        // neither a target nor a material library.
        if (const GLuint target = targetTexture(name)) return target;
        const MaterialLibrary* library = world_.service<MaterialLibrary>();
        return library ? images_.get(library->assetsRoot(), name) : 0;
    });
    // The three sets differ in their vertex stage and share one fragment source; useProgram later
    // asks them for the variant that a pass and material need.
    meshPrograms_ = MeshPrograms(gl_, "mesh", kMeshVertexSource, kMeshFragmentSource);
    skinPrograms_ = MeshPrograms(gl_, "skinned mesh", kSkinnedVertexSource, kMeshFragmentSource);
    modelPrograms_ = MeshPrograms(gl_, "static model", kModelVertexSource, kMeshFragmentSource);
    colorProgram_ = GlProgram(gl_, "colour", kColorVertex, kColorFragment);
    overlayProgram_ = GlProgram(gl_, "overlay", kOverlayVertex, kOverlayFragment);
    panelProgram_ = GlProgram(gl_, "panel", kPanelVertex, kOverlayFragment);
    // Uniform locations stay fixed once a program is linked, so they are looked up here once and
    // not on each draw.
    colorViewProj_ = colorProgram_.uniform("uViewProj");
    overlayScreen_ = overlayProgram_.uniform("uScreen");
    overlayTextured_ = overlayProgram_.uniform("uTextured");
    overlaySampler_ = overlayProgram_.uniform("uTexture");
    panelViewProj_ = panelProgram_.uniform("uViewProj");
    panelTextured_ = panelProgram_.uniform("uTextured");
    panelSampler_ = panelProgram_.uniform("uTexture");
    gl_.UseProgram(0);

    // The attribute offsets below are i * 16, which is right only while an instance is exactly 8 *
    // 16 = 128 bytes without padding.
    static_assert(sizeof(Instance) == kInstanceVectors * 16, "an instance is its attributes, packed");
    instanceBuffer_ = GlBuffer(gl_);
    shadowBuffer_ = GlBuffer(gl_);
    modelInstanceBuffer_ = GlBuffer(gl_);
    for (int m = 0; m < 5; ++m) {
        const auto mesh = static_cast<PrimitiveMesh>(m);
        // Shapes without detail levels get buffers at level 0 only, so a draw of such a shape must
        // use level 0.
        for (int level = 0; level < (hasDetailLevels(mesh) ? kMeshDetailLevels : 1); ++level) {
            MeshBuffers& b = meshes_[m][level];
            b.vao = GlVertexArray(gl_);
            b.vertices = GlBuffer(gl_);
            b.indices = GlBuffer(gl_);
            const PrimitiveGeometry g = PrimitiveGeometry::make(mesh, static_cast<MeshDetail>(level));
            uploadGeometry(gl_, b.vao.id(), b.vertices.id(), b.indices.id(), g);
            b.indexCount = static_cast<GLsizei>(g.indices.size());
            // The per-object attributes: a model matrix (four columns), a colour, its lights, its glow.
            gl_.BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.id());
            // Added to the vertex array that uploadGeometry left bound. A divisor of 1 moves these
            // attributes on once per instance instead of once per vertex.
            for (GLuint i = 0; i < kInstanceVectors; ++i) {
                gl_.EnableVertexAttribArray(2 + i);
                gl_.VertexAttribPointer(2 + i, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), offsetPtr(i * 16));
                gl_.VertexAttribDivisor(2 + i, 1);
            }
        }
    }
    colorVao_ = GlVertexArray(gl_);
    colorBuffer_ = GlBuffer(gl_);
    gl_.BindVertexArray(colorVao_.id());
    // Each attribute pointer remembers the array buffer bound when it is set, so the buffer is
    // bound before the pointers; the overlay and panel layouts below follow the same order.
    gl_.BindBuffer(GL_ARRAY_BUFFER, colorBuffer_.id());
    gl_.EnableVertexAttribArray(0);
    gl_.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ColorVertex), nullptr);
    gl_.EnableVertexAttribArray(1);
    gl_.VertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ColorVertex),
                            offsetPtr(offsetof(ColorVertex, color)));
    overlayVao_ = GlVertexArray(gl_);
    overlayBuffer_ = GlBuffer(gl_);
    gl_.BindVertexArray(overlayVao_.id());
    gl_.BindBuffer(GL_ARRAY_BUFFER, overlayBuffer_.id());
    using OV = OverlayPainter::Vertex;
    gl_.EnableVertexAttribArray(0);
    gl_.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(OV), nullptr);
    gl_.EnableVertexAttribArray(1);
    gl_.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(OV), offsetPtr(offsetof(OV, uv)));
    gl_.EnableVertexAttribArray(2);
    gl_.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(OV), offsetPtr(offsetof(OV, color)));
    panelVao_ = GlVertexArray(gl_);
    panelBuffer_ = GlBuffer(gl_);
    gl_.BindVertexArray(panelVao_.id());
    gl_.BindBuffer(GL_ARRAY_BUFFER, panelBuffer_.id());
    using PV = WorldPanelPainter::Vertex;
    gl_.EnableVertexAttribArray(0);
    gl_.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(PV), nullptr);
    gl_.EnableVertexAttribArray(1);
    gl_.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(PV), offsetPtr(offsetof(PV, uv)));
    gl_.EnableVertexAttribArray(2);
    gl_.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(PV), offsetPtr(offsetof(PV, color)));
    gl_.BindVertexArray(0);

    // The result is not needed here, since render() asks again each frame and stops there if the
    // target cannot be made.
    frame_.make(gl_, width_, height_);

    // The hook holds only a weak reference, so a world that outlives the renderer finds the lock
    // failing and draws nothing.
    std::weak_ptr<Renderer*> alive = alive_;
    world_.addHook(FramePhase::Render, [alive](World&) {
        if (auto p = alive.lock(); p && *p) (*p)->render();
    });
    world_.setService(this);
}

Renderer::~Renderer() {
    *alive_ = nullptr;
    // The service is cleared only if it is still this renderer; one registered later stays in
    // place.
    if (world_.service<Renderer>() == this) world_.setService<Renderer>(nullptr);
    context_.makeCurrent();  // the GL objects below are deleted in this context
}

// Takes the new size without touching the GL target, which render() remakes on the next frame.
// Sizes below 1 are ignored and the old size stays.
void Renderer::setSize(int width, int height) {
    if (width < 1 || height < 1) return;
    // The effects are told the old size, so this has to run before the members change.
    if (width != width_ || height != height_) effects_.dropTargets(width_, height_);
    width_ = width;
    height_ = height;
}

// Gives 0 for a name no camera has drawn to yet; an entry is added when drawFrame first meets a
// camera with that target.
GLuint Renderer::targetTexture(std::string_view name) const {
    auto it = targets_.find(name);
    return it == targets_.end() ? 0 : it->second.color.id();
}

// Finds the batch with this shape, material, lighting and translucency, or appends one. Batches
// are only appended while a frame is gathered, so an index handed out stays right until the next
// gather() clears them.
int Renderer::batchFor(PrimitiveMesh mesh, const Material* material, bool lit, bool translucent) {
    // Runs from the newest batch to the oldest; the index is tested before it is lowered, so an
    // unsigned counter can stop cleanly at 0.
    for (std::size_t i = batches_.size(); i-- > 0;)
        if (batches_[i].mesh == mesh && batches_[i].material == material && batches_[i].lit == lit &&
            batches_[i].translucent == translucent)
            return static_cast<int>(i);
    batches_.push_back({mesh, material, lit, translucent});
    return static_cast<int>(batches_.size()) - 1;
}

// Rebuilds the frame's lists from the active objects. Layers are stored rather than tested here,
// because several cameras with different layers read the same lists.
void Renderer::gather() {
    batches_.clear();
    items_.clear();
    lines_.clear();
    // This record and figureBatches_ hold batch indices, so they must be reset whenever batches_
    // is cleared or they would point at last frame's batches.
    meshRun_ = MeshRun{};
    figureBatches_.valid = false;
    casterSpheres_.clear();
    skinned_.clear();
    held_.clear();
    models_.clear();
    // Has to come before the walk, since each lit object picks its lights as it is gathered.
    beginLights();
    const double now = world_.time().time();
    for (GameObject* o : world_.objects()) {
        if (!o->activeInHierarchy()) continue;
        // One walk over the object's components finds both kinds (each class is final: its type is exact).
        MeshRenderer* mr = nullptr;
        CharacterFigure* figure = nullptr;
        for (const auto& c : o->components()) {
            // A component on its way out is passed over, so another of the same kind on the object
            // can take its place.
            if (c->destroying()) continue;
            const ComponentType* t = &c->type();
            if (!mr && t == &MeshRenderer::staticType())
                mr = static_cast<MeshRenderer*>(c.get());
            else if (!figure && t == &CharacterFigure::staticType())
                figure = static_cast<CharacterFigure*>(c.get());
        }
        if (mr && mr->enabled()) gatherMesh(*o, *mr);
        if (figure && figure->enabled()) gatherFigure(*o, *figure, now);
    }
    // Held objects wait until the walk is over: gatherFigure poses the figures, and a wearer may
    // come later in the object list than what it holds.
    for (const auto& [o, mr] : held_)
        gatherHeld(*o, *mr);
    // Comes after the held objects because they can add models too.
    uploadModels();
    // Brings each batch's items together, which collectInstances relies on to cut the list into
    // runs. The order inside a batch is not kept.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.batch < b.batch; });
}

// Chooses how a mesh is drawn: a model without a joint goes in at its own size, one with a joint
// is put off until the figures are posed, and the rest become greybox shapes.
void Renderer::gatherMesh(GameObject& o, MeshRenderer& mr) {
    if (!mr.model.empty() && modelPrograms_.valid() && mr.drawModel()) {
        if (mr.joint.empty())
            gatherModel(o, mr, unscaled(o.transform().localToWorld()));
        else
            held_.emplace_back(&o, &mr);
        return;
    }
    gatherShape(o, mr);
}

// Adds one greybox shape as an instance of its batch. A missing material still draws, unlit and
// magenta.
void Renderer::gatherShape(GameObject& o, MeshRenderer& mr) {
    const Material* material = mr.drawMaterial();
    Color color = kMagenta;
    bool lit = false;
    if (material) {
        color = mr.drawColor();
        lit = material->shader() != MaterialLibrary::kUnlitShader;
    } else if (!reported_.contains(mr.material)) {
        // The name is remembered, so a missing material is logged once and not on every frame.
        // Figures share the same set of names.
        reported_.insert(mr.material);
        spdlog::warn("renderer: no material \"{}\" (on {}): drawn magenta", mr.material, o.name());
    }
    // A value outside 0 to 4 would index past the mesh buffers, so it is drawn as a box, and in
    // magenta: a mesh value of 7 gives a magenta box.
    const int mesh = static_cast<int>(mr.mesh);
    const PrimitiveMesh pm = mesh >= 0 && mesh < 5 ? mr.mesh : PrimitiveMesh::Box;
    if (pm != mr.mesh) color = kMagenta;
    // An alpha of 0.998 counts as see-through and 1 does not; the margin keeps rounding from
    // making a solid colour translucent.
    const bool translucent = color.a < 0.999f;
    // Compares with the previous object's key first, so a row of alike objects searches the
    // batches only once.
    if (meshRun_.batch < 0 || pm != meshRun_.mesh || material != meshRun_.material || meshRun_.lit != lit ||
        meshRun_.translucent != translucent)
        meshRun_ = MeshRun{batchFor(pm, material, lit, translucent), pm, material, lit, translucent};
    const glm::mat4 model = o.transform().localToWorld();
    const float radius = boundingRadius(model);
    // The last vector carries the glow in x, never below zero, and in y whether the shape receives
    // shadows. Lights are picked once here, for the sphere round the shape.
    Instance instance{model, color, lit ? lightsFor(glm::vec3(model[3]), radius) : kNoLights,
                      glm::vec4(std::max(mr.emission, 0.f), mr.receiveShadows ? 1.f : 0.f, 0.f, 0.f)};
    // See-through shapes cast no shadow, and they add no sphere for the shadow fit either.
    const bool caster = mr.castShadows && !translucent;
    if (caster) casterSpheres_.push_back({glm::vec3(model[3]), radius});
    items_.push_back(
        {meshRun_.batch, o.layer(), false, caster, MeshDetailPicker::curveRadius(pm, model), instance});
}

// Adds one static model at a given placement. The caller decides about scale: gatherMesh removes
// it, while gatherHeld passes the figure's scale on.
void Renderer::gatherModel(GameObject& o, MeshRenderer& mr, const glm::mat4& toWorld) {
    const Material* material = mr.drawMaterial();
    const bool lit = material && material->shader() != MaterialLibrary::kUnlitShader;
    const Color color = material ? Color{1.f, 1.f, 1.f, 1.f} : kMagenta;  // the model's own colours
    // The unit shape's sphere is stretched by the model's height: without scale, a model 2 metres
    // tall gets 0.866 * 2, about 1.73. Heights under 1 count as 1.
    const float radius = boundingRadius(toWorld) * std::max(mr.drawModel()->height(), 1.f);
    const bool caster = mr.castShadows;
    if (caster) casterSpheres_.push_back({glm::vec3(toWorld[3]), radius});
    // The entry keeps the address of the component's shared pointer, not a copy, so the component
    // has to live until the frame is drawn.
    models_.push_back({&mr.drawModel(), material, lit, caster, o.layer(),
                       Instance{toWorld, color, lit ? lightsFor(glm::vec3(toWorld[3]), radius) : kNoLights,
                                glm::vec4(std::max(mr.emission, 0.f), mr.receiveShadows ? 1.f : 0.f, 0.f, 0.f)},
                       {glm::vec3(toWorld[3]), radius}});
}

// The figure a held object is posed by: on the object or one above it, or on a part beside one of those (an
// enemy's figure is on its "Body", beside the forearm that holds the gun).
const CharacterFigure* Renderer::wearer(const GameObject& o) {
    // Goes from the object up to the root and stops at the first figure: at each level the object
    // itself comes before its children.
    for (const Transform* t = &o.transform(); t; t = t->parent()) {
        if (const auto* figure = t->gameObject().getComponent<CharacterFigure>()) return figure;
        // Only direct children are looked at, not what lies deeper below them.
        for (std::size_t i = 0; i < t->childCount(); ++i)
            if (const auto* figure = t->child(i)->gameObject().getComponent<CharacterFigure>()) return figure;
    }
    return nullptr;
}

// Places a held model by a joint of the figure that wears it. On this path the object's own
// transform is not used; only its layer and renderer settings are.
void Renderer::gatherHeld(GameObject& o, MeshRenderer& mr) {
    const CharacterFigure* figure = wearer(o);
    // A disabled figure counts as no figure, so the object falls back to its greybox shape.
    const ModelPose* pose = figure && figure->enabled() ? figure->posedModel() : nullptr;
    const int node = pose ? pose->model().findNode(mr.joint) : -1;
    if (node < 0) {
        gatherShape(o, mr);  // no posed figure with that node: the greybox shape where the object is
        return;
    }
    const float modelHeight = pose->model().height();
    // Matches the scale gatherFigure gives the body: a figure of 1.8 over a model of 0.9 gives 2.
    // A model of almost no height keeps scale 1, which avoids dividing by zero.
    const float scale = modelHeight > 1e-4f ? figure->height / modelHeight : 1.f;
    const glm::mat4 figureWorld = glm::scale(figure->gameObject().transform().localToWorld(), glm::vec3(scale));
    // The node's matrix is in the model's space, so it is applied first, then the figure's scale,
    // then the figure's place in the world.
    gatherModel(o, mr, figureWorld * pose->nodes()[static_cast<std::size_t>(node)]);
}

// Adds a figure either as one skinned model, when it has one and the program works, or as a set of
// greybox parts posed for this moment.
void Renderer::gatherFigure(GameObject& o, CharacterFigure& figure, double now) {
    const Material* material = figure.drawMaterial();
    const bool lit = material && material->shader() != MaterialLibrary::kUnlitShader;
    if (!material && !reported_.contains(figure.material)) {
        reported_.insert(figure.material);
        spdlog::warn("renderer: no material \"{}\" (on figure {}): drawn magenta", figure.material, o.name());
    }
    // Neighbouring figures of the same material reuse the three batches. The valid flag is needed
    // because a null material is itself a possible key.
    if (!figureBatches_.valid || figureBatches_.material != material || figureBatches_.lit != lit)
        figureBatches_ = FigureBatches{material,
                                       lit,
                                       true,
                                       batchFor(PrimitiveMesh::Box, material, lit),
                                       batchFor(PrimitiveMesh::Sphere, material, lit),
                                       batchFor(PrimitiveMesh::Capsule, material, lit)};
    const Color body = material ? figure.color : kMagenta;
    const Color limb = material ? figure.limbColor() : kMagenta;
    const glm::mat4 toWorld = o.transform().localToWorld();
    if (const ModelPose* model = skinPrograms_.valid() ? figure.poseModel() : nullptr) {
        // A glTF figure: scaled to the figure's height, drawn after the batches with its joints.
        const float modelHeight = model->model().height();
        const float scale = modelHeight > 1e-4f ? figure.height / modelHeight : 1.f;
        // Height in the world: a figure of 1.8 whose Y axis is scaled by 2 stands 3.6 tall, and
        // its sphere has a radius of 0.6 * 3.6 = 2.16.
        const float h = figure.height * glm::length(glm::vec3(toWorld[1]));
        // Half the height above the figure's origin, which takes the origin to be at its feet.
        const glm::vec3 middle = glm::vec3(toWorld * glm::vec4(0.f, 0.5f * figure.height, 0.f, 1.f));
        skinned_.push_back({&model->shared(), model->skin(), glm::scale(toWorld, glm::vec3(scale)), body,
                            lit ? lightsFor(middle, 0.6f * h) : kNoLights, o.layer(), lit, material,
                            {middle, 0.6f * h}});
        // Added here so the shadow fit covers the figure, as drawSkinnedCasters will draw it into
        // the cascades.
        casterSpheres_.push_back({middle, 0.6f * h});
        ++building_.figures;
        return;
    }
    // One choice of lights for the whole figure, round its middle.
    const float h = figure.height * glm::length(glm::vec3(toWorld[1]));
    const LightPicker::Picks lights =
        lit ? lightsFor(glm::vec3(toWorld * glm::vec4(0.f, 0.5f * figure.height, 0.f, 1.f)), 0.6f * h)
            : kNoLights;
    const FigureParts& parts = figure.pose(now);
    for (std::size_t i = 0; i < kFigurePartCount; ++i) {
        const auto part = static_cast<FigurePart>(i);
        const PrimitiveMesh mesh = FigureRig::mesh(part);
        // A part that is neither box nor sphere lands in the capsule batch, so a rig part of
        // another shape would need a batch of its own.
        const int batch = mesh == PrimitiveMesh::Box      ? figureBatches_.box
                          : mesh == PrimitiveMesh::Sphere ? figureBatches_.sphere
                                                          : figureBatches_.capsule;
        const glm::mat4 model = toWorld * parts.model[i];
        const bool isLimb = FigureRig::isLimb(part);
        // Limbs have their radius scaled before the detail level is picked from it.
        const float radius =
            MeshDetailPicker::curveRadius(mesh, model) * (isLimb ? MeshDetailPicker::kLimbScale : 1.f);
        // Parts have no glow, receive shadows and cast them. The first flag marks a figure part,
        // which only decides the counter it adds to.
        items_.push_back({batch, o.layer(), true, true, radius,
                          {model, isLimb ? limb : body, lights, glm::vec4(0.f, 1.f, 0.f, 0.f)}});
    }
    // One sphere stands for the whole figure in the shadow fit; the parts themselves are tested
    // one by one later.
    casterSpheres_.push_back({glm::vec3(toWorld * glm::vec4(0.f, 0.5f * figure.height, 0.f, 1.f)), 0.6f * h});
    ++building_.figures;
}

// Chooses the frame's lights and how many each object may take. Without a scene look the budget
// stays 0, which turns lights off in lightsFor and in the shader features alike.
void Renderer::beginLights() {
    const SceneLook* look = world_.service<SceneLook>();
    lightBudget_ = 0;
    if (!look) return;
    // With more lights than the shaders take, those nearest the main camera (else the first) count.
    Camera* eye = Camera::main(world_);
    if (!eye) {
        Camera::allCameras(world_, cameras_);
        eye = cameras_.empty() ? nullptr : cameras_.front();
    }
    lights_.beginFrame(*look, eye ? eye->transform().position() : glm::vec3(0.f));
    // The scene's setting is held between 0 and what an instance has slots for. With no lights in
    // the frame the budget stays 0 whatever the setting.
    if (!lights_.lights().empty()) lightBudget_ = std::clamp(look->lightsPerObject, 0, LightPicker::kMaxPerObject);
}

// Picks at most lightBudget_ lights for a sphere. beginLights must have run in this frame, as both
// the budget and the lights come from it.
LightPicker::Picks Renderer::lightsFor(const glm::vec3& center, float radius) const {
    return lightBudget_ > 0 ? lights_.pick(center, radius, lightBudget_) : kNoLights;
}

// Sends the frame's lights to the program in use, as three arrays of the same length.
void Renderer::uploadLights(const MeshUniforms& u) {
    const auto& frame = lights_.lights();
    const auto n = static_cast<GLsizei>(frame.size());
    // With no lights there is no first element to take an address of, so the arrays are left
    // alone.
    if (n == 0) return;
    // One scratch array holds three blocks: with 2 lights, slots 0 and 1 are positions, 2 and 3
    // colours, 4 and 5 directions.
    lightUniforms_.resize(frame.size() * 3);
    for (std::size_t i = 0; i < frame.size(); ++i) {
        const LightPicker::FrameLight& l = frame[i];
        lightUniforms_[i] = glm::vec4(l.position, l.range);
        lightUniforms_[frame.size() + i] = glm::vec4(l.color, 1.f);
        lightUniforms_[2 * frame.size() + i] = glm::vec4(l.direction, l.cosHalfAngle);
    }
    gl_.Uniform4fv(u.lightPos, n, glm::value_ptr(lightUniforms_[0]));
    gl_.Uniform4fv(u.lightColor, n, glm::value_ptr(lightUniforms_[frame.size()]));
    gl_.Uniform4fv(u.lightSpot, n, glm::value_ptr(lightUniforms_[2 * frame.size()]));
}

// The Render phase's entry. If the context or the target cannot be had, the frame is skipped and
// the old counts stay.
void Renderer::render() {
    if (!context_.makeCurrent()) return;
    if (!frame_.make(gl_, width_, height_)) return;
    drawFrame(frame_, width_, height_);
    present();
}

// Copies the finished frame to the window, which is frame buffer 0. An offscreen context skips
// this.
void Renderer::present() {
    if (context_.offscreen()) return;
    int w = 0, h = 0;
    context_.drawableSize(w, h);
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, frame_.fbo.id());
    gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Only colour is copied. The window's drawable may have another size than the frame, so the
    // copy stretches with linear filtering.
    gl_.BlitFramebuffer(0, 0, frame_.width, frame_.height, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
    // drawFrame has already published its counts, so the copy's own draw call is added to them
    // afterwards.
    ++building_.drawCalls;
    stats_.drawCalls = building_.drawCalls;
}

// Draws one complete picture into a target of the given pixel size. A screenshot passes a size
// larger than the screen's own, and the overlay then still lays itself out in screen units.
void Renderer::drawFrame(Target& target, int width, int height) {
    building_ = {};
    building_.frames = stats_.frames + 1;
    gather();
    const RenderQuality* quality = world_.service<RenderQuality>();
    finished_ = quality && quality->finishedLook;
    // Needs the gathered casters, and binds its own targets, so the frame's target and viewport
    // are set after it.
    drawShadows(width, height);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, target.fbo.id());
    gl_.Viewport(0, 0, width, height);
    // Clearing depth obeys the depth mask, so with the mask off the clear below would leave the
    // old depth in place.
    gl_.DepthMask(GL_TRUE);
    const SceneLook* look = world_.service<SceneLook>();
    const Color sky = look ? look->skyboxColor : SceneLook::kDefaultSkybox;
    gl_.ClearColor(sky.r, sky.g, sky.b, 1.f);
    // Gives the picture a background even when no camera draws onto the screen.
    gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // Filled again because the light and shadow steps fill this list only when there is no main
    // camera.
    Camera::allCameras(world_, cameras_);
    for (Camera* c : cameras_) {
        if (!c->rendersToTexture()) {
            // Cameras for the screen share one target, and each one's clear flags decide what it
            // keeps of those before it.
            drawCamera(*c, target, width, height);
            continue;
        }
        auto it = targets_.find(c->targetTexture);
        if (it == targets_.end()) it = targets_.emplace(c->targetTexture, Target{}).first;
        // A target that cannot be made skips only its own camera; the others still draw.
        if (it->second.make(gl_, kTargetTextureSize, kTargetTextureSize))
            drawCamera(*c, it->second, kTargetTextureSize, kTargetTextureSize);
    }
    // The last camera may have left another target bound, so the overlay's destination is bound
    // again.
    gl_.BindFramebuffer(GL_FRAMEBUFFER, target.fbo.id());
    gl_.Viewport(0, 0, width, height);
    // Layout uses the screen's size and the viewport the target's: at screenshot scale 2, an
    // overlay laid out for 1280 pixels covers 2560.
    drawOverlay(width_, height_, width, height);
    building_.batches = static_cast<int>(batches_.size());
    // Published in one piece, so readers never see the counts of a half-drawn frame.
    stats_ = building_;
}

// Draws one camera's view, straight onto its destination or through an offscreen target when it
// has an image effect.
void Renderer::drawCamera(Camera& camera, Target& destination, int width, int height) {
    // Comes before the clear flags and matrices are read, so changes a handler makes to them count
    // in this frame.
    camera.runBeforeRender();
    // With a working effect the camera draws offscreen, then the effect draws that onto the destination.
    const RenderQuality* quality = world_.service<RenderQuality>();
    // Effects are on unless a quality setting turns them off; a null result means drawing
    // directly.
    Target* offscreen = quality && !quality->imageEffects
                            ? nullptr
                            : effects_.begin(camera, world_.service<MaterialLibrary>(), destination);
    Target& target = offscreen ? *offscreen : destination;
    // Remembered for drawMeshes, whose occlusion step works on the target being drawn into.
    drawing_ = &target;
    gl_.BindFramebuffer(GL_FRAMEBUFFER, target.fbo.id());
    gl_.Viewport(0, 0, width, height);
    const SceneLook* look = world_.service<SceneLook>();
    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox: {
            const Color sky = look ? look->skyboxColor : SceneLook::kDefaultSkybox;
            gl_.ClearColor(sky.r, sky.g, sky.b, 1.f);
            gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            skyPending_ = finished_ && look;  // drawn after the solids, where they left the far plane
            break;
        }
        case CameraClearFlags::SolidColor:
            gl_.ClearColor(camera.clearColor.r, camera.clearColor.g, camera.clearColor.b,
                           camera.clearColor.a);
            gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Depth:
            // Keeps the picture so far and forgets its depth, so what this camera draws goes over
            // it.
            gl_.Clear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const glm::mat4 view = camera.view();
    const glm::mat4 viewProj = camera.projection(aspect) * view;
    // Sets the state the passes below expect on entry; each of them puts back what it changes.
    gl_.Enable(GL_DEPTH_TEST);
    gl_.DepthFunc(GL_LESS);
    gl_.Disable(GL_CULL_FACE);  // the greybox planes are seen from both sides
    gl_.Disable(GL_BLEND);
    drawMeshes(camera, viewProj, view, width, height);
    // Draws only when drawMeshes has not done so: that method can return before it reaches the
    // sky, and drawSky clears the flag once it runs.
    drawSky(camera, viewProj);
    drawSkinned(camera, viewProj, view);
    drawLinesAndParticles(camera, viewProj);
    drawPanels(camera, viewProj);
    gl_.Disable(GL_DEPTH_TEST);
    if (offscreen && effects_.finish(camera, destination)) {
        ++building_.effectPasses;
        ++building_.drawCalls;
    }
    camera.runAfterRender();
}

// Turns the gathered items into this camera's instance list and its draw ranges, leaving out
// layers the camera does not draw.
void Renderer::collectInstances(const Camera& camera, int width, int height) {
    // The items are sorted by batch. Each batch's run is split by detail level: the levels are chosen
    // first, then each level present takes one range of instances, so a batch costs a draw per level in
    // view, not per object.
    instances_.clear();
    ranges_.clear();
    // A mark per item, from 0 for unseen to level + 1 for a chosen level, so the levels are worked
    // out once and then only read.
    levels_.resize(items_.size());
    const MeshDetailPicker picker(camera, width, height);
    const RenderQuality* quality = world_.service<RenderQuality>();
    // A pointer, not a copy of the optional: g++ 12 at -O3 misreads the copy as maybe uninitialised.
    const MeshDetail* qualityDetail = quality && quality->meshDetail ? &*quality->meshDetail : nullptr;
    for (std::size_t first = 0; first < items_.size();) {
        const int batch = items_[first].batch;
        std::size_t end = first;
        int perLevel[kMeshDetailLevels] = {};
        for (; end < items_.size() && items_[end].batch == batch; ++end) {
            const Item& it = items_[end];
            // Traced on four items of one batch with levels 0, unseen, 2 and 0: the marks are 1,
            // 0, 3, 1, and the ranges are two instances at level 0 and one at level 2.
            int level = -1;  // not seen by this camera
            if (camera.drawsLayer(it.layer)) {
                level = 0;
                // A radius of 0 keeps level 0. Otherwise a forced level comes first, then the
                // quality setting, then the picker's choice from distance and size.
                if (it.detailRadius > 0.f)
                    level = static_cast<int>(
                        forcedDetail_    ? *forcedDetail_
                        : qualityDetail ? *qualityDetail
                                         : picker.pick(glm::vec3(it.instance.model[3]), it.detailRadius));
                ++perLevel[level];
                ++(it.figurePart ? building_.figureParts : building_.meshObjects);
                ++building_.detailInstances[level];
            }
            levels_[end] = static_cast<std::uint8_t>(level + 1);
        }
        for (int level = 0; level < kMeshDetailLevels; ++level) {
            if (!perLevel[level]) continue;
            // The range starts where the instance list ends now, so it has to be recorded before
            // the instances are appended. Its count matches the marks found below.
            ranges_.push_back({batch, level, static_cast<int>(instances_.size()), perLevel[level]});
            const auto mark = static_cast<std::uint8_t>(level + 1);
            for (std::size_t i = first; i < end; ++i)
                if (levels_[i] == mark) instances_.push_back(items_[i].instance);
        }
        // The next run begins at the first item of another batch.
        first = end;
    }
}

// Draws the solid shapes and models, then the occlusion and sky, then the see-through shapes. The
// order matters, since later steps read or blend over what the earlier ones left.
void Renderer::drawMeshes(const Camera& camera, const glm::mat4& viewProj, const glm::mat4& view, int width,
                          int height) {
    if (!meshPrograms_.valid()) return;
    // This camera's instances, range after range; then one upload and one draw per range.
    collectInstances(camera, width, height);
    // Returning here leaves the sky undrawn; drawCamera calls drawSky afterwards for that case.
    if (instances_.empty() && models_.empty()) return;
    if (!instances_.empty()) {
        gl_.BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.id());
        gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)),
                       instances_.data(), GL_STREAM_DRAW);
    }

    // Where the shading is costly (the finished look, point and spot lights), the solids' depth first (no
    // colour), then each pixel is shaded once: by the surface in front.
    const bool depthFirst = (finished_ || lightBudget_ > 0) && shadows_.useDepthProgram(viewProj);
    if (depthFirst) {
        // Fills only the depth buffer, with the depth program that useDepthProgram has just put in
        // use.
        gl_.ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        drawRanges(false, true);
        gl_.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        // The surfaces drawn next have the same depth as the one stored, and GL_LESS would reject
        // them all. Depth is complete by now, so it is not written again.
        gl_.DepthFunc(GL_LEQUAL);
        gl_.DepthMask(GL_FALSE);
    }
    // Starts with no program on record, which is needed because the depth pass may have left its
    // own in use.
    beginPass(camera, viewProj, view);
    drawRanges(false);
    if (depthFirst) {
        // Put back before the models, which had no part in the depth pass and so must test and
        // write their own depth.
        gl_.DepthFunc(GL_LESS);
        gl_.DepthMask(GL_TRUE);
    }
    drawModels(camera);  // with the solids, before the occlusion is worked out from their depth
    const RenderQuality* quality = world_.service<RenderQuality>();
    // The occlusion works from a perspective projection, so orthographic cameras go without it.
    if (finished_ && quality && quality->ambientOcclusion && !camera.orthographic && drawing_ &&
        occlusion_.apply(*drawing_, camera.projection(static_cast<float>(width) / static_cast<float>(height)))) {
        building_.drawCalls += 2;
        pass_.program = nullptr;  // the occlusion's programs are in use now
    }
    if (skyPending_) {  // before the see-through shapes, which blend over it
        drawSky(camera, viewProj);
        pass_.program = nullptr;  // the sky's program is in use now
    }
    // See-through ones over the solids: first only their nearest sides' depth (a blend that keeps the
    // colour), then their colour blended where that depth is, so a faded box is one layer of glass, not two.
    if (std::none_of(batches_.begin(), batches_.end(), [](const Batch& b) { return b.translucent; })) {
        gl_.BindVertexArray(0);
        return;
    }
    // drawModels may have bound its own instance buffer, and drawRanges points the attributes at
    // whichever buffer is bound.
    gl_.BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.id());
    gl_.Enable(GL_BLEND);
    // Zero times the new colour plus one times the old: the picture stays the same while depth is
    // still written.
    gl_.BlendFunc(GL_ZERO, GL_ONE);
    drawRanges(true);
    gl_.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl_.DepthMask(GL_FALSE);
    // The nearest side has exactly the depth stored by the first pass, so equal depth must pass;
    // the sides behind it fail.
    gl_.DepthFunc(GL_LEQUAL);
    drawRanges(true);
    gl_.DepthFunc(GL_LESS);
    gl_.DepthMask(GL_TRUE);
    gl_.Disable(GL_BLEND);
    gl_.BindVertexArray(0);
}

// Draws the sun's shadow maps for one camera. The count and camera are cleared first, so every
// early return leaves the frame without shadows instead of with last frame's.
void Renderer::drawShadows(int width, int height) {
    shadows_.count = 0;
    shadowCamera_ = nullptr;
    const RenderQuality* quality = world_.service<RenderQuality>();
    const SceneLook* look = world_.service<SceneLook>();
    const Light* sun = look ? look->sun() : nullptr;
    // Nothing is drawn when shadows are off, when no sun casts them or when no object does.
    if (!quality || !quality->shadows || !sun || !sun->castsShadows() || casterSpheres_.empty()) return;
    // Fitted to the main camera, else the first that draws onto the screen.
    Camera* eye = Camera::main(world_);
    if (!eye) {
        Camera::allCameras(world_, cameras_);
        for (Camera* c : cameras_)
            if (!c->rendersToTexture()) {
                eye = c;
                break;
            }
    }
    // The fit is made for a perspective view on the screen; other cameras get no shadows.
    if (!eye || eye->orthographic || eye->rendersToTexture()) return;
    const Transform& t = eye->transform();
    ShadowFit::View view;
    // Built from position and rotation alone, so a scale on the camera's object does not distort
    // the fit.
    view.cameraToWorld = glm::translate(glm::mat4(1.f), t.position()) * glm::mat4_cast(t.rotation());
    view.verticalFov = eye->fieldOfView;
    view.aspect = static_cast<float>(width) / static_cast<float>(height);
    view.nearPlane = eye->nearClipPlane;
    // A far plane beyond 60 metres is cut to 60, while a nearer one, say 30, is kept.
    view.shadowDistance = std::min(eye->farClipPlane, kShadowDistance);
    // Settings outside 256 to 4096 are brought to the nearest limit before the maps are made.
    const int size = std::clamp(quality->shadowMapSize, 256, 4096);
    const int count = ShadowFit::fit(view, sun->direction(), casterSpheres_, size, shadows_.cascades);
    if (!shadows_.prepare(size, count)) return;
    // The casters by cascade and shape (round ones at medium detail), each only into the cascades its
    // shadow can reach: one upload, a draw per shape and cascade.
    shadowInstances_.clear();
    modelRuns_.clear();
    // The instances of all cascades are collected before the single upload, and each run remembers
    // where it starts in the shared array.
    for (int c = 0; c < count; ++c) {
        gatherShadowInstances(c);
        gatherModelShadows(c);
    }
    gl_.BindBuffer(GL_ARRAY_BUFFER, shadowBuffer_.id());
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(shadowInstances_.size() * sizeof(Instance)),
                   shadowInstances_.data(), GL_STREAM_DRAW);
    gl_.Disable(GL_BLEND);
    gl_.Disable(GL_CULL_FACE);
    for (int c = 0; c < count; ++c) {
        shadows_.begin(c);
        const auto& runs = shadowRuns_[c];
        for (int m = 0; m < 5; ++m) {
            // Slot 0 of a run is its first instance and slot 1 its count; a shape that casts
            // nothing here costs no draw.
            if (!runs[m][1]) continue;
            const auto mesh = static_cast<PrimitiveMesh>(m);
            // Shapes without detail levels only have buffers at level 0, so Medium is asked for
            // only where it exists.
            const MeshBuffers& b = meshes_[m][hasDetailLevels(mesh) ? static_cast<int>(MeshDetail::Medium) : 0];
            gl_.BindVertexArray(b.vao.id());
            pointInstances(static_cast<std::size_t>(runs[m][0]));
            gl_.DrawElementsInstanced(GL_TRIANGLES, b.indexCount, GL_UNSIGNED_INT, nullptr, runs[m][1]);
            ++building_.drawCalls;
        }
        for (const ModelRun& run : modelRuns_) {
            // The model runs of every cascade share one list, so each pass picks out its own.
            if (run.cascade != c) continue;
            gl_.BindVertexArray(run.buffers->shadowVao.id());
            pointInstances(static_cast<std::size_t>(run.first));
            gl_.DrawElementsInstanced(GL_TRIANGLES, run.buffers->mesh.indexCount, GL_UNSIGNED_INT, nullptr, run.count);
            ++building_.drawCalls;
        }
        drawSkinnedCasters(c);
    }
    shadows_.end();
    gl_.BindVertexArray(0);
    // Set only once the maps are drawn, so a count above zero means they are ready to be read.
    shadows_.count = count;
    shadows_.soft = sun->shadows == LightShadows::Soft;
    // The cascades fit this camera's view alone; setSceneUniforms and beginPass compare against it
    // and leave others unshadowed.
    shadowCamera_ = eye;
}

// Draws the skinned figures into one cascade, one draw each, since every figure has joints of its
// own. Without a working skinned shadow program they cast nothing.
void Renderer::drawSkinnedCasters(int cascade) {
    if (skinned_.empty() || !shadows_.beginSkinned(cascade)) return;
    const ShadowFit::Cascade& box = shadows_.cascades[static_cast<std::size_t>(cascade)];
    for (const SkinnedItem& it : skinned_) {
        if (!ShadowFit::reaches(box, it.bounds)) continue;
        uploadJoints(shadows_.skinJoints(), it.skin);
        gl_.UniformMatrix4fv(shadows_.skinModel(), 1, GL_FALSE, glm::value_ptr(it.model));
        const MeshBuffers* m = buffersFor(*it.mesh);
        gl_.BindVertexArray(m->vao.id());
        gl_.DrawElementsInstanced(GL_TRIANGLES, m->indexCount, GL_UNSIGNED_INT, nullptr, 1);
        ++building_.drawCalls;
    }
}

void Renderer::uploadJoints(GLint location, std::span<const glm::mat4> skin) {
    // An empty skin sends a single identity matrix, so there is an element to point at and the
    // vertices stay unmoved by that joint.
    const std::size_t joints = std::max<std::size_t>(skin.size(), 1);
    jointScratch_.assign(joints, glm::mat4(1.f));
    std::copy(skin.begin(), skin.end(), jointScratch_.begin());
    gl_.UniformMatrix4fv(location, static_cast<GLsizei>(joints), GL_FALSE, glm::value_ptr(jointScratch_[0]));
}

// Sends what the finished look needs to the program in use: the eye and, for the shadowed camera,
// the cascades and their texture.
void Renderer::setFinishUniforms(const MeshUniforms& u, const Camera& camera, bool shadowed) {
    const int n = finished_ && shadowed ? shadows_.count : 0;
    // Uniforms stay in a program between cameras, so the count is written even when it is 0;
    // otherwise an unshadowed camera would keep the last one's shadows.
    gl_.Uniform1i(u.shadowCount, n);
    if (!finished_) return;
    const glm::vec3 eye = camera.transform().position();
    gl_.Uniform3fv(u.eye, 1, glm::value_ptr(eye));
    if (n == 0) return;
    glm::mat4 matrices[ShadowFit::kMaxCascades];
    // Cascades not in use keep a far distance no view reaches: with two, the third entry stays at
    // 1e9. The vectors hold three, so n must not go above 3.
    glm::vec3 far(1e9f), texel(0.f);
    for (int i = 0; i < n; ++i) {
        matrices[i] = shadows_.cascades[static_cast<std::size_t>(i)].viewProj;
        far[i] = shadows_.cascades[static_cast<std::size_t>(i)].farDistance;
        texel[i] = shadows_.cascades[static_cast<std::size_t>(i)].texelMetres;
    }
    gl_.UniformMatrix4fv(u.shadowMatrix, n, GL_FALSE, glm::value_ptr(matrices[0]));
    gl_.Uniform3fv(u.shadowFar, 1, glm::value_ptr(far));
    gl_.Uniform3fv(u.shadowTexel, 1, glm::value_ptr(texel));
    // One and a half texels as a fraction of the map: about 0.0007 at 2048. Hard shadows use 0.
    gl_.Uniform1f(u.shadowSpread, shadows_.soft ? 1.5f / static_cast<float>(shadows_.size()) : 0.f);
    gl_.ActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + MeshPrograms::kShadowUnit));
    gl_.BindTexture(GL_TEXTURE_2D_ARRAY, shadows_.texture());
    // Unit 0 is made active again because other code binds its textures to the active unit.
    gl_.ActiveTexture(GL_TEXTURE0);
}

// Sends a material's maps and highlight to the program in use. It is called only with the finished
// look, after useProgram.
void Renderer::bindSurface(const MeshUniforms& u, const Material* material) {
    // A material's maps and surface: "albedoMap" and "normalMap" (image paths under the assets folder),
    // "tiling" (repeats per metre), "specular" and "shininess" (the highlight).
    // The program was chosen with the maps the material has (useProgram).
    float tiling = 1.f;
    glm::vec2 surface(kDefaultSpecular, kDefaultShininess);
    const MaterialLibrary* library = world_.service<MaterialLibrary>();
    if (const Material* m = material) {
        const std::string& albedo = m->getTexture(m->propertyId("albedoMap"));
        const std::string& normal = m->getTexture(m->propertyId("normalMap"));
        // An absent map leaves its unit as it was, which does no harm because useProgram then asks
        // for a variant without that map.
        if (library && !albedo.empty()) {
            gl_.ActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + MeshPrograms::kAlbedoUnit));
            gl_.BindTexture(GL_TEXTURE_2D, images_.surface(library->assetsRoot(), albedo));
        }
        if (library && !normal.empty()) {
            gl_.ActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + MeshPrograms::kNormalUnit));
            gl_.BindTexture(GL_TEXTURE_2D, images_.surface(library->assetsRoot(), normal));
        }
        gl_.ActiveTexture(GL_TEXTURE0);
        tiling = m->getFloat(m->propertyId("tiling"), 1.f);
        // Shininess is kept at 1 or more whatever the material says.
        surface = {m->getFloat(m->propertyId("specular"), kDefaultSpecular),
                   std::max(m->getFloat(m->propertyId("shininess"), kDefaultShininess), 1.f)};
    }
    gl_.Uniform1f(u.tiling, tiling);
    gl_.Uniform2fv(u.surface, 1, glm::value_ptr(surface));
}

// Sends everything that is the same for all objects of a pass. useProgram calls it when the
// program changes, not for each draw.
void Renderer::setSceneUniforms(const MeshUniforms& u, const Camera& camera, const glm::mat4& viewProj,
                                const glm::mat4& view) {
    gl_.UniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    gl_.UniformMatrix4fv(u.view, 1, GL_FALSE, glm::value_ptr(view));
    const SceneLook* look = world_.service<SceneLook>();
    // Without a sun its colour stays black; the downward direction only gives the uniform a value
    // of unit length.
    glm::vec3 sunDir(0.f, -1.f, 0.f), sunColor(0.f);
    Color ambient = SceneLook::kDefaultAmbient;
    Color fogColor{};
    glm::vec3 fogParams(0.f);
    if (look) {
        ambient = look->ambientColor;
        if (const Light* sun = look->sun()) {
            sunDir = glm::normalize(sun->direction());
            sunColor = glm::vec3(sun->color.r, sun->color.g, sun->color.b) * sun->intensity;
        }
        if (look->fog.enabled) {
            fogColor = look->fog.color;
            fogParams = {look->fog.density, look->fog.start, look->fog.end};
        }
    }
    gl_.Uniform3fv(u.sunDir, 1, glm::value_ptr(sunDir));
    gl_.Uniform3fv(u.sunColor, 1, glm::value_ptr(sunColor));
    const glm::vec3 amb(ambient.r, ambient.g, ambient.b);
    gl_.Uniform3fv(u.ambient, 1, glm::value_ptr(amb));
    // Passing the address of r sends four floats, so a Color has to be r, g, b and a in a row.
    gl_.Uniform4fv(u.fogColor, 1, &fogColor.r);
    gl_.Uniform3fv(u.fogParams, 1, glm::value_ptr(fogParams));
    uploadLights(u);
    // The camera's address is compared, as only the camera the cascades were fitted to can use
    // them.
    setFinishUniforms(u, camera, &camera == shadowCamera_);
}

// Records what all draws of a pass share: the camera, its matrices and the shader features set by
// the scene. It must run before useProgram.
void Renderer::beginPass(const Camera& camera, const glm::mat4& viewProj, const glm::mat4& view) {
    const SceneLook* look = world_.service<SceneLook>();
    MeshFeatures f;
    f.finish = finished_;
    f.shadows = finished_ && &camera == shadowCamera_ && shadows_.count > 0;
    f.lights = lightBudget_ > 0;
    // The fog's mode number picks the variant, and -1 means no fog.
    f.fog = look && look->fog.enabled ? static_cast<int>(look->fog.mode) : -1;
    // The null program makes the first useProgram bind one and send the scene uniforms. Only the
    // camera's address is kept, so a pass must end before the camera goes away.
    pass_ = Pass{&camera, viewProj, view, f, nullptr};
}

// Puts the variant for this pass and material in use and returns it, or null when there is none,
// in which case callers skip the draw.
const MeshPrograms::Program* Renderer::useProgram(MeshPrograms& programs, const Material* material) {
    MeshFeatures f = pass_.features;
    // Maps count only with the finished look and a library to load them from, the same conditions
    // under which bindSurface binds them.
    if (finished_ && material && world_.service<MaterialLibrary>()) {
        f.albedoMap = !material->getTexture(material->propertyId("albedoMap")).empty();
        f.normalMap = !material->getTexture(material->propertyId("normalMap")).empty();
    }
    const MeshPrograms::Program* p = programs.get(f);
    // Two materials that need the same variant share one switch. This is why code that binds a
    // program elsewhere clears pass_.program: this test would otherwise skip the bind.
    if (p && p != pass_.program) {
        gl_.UseProgram(p->program.id());
        setSceneUniforms(p->u, *pass_.camera, pass_.viewProj, pass_.view);
    }
    pass_.program = p;
    return p;
}

// Draws the sky at most once per camera, whichever of drawMeshes and drawCamera gets here first.
void Renderer::drawSky(const Camera& camera, const glm::mat4& viewProj) {
    if (!skyPending_) return;
    // Cleared before drawing, so the second call for the same camera does nothing.
    skyPending_ = false;
    if (const SceneLook* look = world_.service<SceneLook>()) {
        // The distance handed over is the far plane's, but 500 at most.
        sky_.draw(*look, viewProj, camera.transform().position(), std::min(camera.farClipPlane, 500.f));
        ++building_.drawCalls;
    }
}

// Returns a model's buffers, uploading them on first use. Three vertex arrays share one vertex and
// one index buffer: skinned drawing, shadows and instanced static models.
const Renderer::MeshBuffers* Renderer::buffersFor(const std::shared_ptr<const GltfModel>& model) {
    auto it = modelBuffers_.find(model.get());
    if (it != modelBuffers_.end()) return &it->second.mesh;
    ModelBuffers& b = modelBuffers_[model.get()];
    // The entry shares ownership of the model, so its address, which is the key, cannot pass to
    // another model while the entry exists.
    b.model = model;
    b.mesh.vao = GlVertexArray(gl_);
    b.mesh.vertices = GlBuffer(gl_);
    b.mesh.indices = GlBuffer(gl_);
    const auto& v = model->vertices();
    const auto& idx = model->indices();
    using V = GltfModel::Vertex;
    gl_.BindVertexArray(b.mesh.vao.id());
    gl_.BindBuffer(GL_ARRAY_BUFFER, b.mesh.vertices.id());
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(V)), v.data(), GL_STATIC_DRAW);
    const std::size_t offsets[] = {offsetof(V, position), offsetof(V, normal), offsetof(V, joints),
                                   offsetof(V, weights), offsetof(V, color)};
    for (GLuint i = 0; i < 5; ++i) {
        gl_.EnableVertexAttribArray(i);
        // Position and normal have three floats, while joints, weights and colour have four. Joint
        // numbers are read as floats too.
        gl_.VertexAttribPointer(i, i < 2 ? 3 : 4, GL_FLOAT, GL_FALSE, sizeof(V), offsetPtr(offsets[i]));
    }
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.mesh.indices.id());
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(std::uint32_t)), idx.data(),
                   GL_STATIC_DRAW);
    // For the shadow pass: the positions, the same indices, and instance matrices pointed at when drawn.
    b.shadowVao = GlVertexArray(gl_);
    gl_.BindVertexArray(b.shadowVao.id());
    gl_.BindBuffer(GL_ARRAY_BUFFER, b.mesh.vertices.id());
    gl_.EnableVertexAttribArray(0);
    gl_.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(V), offsetPtr(offsetof(V, position)));
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.mesh.indices.id());
    // Only enabled here, with no pointers yet: pointInstances has to set them before each draw
    // with this array.
    for (GLuint i = 0; i < kInstanceVectors; ++i) {
        gl_.EnableVertexAttribArray(2 + i);
        gl_.VertexAttribDivisor(2 + i, 1);
    }
    // Drawn instanced as a static model: position, normal and material colour, the instance attributes after.
    b.instancedVao = GlVertexArray(gl_);
    gl_.BindVertexArray(b.instancedVao.id());
    gl_.BindBuffer(GL_ARRAY_BUFFER, b.mesh.vertices.id());
    // The colour goes to location 10 because the instance attributes take 2 to 9.
    for (const auto& [location, offset] : {std::pair{0u, offsetof(V, position)}, std::pair{1u, offsetof(V, normal)},
                                          std::pair{10u, offsetof(V, color)}}) {
        gl_.EnableVertexAttribArray(location);
        gl_.VertexAttribPointer(location, location == 10u ? 4 : 3, GL_FLOAT, GL_FALSE, sizeof(V), offsetPtr(offset));
    }
    // The index buffer binding belongs to the vertex array, so each of the three has to bind it
    // for itself.
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.mesh.indices.id());
    for (GLuint i = 0; i < kInstanceVectors; ++i) {
        gl_.EnableVertexAttribArray(2 + i);
        gl_.VertexAttribDivisor(2 + i, 1);
    }
    gl_.BindVertexArray(0);
    b.mesh.indexCount = static_cast<GLsizei>(idx.size());
    return &b.mesh;
}

// Appends one cascade's greybox casters, grouped by shape, and notes where each group starts and
// how long it is.
void Renderer::gatherShadowInstances(int cascade) {
    const ShadowFit::Cascade& box = shadows_.cascades[static_cast<std::size_t>(cascade)];
    for (int m = 0; m < 5; ++m) {
        auto& run = shadowRuns_[cascade][m];
        run[0] = static_cast<int>(shadowInstances_.size());
        // The whole list is read once per shape, so each group is unbroken without sorting the
        // items again.
        for (const Item& it : items_)
            if (it.caster && static_cast<int>(batches_[static_cast<std::size_t>(it.batch)].mesh) == m &&
                ShadowFit::reaches(box, {glm::vec3(it.instance.model[3]), boundingRadius(it.instance.model)}))
                shadowInstances_.push_back(it.instance);
        // If the array held 10 instances before this shape and 13 after, the run is first 10,
        // count 3.
        run[1] = static_cast<int>(shadowInstances_.size()) - run[0];
    }
}

void Renderer::gatherModelShadows(int cascade) {
    // The static models that cast into this cascade (sorted by model already): one draw per model.
    const ShadowFit::Cascade& box = shadows_.cascades[static_cast<std::size_t>(cascade)];
    // Marks where this cascade's runs begin. Without it, a model that ended the last cascade and
    // starts this one would be added to the earlier run.
    const std::size_t firstRun = modelRuns_.size();
    for (const ModelItem& it : models_) {
        if (!it.caster || !ShadowFit::reaches(box, it.bounds)) continue;
        // The entry is there because uploadModels makes the buffers of every gathered model before
        // the shadows are drawn.
        const ModelBuffers* buffers = &modelBuffers_.find(it.mesh->get())->second;
        if (modelRuns_.size() == firstRun || modelRuns_.back().buffers != buffers)
            modelRuns_.push_back({buffers, static_cast<int>(shadowInstances_.size()), 0, cascade});
        shadowInstances_.push_back(it.instance);
        ++modelRuns_.back().count;
    }
}

// Orders the static models and uploads their instances in that order. Instance i in the buffer
// belongs to models_[i], which drawModels depends on.
void Renderer::uploadModels() {
    if (models_.empty()) return;
    // Comparing addresses gives no meaningful order, but it brings equal models, materials and
    // lighting together, and that is all the runs need.
    std::sort(models_.begin(), models_.end(), [](const ModelItem& a, const ModelItem& b) {
        if (a.mesh->get() != b.mesh->get()) return a.mesh->get() < b.mesh->get();
        if (a.material != b.material) return a.material < b.material;
        return a.lit < b.lit;
    });
    modelInstances_.clear();
    for (const ModelItem& it : models_) {
        // Called even though the result is unused, because later passes look the entry up without
        // checking that it exists.
        buffersFor(*it.mesh);  // made on first use
        modelInstances_.push_back(it.instance);
    }
    gl_.BindBuffer(GL_ARRAY_BUFFER, modelInstanceBuffer_.id());
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(modelInstances_.size() * sizeof(Instance)),
                   modelInstances_.data(), GL_STREAM_DRAW);
}

// Draws the static models this camera can see, one instanced draw per run of alike neighbours.
void Renderer::drawModels(const Camera& camera) {
    if (models_.empty() || !modelPrograms_.valid()) return;
    gl_.BindBuffer(GL_ARRAY_BUFFER, modelInstanceBuffer_.id());
    const std::size_t n = models_.size();
    for (std::size_t i = 0; i < n;) {
        const ModelItem& first = models_[i];
        if (!camera.drawsLayer(first.layer)) {
            ++i;
            continue;
        }
        // A run: the same model, material and lighting, every one on a layer this camera draws.
        std::size_t j = i + 1;
        // A hidden layer breaks a run: of five alike models with the third hidden, instances 0 to
        // 1 and 3 to 4 are drawn separately.
        while (j < n && models_[j].mesh->get() == first.mesh->get() && models_[j].material == first.material &&
               models_[j].lit == first.lit && camera.drawsLayer(models_[j].layer))
            ++j;
        const MeshPrograms::Program* p = useProgram(modelPrograms_, first.material);
        if (!p) {
            // Without a program the whole run is skipped, which also keeps the loop moving on.
            i = j;
            continue;
        }
        const ModelBuffers& b = modelBuffers_.find(first.mesh->get())->second;
        gl_.BindVertexArray(b.instancedVao.id());
        // The buffer has the order of models_, so the run's first index is also its first
        // instance.
        pointInstances(i);
        gl_.Uniform1i(p->u.lit, first.lit ? 1 : 0);
        if (finished_) bindSurface(p->u, first.material);
        gl_.DrawElementsInstanced(GL_TRIANGLES, b.mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                                  static_cast<GLsizei>(j - i));
        ++building_.drawCalls;
        building_.meshObjects += static_cast<int>(j - i);
        i = j;
    }
    gl_.BindVertexArray(0);
}

// Draws the skinned figures one at a time, each with its own joints, matrix, colour and lights as
// uniforms instead of instance attributes.
void Renderer::drawSkinned(const Camera& camera, const glm::mat4& viewProj, const glm::mat4& view) {
    if (skinned_.empty() || !skinPrograms_.valid()) return;
    // Begins a pass of its own, because drawMeshes can return before it begins one and the sky may
    // have changed the program since.
    beginPass(camera, viewProj, view);
    for (const SkinnedItem& it : skinned_) {
        if (!camera.drawsLayer(it.layer)) continue;
        const MeshPrograms::Program* p = useProgram(skinPrograms_, it.material);
        if (!p) continue;
        const MeshUniforms& u = p->u;
        const MeshBuffers* m = buffersFor(*it.mesh);
        uploadJoints(u.joints, it.skin);
        gl_.UniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(it.model));
        gl_.Uniform4fv(u.color, 1, &it.color.r);
        // Two vectors of four floats carry the eight light picks.
        gl_.Uniform4fv(u.picks, 2, it.lights.data());
        gl_.Uniform1i(u.lit, it.lit ? 1 : 0);
        if (finished_) bindSurface(u, it.material);
        gl_.BindVertexArray(m->vao.id());
        gl_.DrawElementsInstanced(GL_TRIANGLES, m->indexCount, GL_UNSIGNED_INT, nullptr, 1);
        ++building_.drawCalls;
        ++building_.figureParts;
    }
    gl_.BindVertexArray(0);
}

// The bound vertex array's instance attributes read the bound instance buffer from instance `first` on.
void Renderer::pointInstances(std::size_t first) {
    // Moving the pointers lets a draw start in the middle of the buffer: for instance 3 the first
    // attribute is at byte 3 * 128 = 384, the next at 400.
    for (GLuint i = 0; i < kInstanceVectors; ++i)
        gl_.VertexAttribPointer(2 + i, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                offsetPtr(first * sizeof(Instance) + i * 16));
}

// Draws this camera's ranges of solid or of see-through batches, one instanced draw each.
void Renderer::drawRanges(bool translucent, bool depthOnly) {
    for (const Range& r : ranges_) {
        const Batch& b = batches_[static_cast<std::size_t>(r.batch)];
        if (b.translucent != translucent) continue;
        const MeshBuffers& m = meshes_[static_cast<int>(b.mesh)][r.level];
        gl_.BindVertexArray(m.vao.id());
        pointInstances(static_cast<std::size_t>(r.first));
        // Depth alone needs no material, so the program the caller put in use stays and no surface
        // is bound.
        if (depthOnly) {
            gl_.DrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr, r.count);
            ++building_.drawCalls;
            continue;
        }
        const MeshPrograms::Program* p = useProgram(meshPrograms_, b.material);
        if (!p) continue;
        gl_.Uniform1i(p->u.lit, b.lit ? 1 : 0);
        if (finished_) bindSurface(p->u, b.material);
        gl_.DrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr, r.count);
        ++building_.drawCalls;
    }
}

// Collects lines and particles anew for each camera, because the particle squares are turned to
// face it, then draws each kind in one call.
void Renderer::drawLinesAndParticles(const Camera& camera, const glm::mat4& viewProj) {
    lines_.clear();
    quads_.clear();
    const glm::mat4 view = camera.view();
    // GLM stores columns first, so these are the first two rows of the view's rotation: the
    // camera's right and up in world space.
    const glm::vec3 right(view[0][0], view[1][0], view[2][0]);
    const glm::vec3 up(view[0][1], view[1][1], view[2][1]);
    for (GameObject* o : world_.objects()) {
        if (!o->activeInHierarchy() || !camera.drawsLayer(o->layer())) continue;
        if (auto* lr = o->getComponent<LineRenderer>(); lr && lr->enabled() && lr->positionCount() > 1) {
            const int n = lr->positionCount();
            // Four points make three segments, or four when looped. A single point was already
            // passed over, as it has no segment.
            const int segments = lr->loop ? n : n - 1;
            for (int i = 0; i < segments; ++i) {
                lines_.push_back({lr->worldPosition(i), lr->color});
                // The remainder closes the loop: with four points, the segment from point 3 ends
                // at point 4 % 4 = 0.
                lines_.push_back({lr->worldPosition((i + 1) % n), lr->color});
            }
        }
        if (auto* ps = o->getComponent<ParticleSystem>(); ps && ps->enabled() && ps->particleCount() > 0) {
            const glm::mat4 toWorld = ps->simulationToWorld();
            for (const Particle& p : ps->particles()) {
                const glm::vec3 c = glm::vec3(toWorld * glm::vec4(p.position, 1.f));
                // The square reaches half the particle's size each way from its centre, so its
                // side is p.size.
                const glm::vec3 r = right * (0.5f * p.size), u = up * (0.5f * p.size);
                const ColorVertex a{c - r - u, p.color}, b{c + r - u, p.color}, d{c + r + u, p.color},
                    e{c - r + u, p.color};
                // Two triangles, a b d and a d e, share the diagonal from lower left to upper
                // right.
                for (const ColorVertex& v : {a, b, d, a, d, e})
                    quads_.push_back(v);
            }
        }
    }
    if ((lines_.empty() && quads_.empty()) || !colorProgram_.valid()) return;
    gl_.UseProgram(colorProgram_.id());
    gl_.UniformMatrix4fv(colorViewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
    gl_.BindVertexArray(colorVao_.id());
    gl_.BindBuffer(GL_ARRAY_BUFFER, colorBuffer_.id());
    if (!lines_.empty()) {
        // Lines and particles use the same buffer in turn; the second upload replaces the first,
        // which has been drawn by then.
        gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(lines_.size() * sizeof(ColorVertex)),
                       lines_.data(), GL_STREAM_DRAW);
        gl_.DrawArrays(GL_LINES, 0, static_cast<GLsizei>(lines_.size()));
        ++building_.drawCalls;
    }
    if (!quads_.empty()) {
        gl_.Enable(GL_BLEND);
        gl_.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Particles are tested against the solids but write no depth, so one does not cut a hole
        // in those drawn after it.
        gl_.DepthMask(GL_FALSE);
        gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads_.size() * sizeof(ColorVertex)),
                       quads_.data(), GL_STREAM_DRAW);
        gl_.DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(quads_.size()));
        gl_.DepthMask(GL_TRUE);
        gl_.Disable(GL_BLEND);
        ++building_.drawCalls;
    }
    gl_.BindVertexArray(0);
}

// Asks the world's panel source to paint for this camera, then draws the batches in the order
// painted.
void Renderer::drawPanels(const Camera& camera, const glm::mat4& viewProj) {
    WorldPanelSource* source = world_.service<WorldPanelSource>();
    if (!source || !panelProgram_.valid()) return;
    panels_.clear();
    source->paintPanels(panels_, camera);
    const auto& v = panels_.vertices();
    if (v.empty()) return;
    // Behind the scene's solids they are hidden; among themselves the later painted lies on top.
    gl_.Enable(GL_BLEND);
    gl_.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Panels write no depth, so one painted later is not hidden by an earlier one in the same
    // plane or nearer.
    gl_.DepthFunc(GL_LEQUAL);
    gl_.DepthMask(GL_FALSE);
    gl_.UseProgram(panelProgram_.id());
    gl_.UniformMatrix4fv(panelViewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
    gl_.Uniform1i(panelSampler_, 0);
    gl_.ActiveTexture(GL_TEXTURE0);
    gl_.BindVertexArray(panelVao_.id());
    gl_.BindBuffer(GL_ARRAY_BUFFER, panelBuffer_.id());
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(WorldPanelPainter::Vertex)),
                   v.data(), GL_STREAM_DRAW);
    for (const WorldPanelPainter::Batch& b : panels_.batches()) {
        // Texture 0 means a plain coloured batch, so the shader is told not to sample.
        gl_.Uniform1i(panelTextured_, b.texture ? 1 : 0);
        gl_.BindTexture(GL_TEXTURE_2D, b.texture);
        gl_.DrawArrays(GL_TRIANGLES, b.first, b.count);
        ++building_.drawCalls;
    }
    gl_.BindVertexArray(0);
    // The next camera's depth clear needs the mask on, and the other passes expect GL_LESS.
    gl_.DepthMask(GL_TRUE);
    gl_.DepthFunc(GL_LESS);
    gl_.Disable(GL_BLEND);
}

// Lets the overlay callback paint in screen pixels and draws the result over the picture. The
// first two sizes are for layout, the last two for the viewport.
void Renderer::drawOverlay(int width, int height, int viewportWidth, int viewportHeight) {
    // Cleared before the early return, so nothing painted earlier is left when the overlay has
    // been removed.
    painter_.clear();
    if (!overlay_ || !overlayProgram_.valid()) return;
    overlay_(painter_, width, height);
    if (painter_.vertices().empty()) return;
    gl_.Viewport(0, 0, viewportWidth, viewportHeight);
    // With no depth test the order of painting alone decides what lies on top.
    gl_.Disable(GL_DEPTH_TEST);
    gl_.Enable(GL_BLEND);
    gl_.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl_.UseProgram(overlayProgram_.id());
    const glm::vec2 screen(static_cast<float>(width), static_cast<float>(height));
    gl_.Uniform2fv(overlayScreen_, 1, glm::value_ptr(screen));
    gl_.Uniform1i(overlaySampler_, 0);
    gl_.ActiveTexture(GL_TEXTURE0);
    gl_.BindVertexArray(overlayVao_.id());
    gl_.BindBuffer(GL_ARRAY_BUFFER, overlayBuffer_.id());
    const auto& v = painter_.vertices();
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(OverlayPainter::Vertex)),
                   v.data(), GL_STREAM_DRAW);
    for (const OverlayPainter::Batch& b : painter_.batches()) {
        gl_.Uniform1i(overlayTextured_, b.texture ? 1 : 0);
        gl_.BindTexture(GL_TEXTURE_2D, b.texture);
        gl_.DrawArrays(GL_TRIANGLES, b.first, b.count);
        ++building_.drawCalls;
    }
    gl_.BindVertexArray(0);
    gl_.Disable(GL_BLEND);
}

// Reads the last frame as four bytes per pixel, bottom row first. It does not make the context
// current, so the caller has to.
void Renderer::readPixels(std::vector<std::uint8_t>& out) const {
    out.resize(static_cast<std::size_t>(frame_.width) * static_cast<std::size_t>(frame_.height) * 4);
    // An empty target has a size of 0 by 0, so the caller then gets an empty array.
    if (!frame_.fbo) return;
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, frame_.fbo.id());
    // Rows follow one another without padding, which the size computed above counts on.
    gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl_.ReadPixels(0, 0, frame_.width, frame_.height, GlDialect::kReadFormat, GlDialect::kReadType,
                   out.data());
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

// Draws the world again at a multiple of the screen's size and writes it as a PNG. Camera
// callbacks and the overlay run once more for it. Returns false, with a log entry, when drawing or
// writing fails.
bool Renderer::screenshot(const std::filesystem::path& path, int scale) {
    // A scale of 0 becomes 1 and one of 40 becomes 16.
    scale = std::clamp(scale, 1, 16);
    const int w = width_ * scale, h = height_ * scale;
    if (!context_.makeCurrent() || !shot_.make(gl_, w, h)) {
        spdlog::error("screenshot {}: cannot draw a {}x{} picture", path.string(), w, h);
        return false;
    }
    // drawFrame overwrites the counts, so the last real frame's are put back and the picture is
    // not counted as a frame.
    const RenderStats kept = stats_;
    drawFrame(shot_, w, h);
    stats_ = kept;
    // The effects may have made targets at the picture's size. At scale 1 the sizes are equal and
    // the normal frames still use them.
    if (w != width_ || h != height_) effects_.dropTargets(w, h);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, shot_.fbo.id());
    gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl_.ReadPixels(0, 0, w, h, GlDialect::kReadFormat, GlDialect::kReadType, pixels.data());
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    shot_ = Target{};  // a big picture's memory goes back at once
    // PNG rows run from the top; OpenGL's from the bottom. Opaque: the picture is what the screen shows.
    std::vector<std::uint8_t> flipped(pixels.size());
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    // With three rows, output row 0 comes from row 2, row 1 from itself and row 2 from row 0.
    for (int y = 0; y < h; ++y)
        std::copy_n(pixels.data() + static_cast<std::size_t>(h - 1 - y) * row, row,
                    flipped.data() + static_cast<std::size_t>(y) * row);
    // Alpha is the fourth byte of each pixel: indices 3, 7, 11 and so on.
    for (std::size_t i = 3; i < flipped.size(); i += 4)
        flipped[i] = 255;
    if (!stbi_write_png(path.string().c_str(), w, h, 4, flipped.data(), static_cast<int>(row))) {
        spdlog::error("screenshot {}: cannot write the file", path.string());
        return false;
    }
    spdlog::info("screenshot {} ({}x{})", path.string(), w, h);
    return true;
}

}  // namespace bc
