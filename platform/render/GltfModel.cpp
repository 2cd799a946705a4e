/*
 * Loads a glTF 2.0 file into an immutable model and works out its node and joint matrices at a
 * given moment. GltfModel::load checks sizes, lets tinygltf parse, then hands the result to a
 * GltfReader, which fills nodes, skin, mesh and clips in that order, since each stage leans on the
 * ones before. Failures are appended to the caller's error list with a path into the document, and
 * load then returns null rather than a half-filled model. At run time pose turns clips and times
 * into one matrix a node, walking parents before children, and skinMatrices turns those into the
 * matrices that move skinned vertices.
 */
#include "platform/render/GltfModel.h"

#include <algorithm>
#include <functional>
#include <system_error>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <tiny_gltf.h>

namespace bc {

// Turns tinygltf's model into ours, checking every accessor it reads against its buffer.
class GltfReader {
  public:
    // Keeps references to the parsed model and the error list, so both must outlive the reader;
    // load uses it as a temporary within one expression.
    GltfReader(const tinygltf::Model& in, std::string file, std::vector<LoadError>& errors)
        : in_(in), file_(std::move(file)), errors_(errors) {}

    // The order matters: the skin checks its joints against the nodes, the mesh needs the rest
    // pose and the joint count, and the clips check their targets against the nodes. The first
    // stage to fail stops the rest, leaving `out` partly filled, so a caller must discard it when
    // this returns false.
    bool read(GltfModel& out) {
        readNodes(out);
        if (!readSkin(out) || !readMesh(out) || !readClips(out)) return false;
        return ok_;
    }

  private:
    // Returns false in every case so that a check can record its error and leave in one statement,
    // `return fail(...)`.
    bool fail(std::string path, std::string message) {
        errors_.push_back({file_, std::move(path), std::move(message)});
        ok_ = false;
        return false;
    }

