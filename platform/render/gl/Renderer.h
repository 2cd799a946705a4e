#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/GltfModel.h"
#include "platform/render/LightPicker.h"
#include "platform/render/ModelPose.h"
#include "platform/render/MeshDetail.h"
#include "platform/render/NameHash.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/gl/AmbientOcclusionPass.h"
#include "platform/render/gl/GlContext.h"
#include "platform/render/gl/GlObject.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/ImageEffectPass.h"
#include "platform/render/gl/ImageTextures.h"
#include "platform/render/gl/MeshPrograms.h"
#include "platform/render/gl/OverlayPainter.h"
#include "platform/render/gl/RenderTarget.h"
#include "platform/render/gl/ShadowMaps.h"
#include "platform/render/gl/SkyDome.h"
#include "platform/render/gl/TextCache.h"
#include "platform/render/gl/WorldPanelPainter.h"
#include "platform/scene/Color.h"

namespace bc {

class Camera;
class CharacterFigure;
class GameObject;
class Material;
class MeshRenderer;
class World;

// What the last frame cost.
struct RenderStats {
    int drawCalls = 0;     // every draw call of the frame, all cameras and the overlay
    int meshObjects = 0;   // mesh renderers drawn (per camera that drew them)
    int batches = 0;       // distinct mesh × material pairs among them (figures' parts included)
    int figures = 0;       // character figures posed for the frame
    int figureParts = 0;   // their parts drawn (per camera), inside the same batches as the meshes
    int effectPasses = 0;  // full-screen image effect passes drawn
    // Shapes drawn at each detail level (MeshDetail order; boxes and planes count as Full).
    int detailInstances[kMeshDetailLevels] = {};
    long frames = 0;  // frames rendered so far
};

// The world's picture. Each frame (in FramePhase::Render) every enabled camera, by depth, clears as its
// flags say and draws the mesh renderers and character figures of the layers it sees, lit by the scene's
// sun, ambient colour and nearest point and spot lights (LightPicker) and fogged as the scene's fog says, one instanced draw per mesh × detail level ×
// material (a figure's parts join the batches of their shapes and its material); then line renderers,
// particles as camera-facing quads and the world's flat panels (WorldPanelSource: the UI's world-space
// canvases); and the screen overlay (the UI) on top of all cameras. Round shapes are drawn at the
// detail level their size on screen calls for (MeshDetailPicker), per camera. A camera with a target
// texture draws into that named texture instead (the overlay can show it); a camera with an image effect
// draws offscreen, then through the effect's shader onto its destination (ImageEffectPass). The picture
// goes into a frame buffer of the screen's size, then to the window when the context has one.
class Renderer {
  public:
    // Paints the screen overlay each frame, in pixels of a width × height screen.
    using Overlay = std::function<void(OverlayPainter&, int width, int height)>;
    static constexpr int kTargetTextureSize = 512;

