#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/data/LoadError.h"
#include "platform/render/Material.h"
#include "platform/render/NameHash.h"
#include "platform/render/PropertyNames.h"
#include "platform/render/Shader.h"

namespace bc {

class World;

// The project's materials and shaders by name. Built in: the shaders "Standard" (lit) and "Unlit", and
// the materials "Default" and "Unlit". The rest come from assets/materials.json (docs/materials-format.md).
// Materials are shared: a change to one shows on everything drawn with it; for one object's own changes
// take an instance. Holders keep their materials alive past the library.
class MaterialLibrary {
  public:
    static constexpr std::string_view kAssetFile = "materials.json";
    static constexpr std::string_view kDefault = "Default";
    static constexpr std::string_view kUnlit = "Unlit";
    static constexpr std::string_view kStandardShader = "Standard";
    static constexpr std::string_view kUnlitShader = "Unlit";

    explicit MaterialLibrary(World& world);
    ~MaterialLibrary();
    MaterialLibrary(const MaterialLibrary&) = delete;
    MaterialLibrary& operator=(const MaterialLibrary&) = delete;

    // Adds the shaders and materials of a file; `file` is relative to the assets folder and names the file
    // in errors. A file with any error adds nothing. A name the library has already is replaced in place,
    // so whoever holds that material sees the new values. Shader code files ("fragment") are read from
    // under the assets folder (for loadText, `assetsRoot`).
    std::vector<LoadError> load(const std::filesystem::path& assetsRoot,
                                const std::filesystem::path& file = kAssetFile);
    std::vector<LoadError> loadText(std::string_view json, const std::string& fileNameForErrors,
                                    const std::filesystem::path& assetsRoot = {});

    // Null when absent; each missing name is logged once.
    std::shared_ptr<Material> find(std::string_view name) const;
    // Null when absent, with no log line: for callers that report a missing name in their own words.
    std::shared_ptr<Material> tryFind(std::string_view name) const;
    // Grows with every change of a shader or material by name (a load, add): whoever caches what it
    // built from them (the renderer's effect programs) compares this number, not the names.
    std::uint64_t revision() const { return revision_; }
    const Shader* findShader(std::string_view name) const;
    // A new material of the library (replacing one of the same name in place).
    std::shared_ptr<Material> add(Material material);
    // Takes a material out of the library by name (holders keep theirs); false when there is none.
    bool remove(std::string_view name);
    // A per-object copy of a named material; null when absent.
    std::shared_ptr<Material> instantiate(std::string_view name) const;

    int propertyId(std::string_view name) { return names_->id(name); }
    const std::shared_ptr<PropertyNames>& propertyNames() const { return names_; }
    std::size_t materialCount() const { return materials_.size(); }
    std::size_t shaderCount() const { return shaders_.size(); }
    // The assets folder of the last load that named one: where image textures are read from.
    const std::filesystem::path& assetsRoot() const { return assetsRoot_; }

  private:
    template <class V>
    using ByName = std::unordered_map<std::string, V, NameHash, std::equal_to<>>;

    void addShader(Shader shader);

    World& world_;
    std::shared_ptr<PropertyNames> names_ = std::make_shared<PropertyNames>();
    ByName<std::unique_ptr<Shader>> shaders_;
    ByName<std::shared_ptr<Material>> materials_;
    mutable std::unordered_set<std::string, NameHash, std::equal_to<>> reported_;
    std::uint64_t revision_ = 0;
    std::filesystem::path assetsRoot_;
};

}  // namespace bc