    // The accessor's values as floats, `width` a element (normalised integers scaled to 0-1). False,
    // with an error at `path`, when it does not fit its buffer or has the wrong shape.
    bool floats(int index, int width, const std::string& path, std::vector<float>& out) {
        // The checks run outward from accessor to view to buffer, because each index has to be
        // proven before the next object can be looked up with it.
        if (index < 0 || index >= static_cast<int>(in_.accessors.size()))
            return fail(path, "names accessor " + std::to_string(index) + ", which does not exist");
        const tinygltf::Accessor& a = in_.accessors[static_cast<std::size_t>(index)];
        const std::string where = "/accessors/" + std::to_string(index);
        // The error is placed at the accessor, while its text names the `path` that asked for it,
        // since several users may share one accessor and expect different shapes.
        if (tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type)) != width)
            return fail(where, "expected " + std::to_string(width) + " components an element for " + path);
        if (a.bufferView < 0 || a.bufferView >= static_cast<int>(in_.bufferViews.size()))
            return fail(where + "/bufferView", "names no buffer view");
        const tinygltf::BufferView& v = in_.bufferViews[static_cast<std::size_t>(a.bufferView)];
        if (v.buffer < 0 || v.buffer >= static_cast<int>(in_.buffers.size()))
            return fail("/bufferViews/" + std::to_string(a.bufferView) + "/buffer", "names a missing buffer");
        const std::vector<unsigned char>& data = in_.buffers[static_cast<std::size_t>(v.buffer)].data;
        const int component = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
        if (component <= 0) return fail(where + "/componentType", "is not a known component type");
        const std::size_t elem = static_cast<std::size_t>(component * width);
        // A stride of 0 means the elements are packed back to back, so the step is the element's
        // own size. Interleaved data gives a larger one: 12-byte positions among 32-byte vertices
        // step by 32.
        const std::size_t stride = v.byteStride ? v.byteStride : elem;
        const std::size_t start = v.byteOffset + a.byteOffset;
        // The last element needs its own bytes but not a full stride after it: 3 elements of 12
        // bytes at stride 32 need 2 * 32 + 12 = 76 bytes, not 96. The range has to fit both the
        // buffer's data and the view's declared length. Testing for a count of 0 first keeps
        // `count - 1` from wrapping round, and it also means a successful call never gives an
        // empty array, which readClips and sample rely on.
        if (a.count == 0 || start + stride * (a.count - 1) + elem > data.size() ||
            a.byteOffset + stride * (a.count - 1) + elem > v.byteLength)
            return fail(where, "runs past the end of its buffer (" + std::to_string(data.size()) + " bytes)");
        out.resize(a.count * static_cast<std::size_t>(width));
        for (std::size_t i = 0; i < a.count; ++i)
            for (int c = 0; c < width; ++c) {
                // Components are tightly packed inside an element, so the stride moves between
                // elements and `component` between the values of one.
                const unsigned char* p = data.data() + start + stride * i + static_cast<std::size_t>(c * component);
                out[i * static_cast<std::size_t>(width) + static_cast<std::size_t>(c)] =
                    component_(p, a.componentType, a.normalized);
            }
        return true;
    }

    // Multi-byte values go through memcpy because the buffer is plain bytes, and a pointer into it
    // need not be aligned for a float or an integer. Normalised integers divide by their largest
    // value, so a byte of 255 becomes 1 and 51 becomes 0.2.
    static float component_(const unsigned char* p, int type, bool normalized) {
        switch (type) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: {
                float f;
                std::memcpy(&f, p, 4);
                return f;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return normalized ? p[0] / 255.f : p[0];
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                std::uint16_t v;
                std::memcpy(&v, p, 2);
                return normalized ? v / 65535.f : static_cast<float>(v);
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                std::uint32_t v;
                std::memcpy(&v, p, 4);
                return static_cast<float>(v);
            }
            default: return 0.f;
        }
    }

    void readNodes(GltfModel& out) {
        // Sized in full before the loop, because a node may list a child with a higher index,
        // whose `parent` is then written before its own turn comes. The loop therefore sets fields
        // one by one and must not replace a whole node.
        out.nodes_.resize(in_.nodes.size());
        for (std::size_t i = 0; i < in_.nodes.size(); ++i) {
            const tinygltf::Node& n = in_.nodes[i];
            GltfModel::Node& o = out.nodes_[i];
            o.name = n.name;
            if (n.translation.size() == 3) o.translation = glm::vec3(n.translation[0], n.translation[1], n.translation[2]);
            // glTF stores a quaternion as x, y, z, w, while this glm constructor takes w first.
            if (n.rotation.size() == 4)
                o.rotation = glm::quat(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                                       static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2]));
            if (n.scale.size() == 3) o.scale = glm::vec3(n.scale[0], n.scale[1], n.scale[2]);
            if (n.matrix.size() == 16) {  // a matrix instead of the three parts: split it
                glm::mat4 m;
                for (int k = 0; k < 16; ++k)
                    glm::value_ptr(m)[k] = static_cast<float>(n.matrix[static_cast<std::size_t>(k)]);
                o.translation = glm::vec3(m[3]);
                // The length of each column is the scale on that axis, and dividing it out leaves
                // the rotation. A first column of (0, 2, 0) gives a scale of 2 and an X axis
                // turned to (0, 1, 0).
                o.scale = {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
                o.rotation = glm::quat_cast(glm::mat3(glm::vec3(m[0]) / o.scale.x, glm::vec3(m[1]) / o.scale.y,
                                                      glm::vec3(m[2]) / o.scale.z));
            }
            for (int c : n.children)
                if (c >= 0 && c < static_cast<int>(in_.nodes.size())) out.nodes_[static_cast<std::size_t>(c)].parent = static_cast<int>(i);
        }
        // Parents first: roots, then their children, breadth first.
        for (std::size_t i = 0; i < out.nodes_.size(); ++i)
            if (out.nodes_[i].parent < 0) out.order_.push_back(static_cast<int>(i));
        // The list grows while it is walked, so the size is read again each round and entries are
        // reached by index, not by iterator. The search for `c` keeps a node named as a child
        // twice from being listed twice, and stops children that lead back to a listed node from
        // extending the list for ever.
        for (std::size_t k = 0; k < out.order_.size(); ++k)
            for (int c : in_.nodes[static_cast<std::size_t>(out.order_[k])].children)
                if (c >= 0 && c < static_cast<int>(in_.nodes.size()) &&
                    std::find(out.order_.begin(), out.order_.end(), c) == out.order_.end())
                    out.order_.push_back(c);
    }

    bool readSkin(GltfModel& out) {
        if (in_.skins.empty()) return true;
        // One skin is supported, the first; vertex joint numbers are later checked against its
        // joint list.
        const tinygltf::Skin& s = in_.skins.front();
        if (s.joints.size() > GltfModel::kMaxJoints)
            return fail("/skins/0/joints", "has " + std::to_string(s.joints.size()) + " joints, at most " +
                                                std::to_string(GltfModel::kMaxJoints) + " are drawn");
        for (int j : s.joints) {
            if (j < 0 || j >= static_cast<int>(out.nodes_.size())) return fail("/skins/0/joints", "names a missing node");
            out.joints_.push_back(j);
        }
        // Identity is what glTF prescribes when a skin gives no inverse bind matrices, so the
        // accessor below is optional.
        out.inverseBind_.assign(out.joints_.size(), glm::mat4(1.f));
        if (s.inverseBindMatrices >= 0) {
            std::vector<float> m;
            if (!floats(s.inverseBindMatrices, 16, "/skins/0/inverseBindMatrices", m)) return false;
            // More matrices than joints is accepted and the extra ones are ignored. Fewer would
            // make the copy below read past the end of `m`.
            if (m.size() < out.joints_.size() * 16)
                return fail("/skins/0/inverseBindMatrices", "has fewer matrices than the skin has joints");
            for (std::size_t j = 0; j < out.joints_.size(); ++j)
                out.inverseBind_[j] = glm::make_mat4(m.data() + j * 16);
        }
        return true;
    }

    bool readMesh(GltfModel& out) {
        std::vector<glm::mat4> rest(out.nodes_.size());
        // Clip -1 matches no clip, so this gives the rest pose. It needs the parents-first order
        // that readNodes built.
        out.pose(-1, 0.f, rest);
        // Goes by node rather than by mesh, so a mesh used by two nodes is added twice, each copy
        // with its own node's placement baked into the vertices.
        for (std::size_t n = 0; n < in_.nodes.size(); ++n) {
            const int meshIndex = in_.nodes[n].mesh;
            if (meshIndex < 0) continue;
            if (meshIndex >= static_cast<int>(in_.meshes.size()))
                return fail("/nodes/" + std::to_string(n) + "/mesh", "names a missing mesh");
            // A skinned mesh lies in its skin's space; a static one where its node puts it.
            const bool skinned = in_.nodes[n].skin >= 0 && out.skinned();
            const glm::mat4 place = skinned ? glm::mat4(1.f) : rest[n];
            const auto& prims = in_.meshes[static_cast<std::size_t>(meshIndex)].primitives;
            for (std::size_t p = 0; p < prims.size(); ++p)
                if (!readPrimitive(out, prims[p], "/meshes/" + std::to_string(meshIndex) + "/primitives/" + std::to_string(p),
                                   place, skinned))
                    return false;
        }
        if (out.vertices_.empty()) return fail("/meshes", "no triangles to draw");
        // Starts from a real vertex instead of the origin, so a model lying wholly to one side
        // does not get bounds stretched back to zero. Skinned vertices count where the file stores
        // them, before any pose moves them.
        out.boundsMin_ = out.boundsMax_ = out.vertices_.front().position;
        for (const auto& v : out.vertices_) {
            out.boundsMin_ = glm::min(out.boundsMin_, v.position);
            out.boundsMax_ = glm::max(out.boundsMax_, v.position);
        }
        return true;
    }

    // A primitive's material as one colour: the base colour factor (textures are not read), and the
    // brightest of its emissive factor's channels as the glow.
    glm::vec4 materialColor(int material) const {
        // A primitive without a material is plain white with no glow. The fourth channel carries
        // the glow, not opacity, so the base colour's alpha is dropped: an emissive factor of
        // (0.2, 0.7, 0) gives 0.7.
        if (material < 0 || material >= static_cast<int>(in_.materials.size())) return glm::vec4(1.f, 1.f, 1.f, 0.f);
        const tinygltf::Material& m = in_.materials[static_cast<std::size_t>(material)];
        const auto& b = m.pbrMetallicRoughness.baseColorFactor;
        glm::vec4 c(1.f, 1.f, 1.f, 0.f);
        for (std::size_t i = 0; i < 3 && i < b.size(); ++i) c[static_cast<int>(i)] = static_cast<float>(b[i]);
        for (std::size_t i = 0; i < 3 && i < m.emissiveFactor.size(); ++i)
            c.a = std::max(c.a, static_cast<float>(m.emissiveFactor[i]));
        return c;
    }

    bool readPrimitive(GltfModel& out, const tinygltf::Primitive& prim, const std::string& path,
                       const glm::mat4& place, bool skinned) {
        // A mode of -1 is tinygltf's unset value and counts as triangles, the glTF default.
        if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1) return true;  // points and lines: not drawn
        const auto pos = prim.attributes.find("POSITION");
        if (pos == prim.attributes.end()) return fail(path + "/attributes", "has no POSITION");
        std::vector<float> positions, normals, joints, weights, indices;
        if (!floats(pos->second, 3, path + "/attributes/POSITION", positions)) return false;
        const std::size_t count = positions.size() / 3;
        // An absent attribute is a success that leaves its array empty, and the vertex loop tests
        // for that. One that is present must match POSITION in count, since the loop indexes all
        // the arrays with the same `i`.
        auto optional = [&](const char* name, int width, std::vector<float>& v) {
            const auto it = prim.attributes.find(name);
            if (it == prim.attributes.end()) return true;
            if (!floats(it->second, width, path + "/attributes/" + name, v)) return false;
            if (v.size() != count * static_cast<std::size_t>(width))
                return fail(path + "/attributes/" + name, "has a count other than POSITION's");
            return true;
        };
        if (!optional("NORMAL", 3, normals) || !optional("JOINTS_0", 4, joints) || !optional("WEIGHTS_0", 4, weights))
            return false;
        // Taken before this primitive's vertices are added. Its indices count from 0 within the
        // primitive, so with 24 vertices already stored, index 3 becomes 27 in the shared list.
        const auto base = static_cast<std::uint32_t>(out.vertices_.size());
        const glm::vec4 color = materialColor(prim.material);
        // Normals need the inverse transpose to stay square to the surface under uneven scale.
        // With X doubled, the normal (1, 1, 0) turns toward (0.5, 1, 0), where the plain matrix
        // would tilt it the other way. The scaling is undone by normalising each result.
        const glm::mat3 normalPlace = glm::transpose(glm::inverse(glm::mat3(place)));
        for (std::size_t i = 0; i < count; ++i) {
            GltfModel::Vertex v;
            v.color = color;
            v.position = glm::vec3(place * glm::vec4(glm::make_vec3(positions.data() + i * 3), 1.f));
            if (!normals.empty()) v.normal = glm::normalize(normalPlace * glm::make_vec3(normals.data() + i * 3));
            // Both arrays are needed to skin a vertex; with either missing, the vertex keeps its
            // default joints and weights.
            if (skinned && !joints.empty() && !weights.empty()) {
                v.joints = glm::make_vec4(joints.data() + i * 4);
                v.weights = glm::make_vec4(weights.data() + i * 4);
                const float sum = v.weights.x + v.weights.y + v.weights.z + v.weights.w;
                // Weights are brought to a sum of 1 so that blending joint matrices neither
                // shrinks nor swells the mesh: 2, 1, 1, 0 becomes 0.5, 0.25, 0.25, 0. A vertex
                // whose weights sum to 0 follows its first joint entirely, which also avoids
                // dividing by zero.
                v.weights = sum > 0.f ? v.weights / sum : glm::vec4(1.f, 0.f, 0.f, 0.f);
                // All four slots are checked, even those with zero weight, because each is stored
                // with the vertex as a joint number.
                for (int k = 0; k < 4; ++k)
                    if (v.joints[k] >= static_cast<float>(out.joints_.size()))
                        return fail(path + "/attributes/JOINTS_0", "names a joint the skin does not have");
            }
            out.vertices_.push_back(v);
        }
        if (prim.indices >= 0) {
            if (!floats(prim.indices, 1, path + "/indices", indices)) return false;
            for (float f : indices) {
                // Checked against this primitive's own count before `base` is added, so an index
                // cannot reach into another primitive's vertices.
                if (f >= static_cast<float>(count)) return fail(path + "/indices", "names a vertex past the end");
                out.indices_.push_back(base + static_cast<std::uint32_t>(f));
            }
        } else {
            // Without an index list the vertices are drawn in stored order, each three in a row
            // making a triangle.
            for (std::size_t i = 0; i < count; ++i)
                out.indices_.push_back(base + static_cast<std::uint32_t>(i));
        }
        return true;
    }

    bool readClips(GltfModel& out) {
        for (std::size_t a = 0; a < in_.animations.size(); ++a) {
            const tinygltf::Animation& anim = in_.animations[a];
            GltfModel::Clip clip;
            // Unnamed animations get their position as a name, "Clip0" for the first, so findClip
            // can still reach them. Each animation adds one clip, even if its channels were all
            // skipped, so clip numbers equal the file's animation numbers.
            clip.name = anim.name.empty() ? "Clip" + std::to_string(a) : anim.name;
            for (std::size_t c = 0; c < anim.channels.size(); ++c) {
                const tinygltf::AnimationChannel& ch = anim.channels[c];
                const std::string path = "/animations/" + std::to_string(a) + "/channels/" + std::to_string(c);
                GltfModel::Channel o;
                if (ch.target_path == "translation") o.path = GltfModel::Path::Translation;
                else if (ch.target_path == "rotation") o.path = GltfModel::Path::Rotation;
                else if (ch.target_path == "scale") o.path = GltfModel::Path::Scale;
                else continue;  // morph weights: not shown
                if (ch.target_node < 0 || ch.target_node >= static_cast<int>(out.nodes_.size()))
                    return fail(path + "/target/node", "names a missing node");
                if (ch.sampler < 0 || ch.sampler >= static_cast<int>(anim.samplers.size()))
                    return fail(path + "/sampler", "names a missing sampler");
                const tinygltf::AnimationSampler& s = anim.samplers[static_cast<std::size_t>(ch.sampler)];
                o.node = ch.target_node;
                o.step = s.interpolation == "STEP";
                const int width = o.path == GltfModel::Path::Rotation ? 4 : 3;
                std::vector<float> values;
                if (!floats(s.input, 1, path + " input", o.times) || !floats(s.output, width, path + " output", values))
                    return false;
                if (values.size() / static_cast<std::size_t>(width) < o.times.size())
                    return fail(path, "has fewer values than key times");
                // Positions and scales leave the fourth component at 0; rotations keep the file's
                // x, y, z, w order, which sample and pose both expect.
                for (std::size_t k = 0; k < o.times.size(); ++k) {
                    const float* v = values.data() + k * static_cast<std::size_t>(width);
                    o.values.emplace_back(v[0], v[1], v[2], width == 4 ? v[3] : 0.f);
                }
                // The clip lasts as long as its longest channel. Calling back() is valid here
                // because floats refuses an accessor with no elements.
                clip.duration = std::max(clip.duration, o.times.back());
                clip.channels.push_back(std::move(o));
            }
            out.clips_.push_back(std::move(clip));
        }
        return true;
    }

    const tinygltf::Model& in_;
    std::string file_;
    std::vector<LoadError>& errors_;
    // Goes false at the first recorded error and is not set back, so a reader serves for one read.
    bool ok_ = true;
};

