#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/GltfModel.h"

namespace bc {

class AnimatorGraphLibrary;
class GameObject;
class World;

// Whether the skinned figures of built objects can play what their animators play: a figure with a
// `model` shows the clip named as each state of its animator's graph (the animator on its object or the
// nearest parent), so every state of every layer needs a clip of its name in the model; a state without one
// shows the rest pose. One line per state missing its clip ("Object/Path: state \"Run\" of
// animators/Enemy.json has no clip \"Run\" in models/characters/thug.glb") and per model that cannot be
// read. Each model is read once.
class ModelClipCheck {
  public:
    ModelClipCheck(std::filesystem::path assetsRoot, AnimatorGraphLibrary& graphs);

    std::vector<std::string> in(const World& world);         // every top object, inactive ones included
    std::vector<std::string> under(const GameObject& root);  // one hierarchy (a template)

  private:
    void check(const GameObject& o, const std::string& path, std::vector<std::string>& out);
    const GltfModel* model(const std::string& file, std::string& error);

    std::filesystem::path root_;
    AnimatorGraphLibrary& graphs_;
    std::unordered_map<std::string, std::shared_ptr<const GltfModel>> models_;
    std::unordered_map<std::string, std::string> errors_;
};

}  // namespace bc
