/*
 * Keeps shaders and materials in two maps by name, with one revision number that rises when either
 * map changes. The constructor adds the built-in entries and registers the library as a service of
 * the world. Loading parses the whole text first, and only when that succeeds passes the shaders,
 * then the materials, to the same two adding methods the constructor uses. Those overwrite an
 * existing object instead of swapping its pointer, so pointers held elsewhere see the new values.
 */
#include "platform/render/MaterialLibrary.h"

#include <spdlog/spdlog.h>

#include "platform/data/JsonFile.h"
#include "platform/render/MaterialFile.h"
#include "platform/scene/World.h"

namespace bc {

MaterialLibrary::MaterialLibrary(World& world) : world_(world) {
    addShader(Shader{std::string(kStandardShader), true, {}, {}, {}});
    addShader(Shader{std::string(kUnlitShader), false, {}, {}, {}});
    Material standard(std::string(kDefault), std::string(kStandardShader), names_);
    standard.setColor(Color{0.8f, 0.8f, 0.8f, 1.f});
    add(std::move(standard));
    add(Material(std::string(kUnlit), std::string(kUnlitShader), names_));
    world_.setService(this);
}

MaterialLibrary::~MaterialLibrary() {
    // Clears the world's slot only while it still points here, so a library registered later keeps
    // its place.
    if (world_.service<MaterialLibrary>() == this) world_.setService<MaterialLibrary>(nullptr);
}

std::vector<LoadError> MaterialLibrary::load(const std::filesystem::path& assetsRoot,
                                             const std::filesystem::path& file) {
    std::vector<LoadError> errors;
    const std::string name = file.generic_string();
    std::string text;
    if (!JsonFile::read(assetsRoot / file, name, text, errors)) return errors;
    return loadText(text, name, assetsRoot);
}

std::vector<LoadError> MaterialLibrary::loadText(std::string_view json, const std::string& fileNameForErrors,
                                                 const std::filesystem::path& assetsRoot) {
    std::vector<LoadError> errors;
    MaterialFile::Contents contents;
    // Lets the parser look up shaders the library already holds, the built-in ones included.
    const auto known = [this](std::string_view n) { return findShader(n); };
    if (!MaterialFile::parse(json, fileNameForErrors, names_, known, contents, errors, assetsRoot))
        return errors;
    // Reached only after a successful parse; an empty root, the default of loadText, leaves the
    // folder of an earlier load in place.
    if (!assetsRoot.empty()) assetsRoot_ = assetsRoot;
    for (Shader& s : contents.shaders)
        addShader(std::move(s));
    for (Material& m : contents.materials)
        add(std::move(m));
    return errors;
}

bool MaterialLibrary::remove(std::string_view name) {
    auto it = materials_.find(name);
    if (it == materials_.end()) return false;
    materials_.erase(it);
    ++revision_;
    return true;
}

std::shared_ptr<Material> MaterialLibrary::find(std::string_view name) const {
    if (auto m = tryFind(name)) return m;
    // The set's emplace reports true only on first insertion, which limits the warning to one per
    // name until add() erases that name.
    if (reported_.emplace(name).second) spdlog::warn("no material \"{}\" in the material library", name);
    return nullptr;
}

std::shared_ptr<Material> MaterialLibrary::tryFind(std::string_view name) const {
    auto it = materials_.find(name);
    return it == materials_.end() ? nullptr : it->second;
}

const Shader* MaterialLibrary::findShader(std::string_view name) const {
    auto it = shaders_.find(name);
    return it == shaders_.end() ? nullptr : it->second.get();
}

std::shared_ptr<Material> MaterialLibrary::add(Material material) {
    ++revision_;
    // Copied out first, because the material is moved from before its name is needed as the key.
    std::string name = material.name();
    if (auto it = materials_.find(name); it != materials_.end()) {
        *it->second = std::move(material);
        return it->second;
    }
    reported_.erase(name);
    auto shared = std::make_shared<Material>(std::move(material));
    materials_.emplace(std::move(name), shared);
    return shared;
}

std::shared_ptr<Material> MaterialLibrary::instantiate(std::string_view name) const {
    const std::shared_ptr<Material> original = find(name);
    if (!original) return nullptr;
    return std::shared_ptr<Material>(original->makeInstance());
}

// Shaders are never erased and are replaced inside their existing object, so a pointer from
// findShader stays good for the library's lifetime.
void MaterialLibrary::addShader(Shader shader) {
    ++revision_;
    std::string name = shader.name;
    if (auto it = shaders_.find(name); it != shaders_.end())
        *it->second = std::move(shader);
    else
        shaders_.emplace(std::move(name), std::make_unique<Shader>(std::move(shader)));
}

}  // namespace bc