std::shared_ptr<const GltfModel> GltfModel::load(const std::filesystem::path& file, std::vector<LoadError>& errors,
                                                 std::uintmax_t maxBytes) {
    const std::string name = file.string();
    std::error_code ec;
    // The size is asked for before parsing, so an oversized file is turned away without being
    // loaded into memory. The error_code form reports a missing file as an error entry instead of
    // throwing.
    const std::uintmax_t bytes = std::filesystem::file_size(file, ec);
    if (ec) {
        errors.push_back({name, "", "cannot read the file (" + ec.message() + ")"});
        return nullptr;
    }
    if (bytes > maxBytes) {
        errors.push_back({name, "", "is " + std::to_string(bytes) + " bytes, more than the " +
                                        std::to_string(maxBytes) + " a model may have"});
        return nullptr;
    }
    tinygltf::TinyGLTF loader;
    tinygltf::Model in;
    std::string err, warn;
    const bool binary = file.extension() == ".glb";
    const bool read = binary ? loader.LoadBinaryFromFile(&in, &err, &warn, name)
                             : loader.LoadASCIIFromFile(&in, &err, &warn, name);
    // Error text counts as failure even when the loader reports success. Trailing newlines are cut
    // so the message fits on one line.
    if (!read || !err.empty()) {
        if (err.empty()) err = "not a glTF 2.0 file";
        while (!err.empty() && err.back() == '\n') err.pop_back();
        errors.push_back({name, "", err});
        return nullptr;
    }
    // A second limit, because a .gltf may keep its data in separate files that the first size
    // check did not count. The sum covers all the buffers together.
    std::uintmax_t buffers = 0;
    for (const auto& b : in.buffers)
        buffers += b.data.size();
    if (buffers > maxBytes) {
        errors.push_back({name, "/buffers", "hold " + std::to_string(buffers) + " bytes, more than the " +
                                               std::to_string(maxBytes) + " a model may have"});
        return nullptr;
    }
    auto out = std::make_shared<GltfModel>();
    // The reader has already recorded why it failed, so nothing is added here, and the partly
    // filled model is dropped.
    if (!GltfReader(in, name, errors).read(*out)) return nullptr;
    return out;
}

