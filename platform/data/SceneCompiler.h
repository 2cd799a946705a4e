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
#include "platform/data/JsonReader.h"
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
        Scope(std::string name, std::vector<LoadError>& errors)
            : file(std::move(name)), reader(file, errors) {}
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

        std::string file;
        JsonReader reader;  // its faults go under its name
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
    // What an instance lays over its template: its own values first, then its "overrides" by child path.
    struct InstanceLayers {
        std::unique_ptr<bool[]> used;
        Overrides layers;
        std::vector<std::string> keys;  // the child paths of the overrides, as written
    };
    // One block of values for a component, from some file; its JSON path is made only when needed.
    struct ComponentBlock {
        const JsonValue* value;
        Scope* scope;
        const std::string* list;  // the path of the components array it sits in
        std::size_t index;
    };
    // A component to make and the blocks that fill it, in order.
    struct ComponentSlot {
        const ComponentType* type;
        std::vector<ComponentBlock> blocks;
    };
    using Slots = std::vector<ComponentSlot>;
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

    // After a file is read and resolved: its components' rules when it read clean; whether it did.
    bool finish(std::size_t errorsBefore);
    // The shape every template file has: {"root": ...}, any other key reported; false when there is no root.
    bool templateShape(const JsonValue& doc, const JsonReader& reader);
    int compileObject(const JsonValue& v, std::string& path, Scope& scope, int parent,
                      const Overrides& overrides, std::vector<std::string>& rel, bool top);
    void compileChildren(const JsonValue& children, std::string& path, Scope& scope, int parent,
                         const Overrides& overrides, std::vector<std::string>& rel, bool named);
    std::vector<const Layer*> layersAt(const Overrides& overrides, const std::vector<std::string>& rel);
    void applyLayers(int object, const std::vector<const Layer*>& layers);
    int compileInstance(const JsonValue& v, std::string& path, Scope& scope, int parent,
                        const Overrides& enclosing, std::vector<std::string>& rel, bool top);
    std::shared_ptr<const JsonDocument> instanceTemplate(const JsonValue& t, std::string& path, Scope& scope,
                                                         std::string& file);
    InstanceLayers instanceLayers(const JsonValue& v, std::string& path, Scope& scope);
    int expandTemplate(const JsonDocument& doc, const std::string& file, int parent, const Overrides& layers);
    // The components of an object: its own blocks, then those its enclosing files lay over it.
    void compileComponents(int object, const JsonValue* own, std::string& path, Scope& scope,
                           const std::vector<const Layer*>& layers);
    void gatherOwn(const JsonValue& own, std::string& path, Scope& scope, Slots& slots);
    void gatherOverrides(const std::vector<const Layer*>& layers, std::vector<std::string>& lists,
                         Slots& slots);
    // Checks one component block; null when it names no type we can make.
    const ComponentType* blockType(const ComponentBlock& b);
    std::string& blockPath(const ComponentBlock& b);
    void makeComponent(int object, const ComponentSlot& slot);
    void applyBlock(const ComponentSlot& slot, std::size_t block, Component& c);
    void applyEnabled(const JsonValue& enabled, const ComponentBlock& block, const ComponentType& type,
                      Component& c);
    void noteChecks(int object, const ComponentSlot& slot, const Component& c);
    bool applyProperty(int object, std::string_view key, const JsonValue& v, std::string& path, Scope& scope);
    void applyLayer(SceneBlueprint::Object& o, const JsonValue& v, const std::string& path, Scope& scope);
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

    bool reference(std::string_view ref, HandleBase& slot, const ComponentType* component,
                   bool storeComponent, const std::string& path, std::string& error) override;
    bool asset(std::string_view assetPath, std::string_view kind, std::string& error) override;
    const ComponentType* componentType(std::string_view name) override;

    const Context& context_;
    std::vector<LoadError>& errors_;
    SceneBlueprint* out_ = nullptr;
    Scope* current_ = nullptr;        // the file whose values are being read
    std::vector<std::string> chain_;  // templates being expanded, outermost first
    // Objects within objects, across templates; past kMaxObjectDepth an object is refused, so that a file
    // nesting children or templates without end stops with an error rather than the stack.
    static constexpr int kMaxObjectDepth = 48;
    int objectDepth_ = 0;
    std::map<std::string, std::shared_ptr<const JsonDocument>> templates_;
    std::unordered_map<std::string, bool> assets_;
    std::function<void(float)> progress_;
    std::vector<Checked> checked_;
    std::string blockPath_;  // reused for every component block's path
};

}  // namespace bc
