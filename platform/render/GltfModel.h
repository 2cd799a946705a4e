#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/data/LoadError.h"

namespace bc {

// A glTF 2.0 model (.gltf with its buffers, or .glb) read through tinygltf: its node tree at rest, one
// mesh (every triangle primitive of the nodes that carry meshes; a skinned one in its skin's space, a
// static one with the nodes' rest transforms baked in), the skin's joints and inverse bind matrices, and
// its animation clips (translation, rotation and scale channels, linear or step). Posing needs no
// allocation: the caller gives arrays of nodes().size() and joints().size().
class GltfModel {
  public:
    static constexpr std::uintmax_t kMaxFileBytes = 64u << 20;  // a file (with its buffers) above this is refused
    static constexpr std::size_t kMaxJoints = 64;               // what the skinning shader takes

    struct Node {
        std::string name;
        int parent = -1;
        glm::vec3 translation{0.f};
        glm::quat rotation{1.f, 0.f, 0.f, 0.f};
        glm::vec3 scale{1.f};
    };
    struct Vertex {
        glm::vec3 position{0.f};
        glm::vec3 normal{0.f, 1.f, 0.f};
        glm::vec4 joints{0.f};   // indices into joints()
        glm::vec4 weights{1.f, 0.f, 0.f, 0.f};  // summing to 1 (a static mesh: all on joint 0, the identity)
        glm::vec4 color{1.f, 1.f, 1.f, 0.f};    // its material's base colour (rgb) and glow (a: the emissive strength)
    };
    enum class Path { Translation, Rotation, Scale };
    struct Channel {
        int node = 0;
        Path path = Path::Translation;
        bool step = false;
        std::vector<float> times;
        std::vector<glm::vec4> values;  // xyz, or a rotation's xyzw
    };
    struct Clip {
        std::string name;
        float duration = 0.f;
        std::vector<Channel> channels;
    };

    // Null when the file cannot be used; then `errors` names the file, where in it and what is wrong.
    static std::shared_ptr<const GltfModel> load(const std::filesystem::path& file, std::vector<LoadError>& errors,
                                                 std::uintmax_t maxBytes = kMaxFileBytes);

    const std::vector<Node>& nodes() const { return nodes_; }
    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<Clip>& clips() const { return clips_; }
    const std::vector<int>& joints() const { return joints_; }  // node per joint
    bool skinned() const { return !joints_.empty(); }
    int findClip(std::string_view name) const;  // -1 when absent
    int findNode(std::string_view name) const;  // -1 when absent
    float height() const { return boundsMax_.y - boundsMin_.y; }

    struct ClipTime {
        int clip = -1;
        float time = 0.f;
    };
    // The nodes' world matrices (model space) for a clip at `time` seconds (clamped to the clip); nodes
    // without a channel keep their rest transform. clip -1: the rest pose.
    void pose(int clip, float time, std::span<glm::mat4> nodeWorld) const;
    // Clips laid over each other in order: each channel of a later clip replaces what the earlier ones
    // gave its node's translation, rotation or scale (an arms clip over a walk moves the arms alone).
    void pose(std::span<const ClipTime> clips, std::span<glm::mat4> nodeWorld) const;
    // Each joint's skinning matrix from a pose: its world matrix times its inverse bind matrix.
    void skinMatrices(std::span<const glm::mat4> nodeWorld, std::span<glm::mat4> out) const;

  private:
    friend class GltfReader;
    std::vector<Node> nodes_;
    std::vector<int> order_;  // parents before their children
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<int> joints_;
    std::vector<glm::mat4> inverseBind_;
    std::vector<Clip> clips_;
    glm::vec3 boundsMin_{0.f}, boundsMax_{0.f};
};

}  // namespace bc