// Gives the first match when names repeat and -1 when there is none. That -1 can go straight to
// pose, which skips it and shows the rest pose.
int GltfModel::findClip(std::string_view name) const {
    for (std::size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].name == name) return static_cast<int>(i);
    return -1;
}

int GltfModel::findNode(std::string_view name) const {
    for (std::size_t i = 0; i < nodes_.size(); ++i)
        if (nodes_[i].name == name) return static_cast<int>(i);
    return -1;
}

namespace {

// Expects at least one key and times in rising order. Before the first key and after the last it
// holds the end value, so a channel shorter than its clip stays still once it has finished.
glm::vec4 sample(const GltfModel::Channel& c, float t, bool rotation) {
    const auto& times = c.times;
    if (t <= times.front()) return c.values.front();
    if (t >= times.back()) return c.values.back();
    // upper_bound finds the first key later than `t`, so `k` is at least 1 and `k - 1` is the key
    // at or before it. With keys at 0, 0.5 and 1 and `t` 0.6, `k` is 2 and `f` is 0.1 / 0.5 = 0.2.
    // At exactly 0.5, `k` is again 2 and `f` is 0, giving the key's own value.
    const auto k = static_cast<std::size_t>(std::upper_bound(times.begin(), times.end(), t) - times.begin());
    const glm::vec4 &a = c.values[k - 1], &b = c.values[k];
    if (c.step) return a;
    const float f = (t - times[k - 1]) / std::max(times[k] - times[k - 1], 1e-6f);
    if (!rotation) return glm::mix(a, b, f);
    // Rotations are interpolated along the arc, since mixing the four numbers directly would turn
    // at an uneven speed. The values are held as x, y, z, w, hence the reordering on the way in
    // and out.
    const glm::quat q = glm::slerp(glm::quat(a.w, a.x, a.y, a.z), glm::quat(b.w, b.x, b.y, b.z), f);
    return {q.x, q.y, q.z, q.w};
}

}  // namespace