    Renderer(World& world, GlContext& context, int width, int height);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // A window that changed size; sizes below 1 are ignored.
    void setSize(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    void setOverlay(Overlay overlay) { overlay_ = std::move(overlay); }

    // One frame now (the render hook calls this).
    void render();
    // The world as it is now at scale × the screen's size, written as a PNG. False (one error line) when
    // it cannot be drawn or written.
    bool screenshot(const std::filesystem::path& path, int scale = 1);
    // The last frame's pixels, RGBA, bottom row first.
    void readPixels(std::vector<std::uint8_t>& out) const;
    const RenderStats& stats() const { return stats_; }

    // The colour texture a camera with this target name draws into; 0 when none has yet.
    GLuint targetTexture(std::string_view name) const;
    // The offscreen pictures kept for image effects (one per size in use).
    std::size_t effectTargetCount() const { return effects_.targetCount(); }

    // Every round shape at one level (comparisons against full detail); nullopt: by size on screen.
    void forceMeshDetail(std::optional<MeshDetail> detail) { forcedDetail_ = detail; }
    // This frame's sun shadow cascades (count 0: none were drawn).
    const ShadowMaps& shadowMaps() const { return shadows_; }

  private:
    using Target = RenderTarget;
    struct MeshBuffers {
        GlVertexArray vao;
        GlBuffer vertices, indices;
        GLsizei indexCount = 0;
    };
    struct Instance {
        glm::mat4 model;
        Color color;
        LightPicker::Picks lights;      // the point and spot lights on it, -1 for none
        glm::vec4 extra{0.f};           // x: emission, y: 1 when it receives shadows
    };
    struct Item {
        int batch;
        int layer;
        bool figurePart;
        bool caster;  // drawn into the sun's shadow maps
        float detailRadius;  // metres of curve that choose the detail level; 0: the shape has no levels
        Instance instance;
    };
    struct Batch {
        PrimitiveMesh mesh;
        const Material* material;
        bool lit;
        bool translucent = false;  // drawn after the solid ones, blended (a colour's alpha below 1)
    };
    struct Range {  // one batch's instances at one detail level for one camera
        int batch, level, first, count;
    };
    struct ColorVertex {
        glm::vec3 position;
        Color color;
    };

    void drawFrame(Target& target, int width, int height);
    void gather();
    void gatherMesh(GameObject& o, MeshRenderer& mr);
    void gatherFigure(GameObject& o, CharacterFigure& figure, double now);
    void beginLights();
    LightPicker::Picks lightsFor(const glm::vec3& center, float radius) const;
    void uploadLights(const MeshUniforms& u);
    void drawShadows(int width, int height);
    void drawSkinnedCasters(int cascade);
    void uploadJoints(GLint location, std::span<const glm::mat4> skin);
    void bindSurface(const MeshUniforms& u, const Material* material);
    void setFinishUniforms(const MeshUniforms& u, const Camera& camera, bool shadowed);
    void drawCamera(Camera& camera, Target& target, int width, int height);
    void drawMeshes(const Camera& camera, const glm::mat4& viewProj, const glm::mat4& view, int width,
                    int height);
    void collectInstances(const Camera& camera, int width, int height);
    void drawLinesAndParticles(const Camera& camera, const glm::mat4& viewProj);
    void drawPanels(const Camera& camera, const glm::mat4& viewProj);
    void drawOverlay(int width, int height, int viewportWidth, int viewportHeight);
    int batchFor(PrimitiveMesh mesh, const Material* material, bool lit, bool translucent = false);
    void drawRanges(bool translucent, bool depthOnly = false);
    void pointInstances(std::size_t first);
    void present();

    World& world_;
    GlContext& context_;
    const GlFunctions& gl_;
    int width_, height_;
    std::shared_ptr<Renderer*> alive_;  // what the frame hook checks: the world has no hook removal

    GlProgram colorProgram_, overlayProgram_, panelProgram_;
    void setSceneUniforms(const MeshUniforms& u, const Camera& camera, const glm::mat4& viewProj,
                          const glm::mat4& view);
    // The instanced shapes' programs, and the skinned glTF figures' (drawn one by one with their joints'
    // matrices), each compiled per set of shading parts in use.
    MeshPrograms meshPrograms_, skinPrograms_;
    struct Pass {  // the camera being drawn and the mesh program in use for it
        const Camera* camera = nullptr;
        glm::mat4 viewProj{1.f}, view{1.f};
        MeshFeatures features;  // what this camera's frame needs (the batch's material adds its maps)
        const MeshPrograms::Program* program = nullptr;
    } pass_;
    void beginPass(const Camera& camera, const glm::mat4& viewProj, const glm::mat4& view);
    // The program for a batch of this material, in use with the pass's uniforms set; null: not drawable.
    const MeshPrograms::Program* useProgram(MeshPrograms& programs, const Material* material);
    struct ModelBuffers {
        std::shared_ptr<const GltfModel> model;  // kept while its buffers are
        MeshBuffers mesh;
        GlVertexArray shadowVao;     // its positions and the shadow pass's instance matrices
        GlVertexArray instancedVao;  // static: its vertices and the models' instance attributes
    };
    std::unordered_map<const GltfModel*, ModelBuffers> modelBuffers_;
    struct SkinnedItem {
        const std::shared_ptr<const GltfModel>* mesh;
        std::span<const glm::mat4> skin;
        glm::mat4 model;
        Color color;
        LightPicker::Picks lights;
        int layer;
        bool lit;
        const Material* material;
        ShadowFit::Sphere bounds;
    };
    std::vector<SkinnedItem> skinned_;
    std::vector<glm::mat4> jointScratch_;
    const MeshBuffers* buffersFor(const std::shared_ptr<const GltfModel>& model);
    // Mesh renderers held on a figure's joint: placed after every figure has been posed.
    std::vector<std::pair<GameObject*, MeshRenderer*>> held_;
    void gatherModel(GameObject& o, MeshRenderer& mr, const glm::mat4& toWorld);
    void gatherHeld(GameObject& o, MeshRenderer& mr);
    static const CharacterFigure* wearer(const GameObject& o);
    void gatherShape(GameObject& o, MeshRenderer& mr);
    void drawSkinned(const Camera& camera, const glm::mat4& viewProj, const glm::mat4& view);
    void drawSky(const Camera& camera, const glm::mat4& viewProj);
    bool skyPending_ = false;  // this camera clears to the sky dome, not drawn yet
    GLint colorViewProj_ = -1, overlayScreen_ = -1, overlayTextured_ = -1, overlaySampler_ = -1;
    GLint panelViewProj_ = -1, panelTextured_ = -1, panelSampler_ = -1;
    MeshBuffers meshes_[5][kMeshDetailLevels];  // boxes and planes fill only [Full]
    GlBuffer instanceBuffer_;
    GlVertexArray colorVao_;
    GlBuffer colorBuffer_;
    GlVertexArray overlayVao_;
    GlBuffer overlayBuffer_;
    GlVertexArray panelVao_;
    GlBuffer panelBuffer_;

    Target frame_;
    Target shot_;
    std::unordered_map<std::string, Target, NameHash, std::equal_to<>> targets_;

    TextCache text_;
    OverlayPainter painter_;
    WorldPanelPainter panels_;
    Overlay overlay_;
    ImageEffectPass effects_;
    ImageTextures images_;
    std::optional<MeshDetail> forcedDetail_;
    LightPicker lights_;
    SkyDome sky_;
    ShadowMaps shadows_;
    AmbientOcclusionPass occlusion_;
    Target* drawing_ = nullptr;  // where the camera being drawn draws (its offscreen picture with an effect)
    const Camera* shadowCamera_ = nullptr;  // the camera the cascades were fitted to this frame
    bool finished_ = false;                 // this frame draws the finished look (RenderQuality)
    GlBuffer shadowBuffer_;
    std::vector<Instance> shadowInstances_;  // the casters, by shape, then the static models by model
    // Per cascade and shape: first instance and count of the casters that reach the cascade's box.
    int shadowRuns_[ShadowFit::kMaxCascades][5][2] = {};
    struct ModelRun {
        const ModelBuffers* buffers;
        int first, count, cascade;
    };
    std::vector<ModelRun> modelRuns_;
    void gatherShadowInstances(int cascade);
    void gatherModelShadows(int cascade);
    // Static glTF models (mesh renderers with a model): instanced, a draw per model, material and lit.
    struct ModelItem {
        const std::shared_ptr<const GltfModel>* mesh;
        const Material* material;
        bool lit, caster;
        int layer;
        Instance instance;
        ShadowFit::Sphere bounds;
    };
    std::vector<ModelItem> models_;  // sorted by model, material and lit once gathered
    std::vector<Instance> modelInstances_;
    GlBuffer modelInstanceBuffer_;
    MeshPrograms modelPrograms_;
    void uploadModels();
    void drawModels(const Camera& camera);  // within the pass the solids began
    std::vector<ShadowFit::Sphere> casterSpheres_;

    int lightBudget_ = 0;  // the scene's lights per object this frame
    std::vector<glm::vec4> lightUniforms_;  // positions, colours, spots: three runs of the frame's count

    // Reused every frame: a frame allocates nothing once these have grown.
    std::vector<Camera*> cameras_;
    std::vector<Batch> batches_;
    std::vector<Item> items_;
    std::vector<Instance> instances_;
    std::vector<Range> ranges_;
    std::vector<std::uint8_t> levels_;  // each item's detail level for the camera being drawn
    struct FigureBatches {  // the last figure's material and its three batches: one lookup per material
        const Material* material = nullptr;
        bool lit = false;
        bool valid = false;
        int box = 0, sphere = 0, capsule = 0;
    } figureBatches_;
    struct MeshRun {  // the last mesh renderer's batch: a run of one mesh × material looks up once
        int batch = -1;
        PrimitiveMesh mesh{};
        const Material* material = nullptr;
        bool lit = false;
        bool translucent = false;
    } meshRun_;
    std::vector<ColorVertex> lines_;
    std::vector<ColorVertex> quads_;
    std::unordered_set<std::string, NameHash, std::equal_to<>> reported_;  // missing materials, logged once
    RenderStats stats_;
    RenderStats building_;
};

}  // namespace bc
