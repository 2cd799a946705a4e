#pragma once
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/data/JsonDocument.h"
#include "platform/data/JsonValue.h"

#include "platform/data/LoadError.h"
#include "platform/data/ReferenceSink.h"
#include "platform/data/SceneBlueprint.h"

namespace bc {

class TypeRegistry;

// Turns a scene or template file into a blueprint: checks every value, expands template instances with
// their overrides, resolves references within each file. Touches no world, so it runs on a loading
// thread. One compiler per file read. Internal to the data layer.
class SceneCompiler final : private ReferenceSink {
  public:
    // What a compiler needs that stays the same for every file of a world.
    struct Context {
        const TypeRegistry* registry = nullptr;
        std::vector<std::string> tags;  // "Untagged" included
        std::array<std::string, 32> layers{};
        std::filesystem::path assetsRoot;
    };

    SceneCompiler(const Context& context, std::vector<LoadError>& errors)
        : context_(context), errors_(errors) {}

    // {"objects": [...]}
    bool compileScene(const JsonValue& doc, const std::string& file, SceneBlueprint& out);
    // {"root": {...}}
    bool compileTemplate(const JsonValue& doc, const std::string& file, SceneBlueprint& out);
    // Told after each top-level object of a scene: done / total.
    void onProgress(std::function<void(float)> f) { progress_ = std::move(f); }

  private:
    struct Pending {
        std::string ref;
        HandleBase* slot;
        const ComponentType* component;
        bool storeComponent;
        std::string path;
    };
    // One file's view: its top objects under the names it gives them, its ids, its open references.
    struct Scope {
        std::string file;
        std::vector<std::pair<int, std::string>> roots;
        std::unordered_map<std::string, int> ids;
        std::unordered_map<std::string, std::string> idPaths;
        std::vector<Pending> pending;
    };
    // One block of values laid over an object of a template instance, from the file that wrote it.
    struct Layer {
        const JsonValue* block;
        Scope* scope;
        std::string path;
        bool instanceRoot;  // the instance itself: may also say template, id, children, overrides
    };
    struct Override {
        std::vector<std::string> at;  // child names below the instance root
        Layer layer;
        bool* used;
    };
    using Overrides = std::vector<Override>;
    // A component whose type has rules (ComponentCheck), with the blocks that filled it, in order.
    struct Checked {
        struct Source {
            std::string file;
            std::string path;         // of the component block
            const JsonValue* fields;  // its "fields", or null
        };
        const Component* component;
        int object;
        std::vector<Source> sources;
    };

    int compileObject(const JsonValue& v, std::string& path, Scope& scope, int parent,
                      const Overrides& overrides, std::vector<std::string>& rel, bool top);
    int compileInstance(const JsonValue& v, std::string& path, Scope& scope, int parent,
                        const Overrides& enclosing, std::vector<std::string>& rel, bool top);
    void compileComponents(int object, const JsonValue* own, std::string& path, Scope& scope,
                           const std::vector<const Layer*>& layers);
    bool applyProperty(int object, std::string_view key, const JsonValue& v, std::string& path, Scope& scope);
    void applyTransform(int object, const JsonValue& v, std::string& path, Scope& scope);
    void registerId(const JsonValue& v, int object, std::string& path, Scope& scope);
    void resolve(Scope& scope);
    // The rules of the components read, once the whole file is read and resolved without a fault.
    void runChecks();
    std::string objectPath(int object) const;
    using RootIndex = std::unordered_multimap<std::string_view, int>;
    int lookup(const Scope& scope, const RootIndex& roots, std::string_view ref) const;
    std::string declaredName(const JsonValue& v);
    std::shared_ptr<const JsonDocument> templateDoc(const std::string& file);
    void fail(const Scope& scope, const std::string& path, std::string message);
    bool expect(const Scope& scope, const JsonValue& v, bool ok, const std::string& path, const char* what);

    bool reference(std::string_view ref, HandleBase& slot, const ComponentType* component,
                   bool storeComponent, const std::string& path, std::string& error) override;
    bool asset(std::string_view assetPath, std::string_view kind, std::string& error) override;
    const ComponentType* componentType(std::string_view name) override;

    const Context& context_;
    std::vector<LoadError>& errors_;
    SceneBlueprint* out_ = nullptr;
    Scope* current_ = nullptr;        // the file whose values are being read
    std::vector<std::string> chain_;  // templates being expanded, outermost first
    std::map<std::string, std::shared_ptr<const JsonDocument>> templates_;
    std::unordered_map<std::string, bool> assets_;
    std::function<void(float)> progress_;
    std::vector<Checked> checked_;
};

}  // namespace bc