void GltfModel::pose(int clip, float time, std::span<glm::mat4> nodeWorld) const {
    const ClipTime one{clip, time};
    pose(std::span<const ClipTime>(&one, 1), nodeWorld);
}

// Clips are laid over one another, not blended: where two drive the same part of the same node,
// the later one in the list wins, and parts that no clip drives keep their rest values.
void GltfModel::pose(std::span<const ClipTime> clips, std::span<glm::mat4> nodeWorld) const {
    // Local transforms first (rest, then each clip's channels over them), then down the tree.
    for (std::size_t i = 0; i < nodes_.size() && i < nodeWorld.size(); ++i) {
        const Node& n = nodes_[i];
        // Until the tree walk below, each output matrix serves as scratch space for its node's
        // parts: column 0 the translation, column 1 the rotation as x, y, z, w, column 2 the
        // scale. This saves allocating a buffer on each call.
        nodeWorld[i] = glm::mat4(0.f);
        nodeWorld[i][0] = glm::vec4(n.translation, 0.f);
        nodeWorld[i][1] = glm::vec4(n.rotation.x, n.rotation.y, n.rotation.z, n.rotation.w);
        nodeWorld[i][2] = glm::vec4(n.scale, 0.f);
    }
    for (const ClipTime& at : clips) {
        if (at.clip < 0 || at.clip >= static_cast<int>(clips_.size())) continue;
        const Clip& c = clips_[static_cast<std::size_t>(at.clip)];
        // Time is held within the clip and does not wrap, so a caller that wants a loop has to
        // wrap the time itself.
        const float t = std::clamp(at.time, 0.f, c.duration);
        for (const Channel& ch : c.channels) {
            if (ch.node >= static_cast<int>(nodeWorld.size())) continue;
            // Must agree with the column layout set up above and unpacked below.
            const int column = ch.path == Path::Translation ? 0 : ch.path == Path::Rotation ? 1 : 2;
            nodeWorld[static_cast<std::size_t>(ch.node)][column] = sample(ch, t, ch.path == Path::Rotation);
        }
    }
    for (int i : order_) {
        if (i >= static_cast<int>(nodeWorld.size())) continue;
        glm::mat4& m = nodeWorld[static_cast<std::size_t>(i)];
        // Copied out before `m` is overwritten. The rotation is normalised next, because a
        // quaternion read from a file may be slightly off unit length and would otherwise skew the
        // matrix.
        const glm::vec4 r = m[1];
        glm::mat4 local = glm::mat4_cast(glm::normalize(glm::quat(r.w, r.x, r.y, r.z)));
        // Scaling the columns of the rotation applies scale first, then rotation, and the
        // translation goes in last, which is glTF's order for a node.
        local[0] *= m[2].x;
        local[1] *= m[2].y;
        local[2] *= m[2].z;
        local[3] = glm::vec4(glm::vec3(m[0]), 1.f);
        const int parent = nodes_[static_cast<std::size_t>(i)].parent;
        // The parent's slot already holds its finished world matrix, not its packed parts, because
        // `order_` puts parents first.
        m = parent >= 0 ? nodeWorld[static_cast<std::size_t>(parent)] * local : local;
    }
}

// Expects `nodeWorld` as pose filled it, with an entry for every joint's node. The inverse bind
// matrix carries a vertex into the joint's own space, and the joint's world matrix carries it back
// out where the joint is now. For a joint bound at x = 2 and now at x = 5, a vertex at 3 becomes
// 1, then 6.
void GltfModel::skinMatrices(std::span<const glm::mat4> nodeWorld, std::span<glm::mat4> out) const {
    for (std::size_t j = 0; j < joints_.size() && j < out.size(); ++j)
        out[j] = nodeWorld[static_cast<std::size_t>(joints_[j])] * inverseBind_[j];
}

}  // namespace bc
