/*
 * Turns the JSON of a scene or template file into a SceneBlueprint, collecting every fault it
 * meets in one shared error list instead of stopping at the first. Objects are compiled depth
 * first; an instance opens its template in a scope of its own, with the values written at the
 * place of use laid over it as layers. References are only queued while fields are read, and
 * resolved file by file once that file's objects exist. The rules of component types run last, and
 * only if nothing failed before. The output blueprint, template chain, nesting depth and current
 * scope are members shared by these steps.
 */
#include "platform/data/SceneCompiler.h"

#include <algorithm>

#include "platform/data/JsonFile.h"
#include "platform/data/ValueReader.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Transform.h"

namespace bc {

namespace {

// A plain object has no "overrides" key, so writing one there is reported with this text.
const char* const kObjectKeys =
    "expected name, id, tag, layer, active, transform, components, children or template";
const char* const kInstanceKeys =
    "expected name, id, tag, layer, active, transform, components, children or template or overrides";
// An override block may not carry id, children or template: it changes an object that is already
// there, it does not add to the hierarchy.
const char* const kOverrideKeys = "expected name, tag, layer, active, transform or components";

// Empty parts are kept, so the caller can refuse them: "Lid/Handle" gives two names, while "Lid/"
// gives "Lid" and an empty one, and an empty string gives one empty name.
std::vector<std::string> splitPath(std::string_view s) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = s.find('/', start);
        out.emplace_back(
            s.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return out;
}

// One spelling for each file, so that the template chain and the caches can compare plain strings:
// "a/./b/../c.json" becomes "a/c.json". It works on the text alone and does not look at the disk.
std::string normalFile(const std::string& s) {
    return std::filesystem::path(s).lexically_normal().generic_string();
}

// Judged after normalising: "a/../b" is "b" and passes, "a/../../b" is "../b" and does not. The
// empty test has to come first, since an empty path has no first element to look at.
bool insideAssets(const std::filesystem::path& p) {
    return !p.empty() && p.is_relative() && *p.lexically_normal().begin() != "..";
}

// On failure `out` may be half written (a bad third number leaves the first two set), so callers
// must use it only when this returns true.
bool readVec3(const JsonValue& v, glm::vec3& out) {
    if (!v.is_array() || v.size() != 3) return false;
    for (std::size_t i = 0; i < 3; ++i) {
        if (!v[i].is_number()) return false;
        out[static_cast<glm::length_t>(i)] = v[i].number_float();
    }
    return true;
}

}  // namespace

// Success means no error was added since `errorsBefore`; older entries in the list do not count.
// The rules run only on a blueprint without new faults, and they can add errors themselves, hence
// the second comparison.
bool SceneCompiler::finish(std::size_t errorsBefore) {
    if (errors_.size() == errorsBefore) runChecks();
    return errors_.size() == errorsBefore;
}

bool SceneCompiler::compileScene(const JsonValue& doc, const std::string& file, SceneBlueprint& out) {
    out_ = &out;
    Scope scope(file, errors_);
    const JsonReader& r = scope.reader;
    const std::size_t before = errors_.size();
    std::string path;
    if (!r.expect(doc, doc.is_object(), path, "a scene {\"objects\": [...]}")) return false;
    // An unknown key does not end the compile here; the error it adds makes finish() return false
    // after the rest has been read.
    r.onlyKeys(doc, path, {"objects"}, "a scene has \"objects\"");
    const JsonValue* objects = doc.find("objects");
    if (!objects) {
        r.fail(path, "expected \"objects\": an array of objects");
        return false;
    }
    JsonPathStep step(path, "objects");
    if (!r.expect(*objects, objects->is_array(), path, "an array of objects")) return false;
    out.reserve(objects->size());
    std::vector<std::string> rel;
    const Overrides none;
    const float total = static_cast<float>(objects->size());
    // A bad object does not stop the ones after it. Progress counts top-level objects only, so
    // with four of them the first reports 0.25 however many children it has.
    r.each(*objects, path, "an array of objects", [&](const JsonValue& object, std::size_t i) {
        compileObject(object, path, scope, -1, none, rel, true);
        if (progress_) progress_(static_cast<float>(i + 1) / total);
    });
    // Has to wait for the last object, because a reference may name one written further down the
    // file.
    resolve(scope);
    return finish(before);
}

// Checks only that "root" is there; whether it is an object is checked by templateDoc or
// compileObject.
bool SceneCompiler::templateShape(const JsonValue& doc, const JsonReader& reader) {
    std::string path;
    if (!reader.expect(doc, doc.is_object() && doc.contains("root"), path, "a template {\"root\": {...}}"))
        return false;
    reader.onlyKeys(doc, path, {"root"}, "a template has \"root\"");
    return true;
}

bool SceneCompiler::compileTemplate(const JsonValue& doc, const std::string& file, SceneBlueprint& out) {
    out_ = &out;
    Scope scope(file, errors_);
    const std::size_t before = errors_.size();
    if (!templateShape(doc, scope.reader)) return false;
    std::string path = "/root";
    std::vector<std::string> rel;
    // The file itself opens the chain, so a template that contains itself, directly or through
    // others, is caught when it is named again.
    chain_.push_back(normalFile(file));
    compileObject(*doc.find("root"), path, scope, -1, {}, rel, true);
    chain_.pop_back();
    resolve(scope);
    return finish(before);
}

// Returns the new object's index, or -1 when nothing was made. `rel` is the path of names from the
// root of the template being expanded to this object, and `overrides` are matched against it;
// `top` marks an object that a reference in this file may start from.
int SceneCompiler::compileObject(const JsonValue& v, std::string& path, Scope& scope, int parent,
                                 const Overrides& overrides, std::vector<std::string>& rel, bool top) {
    if (!scope.reader.expect(v, v.is_object(), path, "an object")) return -1;
    // The depth is a member, so it runs on through templates as well as children. An instance
    // takes two levels: one for itself and one for its template's root.
    if (objectDepth_ >= kMaxObjectDepth) {
        scope.reader.fail(path, "objects nested deeper than " + std::to_string(kMaxObjectDepth) +
                                    " levels (children within children, templates within templates)");
        return -1;
    }
    // Restores the depth on each way out, including the early return for an instance.
    struct Deeper {
        int& depth;
        explicit Deeper(int& d) : depth(++d) {}
        ~Deeper() { --depth; }
    } deeper(objectDepth_);
    if (v.contains("template")) return compileInstance(v, path, scope, parent, overrides, rel, top);

    auto nameIt = v.find("name");
    // The index exists before any child is compiled, which puts a parent ahead of its children. A
    // name that is not a string falls back here and is reported by applyProperty below.
    const int idx =
        out_->add(parent, nameIt && nameIt->is_string() ? std::string(nameIt->string()) : "GameObject");
    if (top) scope.roots.emplace_back(idx, out_->object(idx).declName);
    // Taken once and kept for both the properties and the components: layersAt marks the blocks as
    // used, so a second call would find none.
    const std::vector<const Layer*> layers = layersAt(overrides, rel);

    // These two are only noted in the loop, wherever they stand in the file: components must wait
    // to be merged with the override blocks, and children are compiled last.
    const JsonValue* components = nullptr;
    const JsonValue* children = nullptr;
    for (const auto& [key, value] : v.members()) {
        JsonPathStep step(path, key);
        if (key == "components")
            components = &value;
        else if (key == "children")
            children = &value;
        else if (key == "id")
            registerId(value, idx, path, scope);
        else if (!applyProperty(idx, key, value, path, scope))
            scope.reader.unknownKey(path, key, kObjectKeys);
    }
    // After the object's own values, so that the layers replace them.
    applyLayers(idx, layers);
    compileComponents(idx, components, path, scope, layers);
    if (children) {
        JsonPathStep step(path, "children");
        // Names are needed only to match overrides, so without any the work of finding them is
        // skipped.
        compileChildren(*children, path, scope, idx, overrides, rel, !overrides.empty());
    }
    return idx;
}

// `named`: each child's name is pushed on `rel` while it compiles, for the overrides to find it by.
void SceneCompiler::compileChildren(const JsonValue& children, std::string& path, Scope& scope, int parent,
                                    const Overrides& overrides, std::vector<std::string>& rel, bool named) {
    // Push and pop stay paired even if the child fails to compile, so its siblings still see the
    // right path.
    scope.reader.each(children, path, "an array of objects", [&](const JsonValue& child) {
        if (named) rel.push_back(declaredName(child));
        compileObject(child, path, scope, parent, overrides, rel, false);
        if (named) rel.pop_back();
    });
}

// The override blocks for the object at `rel`, each taken by the first object it fits.
std::vector<const SceneCompiler::Layer*> SceneCompiler::layersAt(const Overrides& overrides,
                                                                 const std::vector<std::string>& rel) {
    std::vector<const Layer*> layers;
    // The order of `overrides` is kept, innermost file first, which the callers rely on to let the
    // outermost win. The flag is reached through a pointer because copies of an override handed
    // down into nested templates share it: with two children named "Lid", only the first to be
    // compiled gets the block for "Lid".
    for (const Override& o : overrides)
        if (!*o.used && o.at == rel) {
            *o.used = true;
            layers.push_back(&o.layer);
        }
    return layers;
}

// Values laid over by the files that use this one as a template, innermost first.
void SceneCompiler::applyLayers(int object, const std::vector<const Layer*>& layers) {
    // Each layer overwrites what the one before it set, so the outermost file has the last word.
    for (const Layer* l : layers) {
        std::string p = l->path;
        for (const auto& [key, value] : l->block->members()) {
            JsonPathStep step(p, key);
            // Components are merged field by field in compileComponents instead.
            if (key == "components") continue;
            // The block of an instance root is the instance object itself, whose structural keys
            // compileInstance handles. In a real override block the same keys fall through and are
            // reported.
            if (l->instanceRoot &&
                (key == "template" || key == "id" || key == "children" || key == "overrides"))
                continue;
            // Errors go through the layer's own scope, so they name the file the value was written
            // in and not the template it lands on.
            if (!applyProperty(object, key, value, p, *l->scope))
                l->scope->reader.unknownKey(p, key, l->instanceRoot ? kInstanceKeys : kOverrideKeys);
        }
    }
}

// The instance gets no object of its own: it becomes the template's root, made under `parent` with
// the layers applied, and then takes the instance's name, id and extra children.
int SceneCompiler::compileInstance(const JsonValue& v, std::string& path, Scope& scope, int parent,
                                   const Overrides& enclosing, std::vector<std::string>& rel, bool top) {
    std::string file;
    const auto doc = instanceTemplate(*v.find("template"), path, scope, file);
    if (!doc) return -1;
    // This instance's own values, then what enclosing files say about objects inside it (they win).
    InstanceLayers own = instanceLayers(v, path, scope);
    Overrides& layers = own.layers;
    // Remembered before enclosing layers are added, because only this instance's own overrides are
    // checked for use at the end.
    const std::size_t ownCount = layers.size();
    // Keeps the overrides at or below this instance and cuts its own path off the front. With
    // `rel` {"Box"}, one at {"Box", "Lid"} becomes {"Lid"}, and one at {"Box"} becomes the empty
    // path, which fits the template's root.
    for (const Override& o : enclosing)
        if (o.at.size() >= rel.size() && std::equal(rel.begin(), rel.end(), o.at.begin()))
            layers.push_back(
                {std::vector<std::string>(o.at.begin() + static_cast<std::ptrdiff_t>(rel.size()), o.at.end()),
                 o.layer, o.used});
    const int idx = expandTemplate(*doc, file, parent, layers);
    if (idx < 0) return -1;

    // Files address an instance by the name they give it, else by its template's.
    const std::string decl = declaredName(v);
    // Set after the template's own references were resolved, so inside its file the root keeps the
    // template's name, and the enclosing file finds it by this one.
    out_->object(idx).declName = decl;
    if (top) scope.roots.emplace_back(idx, decl);
    if (const JsonValue* id = v.find("id")) {
        JsonPathStep step(path, "id");
        registerId(*id, idx, path, scope);
    }
    // Extra children are written in this file, so they get the enclosing overrides and not this
    // instance's own. They come after the template's objects, so where a template child has the
    // same name, that child has already taken the override.
    if (const JsonValue* children = v.find("children")) {
        JsonPathStep step(path, "children");
        compileChildren(*children, path, scope, idx, enclosing, rel, true);
    }
    // Starts at 1 because layer 0 is the instance itself; `keys` has no entry for it, so layer 2
    // goes with keys[1]. An override that no object took is an error, which catches a misspelt or
    // outdated path.
    for (std::size_t k = 1; k < ownCount; ++k)
        if (!own.used[k])
            scope.reader.fail(layers[k].layer.path, "no object \"" + own.keys[k - 1] + "\" inside " + file);
    return idx;
}

// The template an instance names, checked: a path inside the assets folder, no loop, a file without faults.
std::shared_ptr<const JsonDocument> SceneCompiler::instanceTemplate(const JsonValue& t, std::string& path,
                                                                    Scope& scope, std::string& file) {
    const JsonReader& r = scope.reader;
    JsonPathStep step(path, "template");
    if (!r.expect(t, t.is_string() && !t.string().empty(), path, "a template path")) return nullptr;
    file = normalFile(std::string(t.string()));
    // Compared before the file is opened. With the chain a, b, c, where c names b, the message
    // shows only the loop: "b -> c -> b".
    if (auto at = std::find(chain_.begin(), chain_.end(), file); at != chain_.end()) {
        std::string loop;
        for (; at != chain_.end(); ++at)
            loop += *at + " -> ";
        r.fail(path, "broken template chain: " + loop + file + " (a template cannot contain itself)");
        return nullptr;
    }
    std::error_code ec;
    // The path is tested before the disk is touched. The error code form makes a failed lookup
    // count as not found instead of throwing.
    if (!insideAssets(file) || !std::filesystem::is_regular_file(context_.assetsRoot / file, ec)) {
        r.fail(path, "broken template chain: template \"" + file + "\" not found in the assets folder");
        return nullptr;
    }
    // The faults inside the template are reported when it is first loaded; this adds the place
    // that uses it, for each use.
    auto doc = templateDoc(file);
    if (!doc) r.fail(path, "broken template chain: template \"" + file + "\" has errors");
    return doc;
}

// Layer 0 is the instance object itself, with an empty path that fits the template's root; the
// entries of "overrides" follow in file order.
SceneCompiler::InstanceLayers SceneCompiler::instanceLayers(const JsonValue& v, std::string& path,
                                                            Scope& scope) {
    InstanceLayers out;
    // One flag for the instance and one for each override, so three overrides need four.
    std::size_t count = 1;
    const JsonValue* ov = v.find("overrides");
    if (ov && ov->is_object()) count += ov->size();
    // Sized once and never grown, since the layers and their copies in nested templates point into
    // it. All flags start as false.
    out.used = std::make_unique<bool[]>(count);
    out.layers.reserve(count);
    out.layers.push_back({{}, Layer{&v, &scope, path, true}, &out.used[0]});
    if (!ov) return out;
    const JsonReader& r = scope.reader;
    JsonPathStep step(path, "overrides");
    r.eachMember(*ov, path, "an object of child paths", [&](std::string_view key, const JsonValue& block) {
        std::vector<std::string> at = splitPath(key);
        if (std::any_of(at.begin(), at.end(), [](const std::string& s) { return s.empty(); })) {
            r.fail(path, "expected a child path such as \"Lid/Handle\" as the key, got \"" +
                             std::string(key) + "\"");
            return;
        }
        if (!r.expect(block, block.is_object(), path, "an object of values")) return;
        out.keys.emplace_back(key);
        // The size before the push is the index of the new layer, so flag k belongs to layer k
        // even when a bad entry before it was skipped.
        out.layers.push_back(
            {std::move(at), Layer{&block, &scope, path, false}, &out.used[out.layers.size()]});
    });
    return out;
}

// The template's objects, made under `parent` with `layers` laid over them; the root's index, or -1.
int SceneCompiler::expandTemplate(const JsonDocument& doc, const std::string& file, int parent,
                                  const Overrides& layers) {
    // A fresh scope for each expansion, so two instances of one template can both hold the same
    // ids, and a reference inside finds the objects of its own copy.
    Scope inner(file, errors_);
    std::string innerPath = "/root";
    std::vector<std::string> innerRel;
    chain_.push_back(file);
    const int idx = compileObject(*doc.root().find("root"), innerPath, inner, parent, layers, innerRel, true);
    chain_.pop_back();
    // The queued references live in `inner`, so they must be settled before it goes. References
    // written in override blocks are not among them: they are queued in the scope of the file that
    // wrote them.
    resolve(inner);
    return idx;
}

void SceneCompiler::compileComponents(int object, const JsonValue* own, std::string& path, Scope& scope,
                                      const std::vector<const Layer*>& layers) {
    // Must last until the final component is made, because the object's own blocks hold a pointer
    // to this string.
    JsonPathStep step(path, "components");
    Slots slots;
    if (own) gatherOwn(*own, path, scope, slots);
    std::vector<std::string> lists;  // the override blocks' arrays: the blocks point at their paths
    gatherOverrides(layers, lists, slots);
    // Only once all blocks are gathered, so that each component knows which block is the last to
    // set a field.
    for (const ComponentSlot& slot : slots)
        makeComponent(object, slot);
}

// `path` is at the components array; the blocks point at it.
void SceneCompiler::gatherOwn(const JsonValue& own, std::string& path, Scope& scope, Slots& slots) {
    // Each entry gets a slot of its own here, so an object can have several components of one
    // type. Entries with an unusable type are reported and dropped.
    if (!scope.reader.expect(own, own.is_array(), path, "an array of components")) return;
    slots.reserve(own.size());
    for (std::size_t i = 0; i < own.size(); ++i) {
        const ComponentBlock b{&own[i], &scope, &path, i};
        if (const ComponentType* type = blockType(b)) slots.push_back({type, {b}});
    }
}

// Override blocks go to the first component of their type, or add one.
void SceneCompiler::gatherOverrides(const std::vector<const Layer*>& layers, std::vector<std::string>& lists,
                                    Slots& slots) {
    lists.reserve(layers.size());  // never moves: the blocks point into it
    for (const Layer* l : layers) {
        const JsonValue* list = l->block->find("components");
        if (!list) continue;
        const std::string& lp = lists.emplace_back(l->path + "/components");
        if (!l->scope->reader.expect(*list, list->is_array(), lp, "an array of components")) continue;
        for (std::size_t i = 0; i < list->size(); ++i) {
            const ComponentBlock b{&(*list)[i], l->scope, &lp, i};
            const ComponentType* type = blockType(b);
            if (!type) continue;
            // The match is on the exact type, not on a base. If the object has two components of
            // the type, the second cannot be reached from an override. A slot added here also
            // takes later blocks of that type.
            auto slot = std::find_if(slots.begin(), slots.end(),
                                     [&](const ComponentSlot& s) { return s.type == type; });
            if (slot == slots.end()) slot = slots.insert(slots.end(), ComponentSlot{type, {}});
            slot->blocks.push_back(b);
        }
    }
}

// Rebuilds the path in one shared buffer. The reference holds good until the next call, and text a
// caller appends to it is gone then too.
std::string& SceneCompiler::blockPath(const ComponentBlock& b) {
    blockPath_.assign(*b.list);
    JsonFile::appendIndex(blockPath_, b.index);
    return blockPath_;
}

// Finds the component type of a block, or reports why not and returns null. "enabled" and "fields"
// are left for applyBlock to check, once it is known which blocks form the component.
const ComponentType* SceneCompiler::blockType(const ComponentBlock& b) {
    const JsonValue& c = *b.value;
    const JsonReader& r = b.scope->reader;
    std::string& path = blockPath(b);
    if (!r.expect(c, c.is_object(), path, "a component {\"type\": .., \"fields\": {..}}")) return nullptr;
    r.onlyKeys(c, path, {"type", "enabled", "fields"}, "expected type, enabled or fields");
    const JsonValue* t = c.find("type");
    if (!t) {
        r.fail(path, "expected \"type\": a component type name");
        return nullptr;
    }
    JsonPathStep step(path, "type");
    if (!t->is_string()) {
        r.expected(*t, path, "a component type name");
        return nullptr;
    }
    const ComponentType* type = context_.registry->find(t->string());
    if (!type) r.fail(path, "unknown component type \"" + std::string(t->string()) + "\"");
    return type;
}

void SceneCompiler::makeComponent(int object, const ComponentSlot& slot) {
    const ComponentType& type = *slot.type;
    // A type without a create function can be a base but not a component; the fault is put on the
    // block that first asked for it.
    if (!type.create) {
        const ComponentBlock& first = slot.blocks.front();
        first.scope->reader.fail(blockPath(first) + "/type",
                                 "component type \"" + type.name + "\" cannot be created (it is abstract)");
        return;
    }
    std::unique_ptr<Component> c = type.create();
    // The object's own block comes first, then the override blocks from the innermost file
    // outwards.
    for (std::size_t b = 0; b < slot.blocks.size(); ++b)
        applyBlock(slot, b, *c);
    // From here on reference() refuses, because there is no block whose file a reference could
    // belong to.
    current_ = nullptr;
    // Keeps a plain pointer to the component. Moving the unique_ptr below does not move the
    // component itself, so that pointer and the queued reference slots inside it stay valid.
    noteChecks(object, slot, *c);
    out_->object(object).components.push_back(std::move(c));
}

void SceneCompiler::applyBlock(const ComponentSlot& slot, std::size_t b, Component& c) {
    const ComponentBlock& block = slot.blocks[b];
    Scope& s = *block.scope;
    // References read from this block are queued in the scope of the file that wrote it, so an
    // override's "#id" is looked up there and not in the template.
    current_ = &s;
    if (const JsonValue* enabled = block.value->find("enabled")) applyEnabled(*enabled, block, *slot.type, c);
    const JsonValue* fields = block.value->find("fields");
    if (!fields) return;
    // Asked for again here, since applyEnabled uses the same buffer for its own path.
    std::string& path = blockPath(block);
    path += "/fields";
    ValueReader reader(s.reader, *this);
    if (slot.blocks.size() == 1) {
        reader.readFields(*fields, c, path);
        return;
    }
    // A field set by a later block is that block's to read.
    const auto setLater = [&](std::string_view name) {
        // With three blocks where the first and the last set the same field, the first skips it
        // and only the last is read. A reference that is replaced thus never enters the queue,
        // where it would be resolved against the same slot or reported as broken.
        for (std::size_t k = b + 1; k < slot.blocks.size(); ++k) {
            const JsonValue* f = slot.blocks[k].value->find("fields");
            if (f && f->is_object() && f->contains(name)) return true;
        }
        return false;
    };
    s.reader.eachMember(*fields, path, "an object of field values",
                        [&](std::string_view name, const JsonValue& value) {
                            if (!setLater(name)) reader.readField(*slot.type, name, value, c, path);
                        });
}

// Blocks are applied in order, so the last one to give "enabled" decides. The test for a behaviour
// must come before the cast, which is not checked at run time.
void SceneCompiler::applyEnabled(const JsonValue& enabled, const ComponentBlock& block,
                                 const ComponentType& type, Component& c) {
    const JsonReader& r = block.scope->reader;
    std::string& path = blockPath(block);
    path += "/enabled";
    if (!type.isBehaviour)
        r.fail(path, "\"enabled\" is for behaviours; " + type.name + " is not one");
    else if (r.expect(enabled, enabled.is_boolean(), path, "true or false"))
        static_cast<Behaviour&>(c).setEnabled(enabled.boolean());
}

// A component whose type has rules is checked once the whole file is read (runChecks).
void SceneCompiler::noteChecks(int object, const ComponentSlot& slot, const Component& c) {
    bool ruled = false;
    // One rule anywhere on the chain of base types is enough, since runChecks walks the same
    // chain.
    for (const ComponentType* t = slot.type; t && !ruled; t = t->base)
        ruled = !t->checks.empty();
    if (!ruled) return;
    Checked& k = checked_.emplace_back(Checked{&c, object, {}});
    // Kept in the order the blocks were applied; runChecks goes through them backwards to find the
    // last one that set a field.
    for (const ComponentBlock& block : slot.blocks)
        k.sources.push_back({block.scope->file, blockPath(block), block.value->find("fields")});
}

// Returns false only for a key it does not know. A known key with a bad value is reported here and
// still returns true, or the caller would report it a second time as unknown.
bool SceneCompiler::applyProperty(int object, std::string_view key, const JsonValue& v, std::string& path,
                                  Scope& scope) {
    const JsonReader& r = scope.reader;
    SceneBlueprint::Object& o = out_->object(object);
    if (key == "name") {
        // Changes the name the object will bear, not its declName, so an override that renames an
        // object does not break the references and overrides that find it by its written name.
        if (r.expect(v, v.is_string(), path, "a string")) o.name = std::string(v.string());
    } else if (key == "tag") {
        if (!r.expect(v, v.is_string(), path, "a tag name")) return true;
        const std::string tag(v.string());
        // The context's list is the only source of valid tags. "Untagged" is stored as an empty
        // string, the blueprint's form for no tag.
        if (std::find(context_.tags.begin(), context_.tags.end(), tag) == context_.tags.end())
            r.fail(path, "unknown tag \"" + tag + "\" (tags are declared in project.json)");
        else
            o.tag = tag == "Untagged" ? std::string() : tag;
    } else if (key == "layer") {
        applyLayer(o, v, path, scope);
    } else if (key == "active") {
        if (r.expect(v, v.is_boolean(), path, "true or false")) o.active = v.boolean();
    } else if (key == "transform") {
        applyTransform(object, v, path, scope);
    } else {
        return false;
    }
    return true;
}

void SceneCompiler::applyLayer(SceneBlueprint::Object& o, const JsonValue& v, const std::string& path,
                               Scope& scope) {
    const JsonReader& r = scope.reader;
    if (v.is_number_integer()) {
        const auto n = v.integer();
        // The range is tested on the wide integer before the cast, so a huge number cannot wrap
        // into 0-31.
        if (n >= 0 && n < 32)
            o.layer = static_cast<int>(n);
        else
            r.fail(path, "expected a layer number 0-31, got " + JsonFile::quote(v));
    } else if (v.is_string()) {
        const std::string name(v.string());
        // Unused layers have empty names, so an empty name has to be refused first or it would
        // match the first of them. The position in the list is the layer number.
        auto it = name.empty() ? context_.layers.end()
                               : std::find(context_.layers.begin(), context_.layers.end(), name);
        if (it == context_.layers.end())
            r.fail(path, "unknown layer \"" + name + "\" (layers are declared in project.json)");
        else
            o.layer = static_cast<int>(it - context_.layers.begin());
    } else {
        r.expected(v, path, "a layer name or number");
    }
}

void SceneCompiler::applyTransform(int object, const JsonValue& v, std::string& path, Scope& scope) {
    const JsonReader& r = scope.reader;
    SceneBlueprint::Object& o = out_->object(object);
    // Only the parts that are given change: an override with just "position" keeps the rotation
    // and scale set before it.
    r.eachMember(
        v, path, "an object {\"position\", \"rotation\", \"scale\"}",
        [&](std::string_view key, const JsonValue& value) {
            glm::vec3 x;
            if (key != "position" && key != "rotation" && key != "scale")
                r.unknownKey(path, key, "expected position, rotation or scale");
            else if (!readVec3(value, x))
                r.expected(value, path,
                           key == "rotation" ? "Euler degrees [x, y, z]" : "an array of 3 numbers [x, y, z]");
            else if (key == "position")
                o.position = x;
            else if (key == "rotation")
                o.rotation = Transform::fromEuler(x);
            else
                o.scale = x;
        });
}

void SceneCompiler::registerId(const JsonValue& v, int object, std::string& path, Scope& scope) {
    if (!scope.reader.expect(v, v.is_string() && !v.string().empty(), path, "an id string")) return;
    const std::string id(v.string());
    // The first object keeps a repeated id, and the error tells where that one stands. Ids belong
    // to one file's scope, so an instance's id does not clash with ids inside its template.
    auto [it, fresh] = scope.ids.emplace(id, object);
    if (!fresh) {
        scope.reader.fail(path, "duplicate id \"" + id + "\" (first at " + scope.idPaths[id] + ")");
        return;
    }
    scope.idPaths.emplace(id, path);
}

// Returns the object index for "#id" or a path of names that starts at one of the file's top
// objects, or -1. Names are compared with declName, so renaming through overrides has no effect
// here.
int SceneCompiler::lookup(const Scope& scope, const RootIndex& roots, std::string_view ref) const {
    if (ref.front() == '#') {
        auto it = scope.ids.find(std::string(ref.substr(1)));
        return it == scope.ids.end() ? -1 : it->second;
    }
    const std::size_t slash = ref.find('/');
    auto [first, last] = roots.equal_range(ref.substr(0, slash));
    // Several top objects may share a name: the first whose descendants match wins, in file order.
    std::vector<int> candidates;
    for (auto it = first; it != last; ++it)
        candidates.push_back(it->second);
    // Equal names come out of the index in no fixed order; object numbers grow in file order, so
    // sorting restores it.
    std::sort(candidates.begin(), candidates.end());
    for (int at : candidates) {
        // `start` is at the slash before the next name. In "Box/Lid/Handle" it goes from 3, which
        // gives "Lid", to 7, which gives "Handle", and then to npos, which ends the walk. A plain
        // "Box" skips the loop and takes the first candidate.
        std::size_t start = slash;
        while (at >= 0 && start != std::string_view::npos) {
            const std::size_t end = ref.find('/', start + 1);
            const std::string_view name = ref.substr(
                start + 1, end == std::string_view::npos ? std::string_view::npos : end - start - 1);
            int next = -1;
            // Only the first child of that name is followed. If the rest of the path is not below
            // it, the search goes on with the next top object, not with a sibling of the same
            // name.
            for (int c : out_->object(at).children)
                if (out_->object(c).declName == name) {
                    next = c;
                    break;
                }
            at = next;
            start = end;
        }
        if (at >= 0) return at;
    }
    return -1;
}

// Turns the queued references of one file into blueprint links. It needs all of the file's objects
// and their components, so it runs after the file is compiled and before the rules.
void SceneCompiler::resolve(Scope& scope) {
    if (scope.pending.empty()) return;
    RootIndex roots;
    roots.reserve(scope.roots.size());
    for (const auto& [index, name] : scope.roots)
        roots.emplace(name, index);
    for (Pending& p : scope.pending) {
        const int target = lookup(scope, roots, p.ref);
        if (target < 0) {
            if (p.ref.front() == '#')
                scope.reader.fail(p.path, "reference \"" + p.ref +
                                              "\" resolves to nothing: no object has id \"" +
                                              p.ref.substr(1) + "\" in this file");
            else
                scope.reader.fail(p.path, "reference \"" + p.ref +
                                              "\" resolves to nothing: no object at that path in this file");
            continue;
        }
        // The component is required even when the handle is to hold only the object.
        if (p.component && !out_->carries(target, *p.component)) {
            scope.reader.fail(p.path,
                              "reference \"" + p.ref + "\" has no " + p.component->name + " component");
            continue;
        }
        // Null makes the link point at the object itself rather than at a component.
        out_->link(*p.slot, target, p.storeComponent ? p.component : nullptr);
    }
    scope.pending.clear();
}

namespace {

// Lets a rule follow a reference before any world exists: the handles point at nothing yet, so the
// answer comes from the blueprint's links.
class BlueprintReferences final : public CheckedReferences {
  public:
    explicit BlueprintReferences(const SceneBlueprint& b) : blueprint_(b) {}
    const Component* target(const HandleBase& reference) const override {
        return blueprint_.linkedComponent(reference);
    }

  private:
    const SceneBlueprint& blueprint_;
};

}  // namespace

// Built from the final names, from the top down, for messages: a "Lid" under "Box" gives
// "Box/Lid".
std::string SceneCompiler::objectPath(int object) const {
    std::string path = out_->object(object).name;
    for (int p = out_->object(object).parent; p >= 0; p = out_->object(p).parent)
        path = out_->object(p).name + "/" + path;
    return path;
}

// Has to follow resolve(), because rules may look through references. Each component is checked
// against its own type's rules and those of its bases, and each broken rule adds an error of its
// own.
void SceneCompiler::runChecks() {
    const BlueprintReferences refs(*out_);
    for (const Checked& k : checked_) {
        for (const ComponentType* t = &k.component->type(); t; t = t->base) {
            for (ComponentCheck rule : t->checks) {
                std::optional<CheckFault> fault = rule(*k.component, refs);
                if (!fault) continue;
                // The value at fault is the one the last block that set the field wrote; a field left at
                // its default is the component's own fault.
                const Checked::Source* at = &k.sources.front();
                std::string path = at->path;
                // From the outermost block inwards, so the first hit is the block whose value the
                // component really has, and the error names that block's file.
                for (auto it = k.sources.rbegin(); it != k.sources.rend(); ++it) {
                    if (!it->fields || !it->fields->is_object() || !it->fields->contains(fault->field))
                        continue;
                    at = &*it;
                    path = it->path + "/fields";
                    JsonFile::appendKey(path, fault->field);
                    break;
                }
                errors_.push_back(
                    {at->file, path,
                     k.component->type().name + " on \"" + objectPath(k.object) + "\": " + fault->message});
            }
        }
    }
    // The entries point into this blueprint's components and must not be looked at during another
    // compile.
    checked_.clear();
}

// Tells, before an object is compiled, the name overrides and references will know it by: its own,
// else that of its template's root. An empty result means no name could be found; the faults
// behind it are reported when the object itself is compiled.
std::string SceneCompiler::declaredName(const JsonValue& v) {
    if (!v.is_object()) return {};
    if (auto it = v.find("name"); it && it->is_string()) return std::string(it->string());
    if (auto it = v.find("template"); it && it->is_string()) {
        const std::string file = normalFile(std::string(it->string()));
        std::error_code ec;
        if (!insideAssets(file) || !std::filesystem::is_regular_file(context_.assetsRoot / file, ec))
            return {};
        if (std::find(chain_.begin(), chain_.end(), file) != chain_.end()) return {};
        if (const auto doc = templateDoc(file)) {
            const JsonValue& root = *doc->root().find("root");
            if (auto n = root.find("name"); n && n->is_string()) return std::string(n->string());
            if (root.contains("template")) return declaredName(root);
        }
        return {};
    }
    // The same fallback compileObject uses, so an override can address a plain object without a
    // name as "GameObject".
    return "GameObject";
}

// Loads and checks a template once. A document returned from here has a "root" that is an object,
// which callers rely on when they use it without a test.
std::shared_ptr<const JsonDocument> SceneCompiler::templateDoc(const std::string& file) {
    if (auto it = templates_.find(file); it != templates_.end()) return it->second;
    auto doc = JsonFile::load(context_.assetsRoot / file, file, errors_);
    const JsonReader r(file, errors_);
    if (doc && !templateShape(doc->root(), r)) doc.reset();
    if (doc) {
        const JsonValue& root = *doc->root().find("root");
        if (!r.expect(root, root.is_object(), "/root", "an object")) doc.reset();
    }
    // A failed load is stored as null too, so its faults are listed once and not for each
    // instance. The cache also keeps the documents alive while layers and checks point into their
    // values.
    templates_.emplace(file, doc);
    return doc;
}

bool SceneCompiler::reference(std::string_view ref, HandleBase& slot, const ComponentType* component,
                              bool storeComponent, const std::string& path, std::string& error) {
    if (!current_) {
        error = "references are not allowed here";
        return false;
    }
    // True here means only that the reference was queued; a missing target is reported later by
    // resolve(). Without a component type there is no component to store, so the handle takes the
    // object.
    current_->pending.push_back({std::string(ref), &slot, component, storeComponent && component, path});
    return true;
}

bool SceneCompiler::asset(std::string_view assetPath, std::string_view kind, std::string& error) {
    const std::filesystem::path p(assetPath);
    if (!insideAssets(p)) {
        error = "asset path \"" + std::string(assetPath) + "\" must be relative to the assets folder";
        return false;
    }
    const std::string key = p.lexically_normal().generic_string();
    // Found or not, the answer is kept by normal path, so a file used by many components is looked
    // up on disk once.
    auto it = assets_.find(key);
    if (it == assets_.end()) {
        std::error_code ec;
        it = assets_.emplace(key, std::filesystem::is_regular_file(context_.assetsRoot / p, ec)).first;
    }
    if (!it->second) {
        error = (kind.empty() ? std::string("asset") : std::string(kind)) + " \"" + std::string(key) +
                "\" not found in the assets folder";
        return false;
    }
    return true;
}

const ComponentType* SceneCompiler::componentType(std::string_view name) {
    return context_.registry->find(name);
}

}  // namespace bc
