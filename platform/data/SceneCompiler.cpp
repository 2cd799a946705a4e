/*
 * Compiles scene and template JSON into a SceneBlueprint, expanding templates as it goes.
 * compileObject() and compileInstance() call each other down the tree and carry overrides from the
 * outer files inward. Each file in use has its own Scope for ids, top objects and waiting
 * references, which resolve() turns into blueprint links once that file's objects exist. Component
 * rules run last, and only when the compile added no error. A fault is recorded with its file and
 * JSON path and the work goes on where it can, so one run reports many.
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

const char* const kObjectKeys = "name, id, tag, layer, active, transform, components, children or template";
const char* const kOverrideKeys = "name, tag, layer, active, transform or components";

// Splits at each slash and keeps empty steps: "Lid/Handle" gives two, "Lid//Handle" three with an
// empty middle, and "" a single empty one. compileInstance() relies on this to reject malformed
// override keys.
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

// Gives one spelling per path, so "a/./b.json" and "a/b.json" count as the same template in the
// chain and in the cache.
std::string normalFile(const std::string& s) {
    return std::filesystem::path(s).lexically_normal().generic_string();
}

// Works on the text of the path after normalising: "a/../b" passes, "a/../../b" becomes "../b" and
// fails. The empty test must come first, because an empty path has no first part to look at.
bool insideAssets(const std::filesystem::path& p) {
    return !p.empty() && p.is_relative() && *p.lexically_normal().begin() != "..";
}

// On failure `out` may be partly written, so a caller may use it only after true.
bool readVec3(const JsonValue& v, glm::vec3& out) {
    if (!v.is_array() || v.size() != 3) return false;
    for (std::size_t i = 0; i < 3; ++i) {
        if (!v[i].is_number()) return false;
        out[static_cast<glm::length_t>(i)] = v[i].number_float();
    }
    return true;
}

}  // namespace

// The scope decides which file the error names. Pass the scope of the file that wrote the value,
// which for an override is not the template's.
void SceneCompiler::fail(const Scope& scope, const std::string& path, std::string message) {
    errors_.push_back({scope.file, path, std::move(message)});
}

bool SceneCompiler::expect(const Scope& scope, const JsonValue& v, bool ok, const std::string& path,
                           const char* what) {
    if (!ok) fail(scope, path, std::string("expected ") + what + ", got " + JsonFile::quote(v));
    return ok;
}

bool SceneCompiler::compileScene(const JsonValue& doc, const std::string& file, SceneBlueprint& out) {
    out_ = &out;
    Scope scope{file, {}, {}, {}, {}};
    // errors_ may already hold faults from before this call, so success means that the count has
    // not grown.
    const std::size_t before = errors_.size();
    if (!expect(scope, doc, doc.is_object(), "", "a scene {\"objects\": [...]}")) return false;
    for (const auto& m : doc.members())
        if (m.key != "objects") {
            const std::string key(m.key);
            fail(scope, "/" + key, "unknown key \"" + key + "\" (a scene has \"objects\")");
        }
    auto it = doc.find("objects");
    if (!it) {
        fail(scope, "", "expected \"objects\": an array of objects");
        return false;
    }
    if (!expect(scope, *it, it->is_array(), "/objects", "an array of objects")) return false;
    out.reserve(it->size());
    std::string path = "/objects";
    const std::size_t base = path.size();
    std::vector<std::string> rel;
    const Overrides none;
    const std::size_t total = it->size();
    for (std::size_t i = 0; i < total; ++i) {
        JsonFile::appendIndex(path, i);
        // The returned number is not needed: a faulty object has already reported itself, and the
        // ones after it are still checked.
        compileObject((*it)[i], path, scope, -1, none, rel, true);
        path.resize(base);
        if (progress_) progress_(static_cast<float>(i + 1) / static_cast<float>(total));
    }
    // Must wait for the whole array, as an object may refer to one further down. The rules come
    // after it because they follow references through the links it makes.
    resolve(scope);
    if (errors_.size() == before) runChecks();
    return errors_.size() == before;
}

bool SceneCompiler::compileTemplate(const JsonValue& doc, const std::string& file, SceneBlueprint& out) {
    out_ = &out;
    Scope scope{file, {}, {}, {}, {}};
    const std::size_t before = errors_.size();
    if (!expect(scope, doc, doc.is_object() && doc.contains("root"), "", "a template {\"root\": {...}}"))
        return false;
    for (const auto& m : doc.members())
        if (m.key != "root") {
            const std::string key(m.key);
            fail(scope, "/" + key, "unknown key \"" + key + "\" (a template has \"root\")");
        }
    std::string path = "/root";
    std::vector<std::string> rel;
    // The template's own file opens the chain, so a template that uses itself is caught at the
    // first nested instance.
    chain_.push_back(normalFile(file));
    compileObject(*doc.find("root"), path, scope, -1, {}, rel, true);
    chain_.pop_back();
    resolve(scope);
    if (errors_.size() == before) runChecks();
    return errors_.size() == before;
}

// Adds one object and its subtree and returns its number, or -1 when it could not be made. Its own
// values go in first, then the override layers, then the components and last the children. `path`
// and `rel` are shared buffers: each call appends to them and puts them back before returning.
// `rel` holds the declared names from the current template's root down to this object and is what
// override paths are compared with.
int SceneCompiler::compileObject(const JsonValue& v, std::string& path, Scope& scope, int parent,
                                 const Overrides& overrides, std::vector<std::string>& rel, bool top) {
    if (!expect(scope, v, v.is_object(), path, "an object")) return -1;
    if (v.contains("template")) return compileInstance(v, path, scope, parent, overrides, rel, top);

    auto nameIt = v.find("name");
    // A name that is not a string falls back to "GameObject" here and is reported when
    // applyProperty() meets it below.
    const int idx =
        out_->add(parent, nameIt && nameIt->is_string() ? std::string(nameIt->string()) : "GameObject");
    if (top) scope.roots.emplace_back(idx, out_->object(idx).declName);

    std::vector<const Layer*> layers;
    // An override is claimed by the first object at its path, so of two siblings named "Lid" only
    // the earlier is changed. At a template's root `rel` is empty and matches the entry with an
    // empty path, the instance's own block. The flag is reached through a pointer, so the instance
    // that wrote the override sees the claim however deep it happens.
    for (const Override& o : overrides)
        if (!*o.used && o.at == rel) {
            *o.used = true;
            layers.push_back(&o.layer);
        }

    const JsonValue* components = nullptr;
    const JsonValue* children = nullptr;
    const std::size_t base = path.size();
    for (const auto& [key, value] : v.members()) {
        path.resize(base);
        JsonFile::appendKey(path, key);
        if (key == "components")
            components = &value;
        else if (key == "children")
            children = &value;
        else if (key == "id")
            registerId(value, idx, path, scope);
        else if (!applyProperty(idx, key, value, path, scope))
            fail(scope, path, "unknown key \"" + std::string(key) + "\" (expected " + kObjectKeys + ")");
    }
    path.resize(base);

    // Values laid over by the files that use this one as a template, innermost first.
    for (const Layer* l : layers) {
        // Later layers overwrite earlier ones. If a template sets layer 2, its instance 5 and an
        // enclosing override 7, the object ends up with 7.
        std::string p = l->path;
        const std::size_t lb = p.size();
        for (const auto& [key, value] : l->block->members()) {
            p.resize(lb);
            JsonFile::appendKey(p, key);
            if (key == "components") continue;
            // On an instance's own block these keys are left to compileInstance(); in a plain
            // override block they are reported as unknown.
            if (l->instanceRoot &&
                (key == "template" || key == "id" || key == "children" || key == "overrides"))
                continue;
            // Uses the layer's scope, so a bad value is blamed on the file that wrote the override
            // and not on the template.
            if (!applyProperty(idx, key, value, p, *l->scope))
                fail(*l->scope, p,
                     "unknown key \"" + std::string(key) + "\" (expected " +
                         (l->instanceRoot ? std::string(kObjectKeys) + " or overrides"
                                          : std::string(kOverrideKeys)) +
                         ")");
        }
    }

    compileComponents(idx, components, path, scope, layers);

    if (children) {
        path += "/children";
        if (expect(scope, *children, children->is_array(), path, "an array of objects")) {
            const std::size_t cb = path.size();
            for (std::size_t i = 0; i < children->size(); ++i) {
                JsonFile::appendIndex(path, i);
                const JsonValue& child = (*children)[i];
                // The name is needed only for matching overrides. Skipping it otherwise saves
                // work, since naming an unnamed instance can mean loading its template.
                if (!overrides.empty()) rel.push_back(declaredName(child));
                compileObject(child, path, scope, idx, overrides, rel, false);
                if (!overrides.empty()) rel.pop_back();
                path.resize(cb);
            }
        }
        path.resize(base);
    }
    return idx;
}

// Expands one use of a template: checks the file, gathers the overrides that apply inside it,
// compiles its root in a scope of its own, and then adds what the using file says about identity
// and children. `enclosing` and `rel` belong to the file that holds this instance, while the
// template gets a fresh set.
int SceneCompiler::compileInstance(const JsonValue& v, std::string& path, Scope& scope, int parent,
                                   const Overrides& enclosing, std::vector<std::string>& rel, bool top) {
    const std::size_t base = path.size();
    const JsonValue& t = *v.find("template");
    path += "/template";
    if (!expect(scope, t, t.is_string() && !t.string().empty(), path, "a template path")) {
        path.resize(base);
        return -1;
    }
    const std::string file = normalFile(std::string(t.string()));
    // Lists the loop from its first occurrence: when the chain is a, b and b uses a, the message
    // reads "a -> b -> a".
    if (auto at = std::find(chain_.begin(), chain_.end(), file); at != chain_.end()) {
        std::string loop;
        for (; at != chain_.end(); ++at)
            loop += *at + " -> ";
        fail(scope, path, "broken template chain: " + loop + file + " (a template cannot contain itself)");
        path.resize(base);
        return -1;
    }
    std::error_code ec;
    // The error_code form makes a file system failure count as "not found" instead of throwing.
    if (!insideAssets(file) || !std::filesystem::is_regular_file(context_.assetsRoot / file, ec)) {
        fail(scope, path, "broken template chain: template \"" + file + "\" not found in the assets folder");
        path.resize(base);
        return -1;
    }
    path.resize(base);
    const auto doc = templateDoc(file);
    if (!doc) {
        fail(scope, path + "/template", "broken template chain: template \"" + file + "\" has errors");
        return -1;
    }

    // This instance's own values, then what enclosing files say about objects inside it (they win).
    std::size_t count = 1;
    auto ov = v.find("overrides");
    if (ov && ov->is_object()) count += ov->size();
    // One flag for the instance itself and one per override key. The layers point into this array,
    // so its size is settled beforehand and it never moves.
    auto used = std::make_unique<bool[]>(count);
    Overrides layers;
    layers.reserve(count);
    // The instance's own block is entry 0 with an empty path, so the template's root picks it up
    // like any other override.
    layers.push_back({{}, Layer{&v, &scope, path, true}, &used[0]});
    std::vector<std::string> keys;
    if (ov) {
        if (expect(scope, *ov, ov->is_object(), path + "/overrides", "an object of child paths")) {
            for (const auto& [key, block] : ov->members()) {
                std::string p = path + "/overrides";
                JsonFile::appendKey(p, key);
                std::vector<std::string> at = splitPath(key);
                if (std::any_of(at.begin(), at.end(), [](const std::string& s) { return s.empty(); })) {
                    fail(scope, p,
                         "expected a child path such as \"Lid/Handle\" as the key, got \"" +
                             std::string(key) + "\"");
                    continue;
                }
                if (!expect(scope, block, block.is_object(), p, "an object of values")) continue;
                keys.emplace_back(key);
                // The flag index is this entry's own position, since nothing has been appended
                // yet. Rejected keys enter neither list, so keys[k - 1] keeps naming layers[k].
                layers.push_back({std::move(at), Layer{&block, &scope, p, false}, &used[layers.size()]});
            }
        }
    }
    // Marks where this instance's entries end. Those added below belong to enclosing files, which
    // check their use themselves.
    const std::size_t own = layers.size();
    // Keeps the enclosing overrides that aim at this instance or below it, and cuts off the steps
    // already taken. With `rel` at {"Chest"}, an override for {"Chest", "Lid"} becomes {"Lid"} and
    // one for {"Chest"} becomes the empty path, the template's root. They stand after the
    // instance's own entries and so win over them.
    for (const Override& o : enclosing)
        if (o.at.size() >= rel.size() && std::equal(rel.begin(), rel.end(), o.at.begin()))
            layers.push_back(
                {std::vector<std::string>(o.at.begin() + static_cast<std::ptrdiff_t>(rel.size()), o.at.end()),
                 o.layer, o.used});

    // A fresh scope per use lets the same template appear many times without its ids clashing.
    // References written in override blocks still go to the scope of the file that wrote them.
    Scope inner{file, {}, {}, {}, {}};
    std::string innerPath = "/root";
    std::vector<std::string> innerRel;
    chain_.push_back(file);
    const int idx =
        compileObject(*doc->root().find("root"), innerPath, inner, parent, layers, innerRel, true);
    chain_.pop_back();
    // Must run while `inner` is alive. The children this instance adds do not exist yet, so a
    // reference inside the template cannot land on one of them.
    resolve(inner);
    if (idx < 0) return -1;

    // Files address an instance by the name they give it, else by its template's.
    const std::string decl = declaredName(v);
    // Only the address changes here; the shown name was set with the other values. If an enclosing
    // override renames the object, paths written in files keep working with the declared name.
    out_->object(idx).declName = decl;
    if (top) scope.roots.emplace_back(idx, decl);
    if (auto it = v.find("id"); it) {
        std::string p = path + "/id";
        registerId(*it, idx, p, scope);
    }
    if (auto it = v.find("children"); it) {
        std::string p = path + "/children";
        if (expect(scope, *it, it->is_array(), p, "an array of objects")) {
            const std::size_t cb = p.size();
            for (std::size_t i = 0; i < it->size(); ++i) {
                JsonFile::appendIndex(p, i);
                rel.push_back(declaredName((*it)[i]));
                // Added children belong to the using file, so they get the enclosing overrides and
                // its `rel`. This instance's own "overrides" reach only objects that come from the
                // template.
                compileObject((*it)[i], p, scope, idx, enclosing, rel, false);
                rel.pop_back();
                p.resize(cb);
            }
        }
    }
    // Starts at 1 because entry 0 is the instance itself. An override nobody claimed names an
    // object that the template lacks, often through a misspelling.
    for (std::size_t k = 1; k < own; ++k)
        if (!used[k]) fail(scope, layers[k].layer.path, "no object \"" + keys[k - 1] + "\" inside " + file);
    return idx;
}

// Works in three steps: gather the blocks of values for each component, from the object and then
// from its override layers; make each component once; fill it from its blocks in that order.
// Components are kept in the order in which they were first mentioned.
void SceneCompiler::compileComponents(int object, const JsonValue* own, std::string& path, Scope& scope,
                                      const std::vector<const Layer*>& layers) {
    // One block of values for a component, from some file; its JSON path is made only when needed.
    struct Block {
        const JsonValue* value;
        Scope* scope;
        const std::string* list;  // the path of the components array it sits in
        std::size_t index;
    };
    struct Slot {
        const ComponentType* type;
        std::vector<Block> blocks;
    };
    std::vector<Slot> slots;
    std::string p;  // reused for every path below
    // Returns the shared buffer, so the next call overwrites it. Callers that need a longer path
    // add to a copy with +, except where the buffer is extended on purpose for the fields below.
    auto pathOf = [&p](const Block& b) -> std::string& {
        p.assign(*b.list);
        JsonFile::appendIndex(p, b.index);
        return p;
    };

    // Checks one component block; null type when it names none we can make.
    auto typeOf = [&](const Block& b) -> const ComponentType* {
        const JsonValue& c = *b.value;
        Scope& s = *b.scope;
        if (!expect(s, c, c.is_object(), pathOf(b), "a component {\"type\": .., \"fields\": {..}}"))
            return nullptr;
        for (const auto& m : c.members())
            if (m.key != "type" && m.key != "enabled" && m.key != "fields") {
                const std::string key(m.key);
                fail(s, pathOf(b) + "/" + key,
                     "unknown key \"" + key + "\" (expected type, enabled or fields)");
            }
        const JsonValue* t = c.find("type");
        if (!t) {
            fail(s, pathOf(b), "expected \"type\": a component type name");
            return nullptr;
        }
        if (!t->is_string()) {
            // The test is known to fail; expect() is called for its message, which quotes the
            // value found.
            expect(s, *t, false, pathOf(b) + "/type", "a component type name");
            return nullptr;
        }
        const ComponentType* type = context_.registry->find(t->string());
        if (!type)
            fail(s, pathOf(b) + "/type", "unknown component type \"" + std::string(t->string()) + "\"");
        return type;
    };

    const std::size_t base = path.size();
    path += "/components";
    if (own && expect(scope, *own, own->is_array(), path, "an array of components")) {
        slots.reserve(own->size());
        for (std::size_t i = 0; i < own->size(); ++i) {
            // The block keeps a pointer to `path`, so `path` must go on ending in "/components"
            // until the last block has been read. It is cut back only at the end of this function.
            const Block b{&(*own)[i], &scope, &path, i};
            // Each own block gets a slot, so an object may carry two components of one type. An
            // override for that type then changes the first of them.
            if (const ComponentType* type = typeOf(b)) slots.push_back({type, {b}});
        }
    }
    // Override blocks go to the first component of their type, or add one.
    std::vector<std::string> layerPaths;
    // Blocks hold pointers to these strings. The reserve keeps them in place; if the vector grew,
    // the pointers would dangle.
    layerPaths.reserve(layers.size());
    for (const Layer* l : layers) {
        const JsonValue* list = l->block->find("components");
        if (!list) continue;
        const std::string& lp = layerPaths.emplace_back(l->path + "/components");
        if (!expect(*l->scope, *list, list->is_array(), lp, "an array of components")) continue;
        for (std::size_t i = 0; i < list->size(); ++i) {
            const Block b{&(*list)[i], l->scope, &lp, i};
            const ComponentType* type = typeOf(b);
            if (!type) continue;
            auto slot =
                std::find_if(slots.begin(), slots.end(), [&](const Slot& s) { return s.type == type; });
            if (slot == slots.end()) {
                slots.push_back({type, {}});
                slot = slots.end() - 1;
            }
            slot->blocks.push_back(b);
        }
    }

    for (Slot& slot : slots) {
        const ComponentType& type = *slot.type;
        // An abstract type has no create function. The fault is put on the first block that named
        // the type.
        if (!type.create) {
            fail(*slot.blocks.front().scope, pathOf(slot.blocks.front()) + "/type",
                 "component type \"" + type.name + "\" cannot be created (it is abstract)");
            continue;
        }
        std::unique_ptr<Component> c = type.create();
        for (std::size_t b = 0; b < slot.blocks.size(); ++b) {
            const Block& block = slot.blocks[b];
            Scope& s = *block.scope;
            // reference() is called back from the reader without a scope, so this tells it which
            // file's list a reference joins. With overrides, one component can have fields from
            // several files.
            current_ = &s;
            if (const JsonValue* enabled = block.value->find("enabled")) {
                if (!type.isBehaviour)
                    fail(s, pathOf(block) + "/enabled",
                         "\"enabled\" is for behaviours; " + type.name + " is not one");
                else if (expect(s, *enabled, enabled->is_boolean(), pathOf(block) + "/enabled",
                                "true or false"))
                    static_cast<Behaviour&>(*c).setEnabled(enabled->boolean());
            }
            const JsonValue* fields = block.value->find("fields");
            if (!fields) continue;
            // Leaves "…/components/<index>/fields" in `p`, which serves as the base path for the
            // reads below.
            pathOf(block) += "/fields";
            ValueReader reader(s.file, errors_, *this);
            // With one block nothing can be overridden, so the reader takes all the fields at
            // once.
            if (slot.blocks.size() == 1) {
                reader.readFields(*fields, *c, p);
                continue;
            }
            if (!expect(s, *fields, fields->is_object(), p, "an object of field values")) continue;
            // A field set by a later block is that block's to read.
            const std::size_t fb = p.size();
            for (const auto& [name, value] : fields->members()) {
                // With speed 3 in the template and 5 in the override, the 3 is skipped and only
                // the 5 is read. This also keeps an overridden reference from being queued, so a
                // handle does not get two targets.
                bool later = false;
                for (std::size_t k = b + 1; k < slot.blocks.size() && !later; ++k) {
                    const JsonValue* f = slot.blocks[k].value->find("fields");
                    later = f && f->is_object() && f->contains(name);
                }
                if (later) continue;
                p.resize(fb);
                JsonFile::appendKey(p, name);
                const Field* f = type.findField(name);
                if (!f)
                    reader.fail(p, "unknown field \"" + std::string(name) + "\" of " + type.name);
                else
                    reader.read(value, *f->type, f->address(*c), p);
            }
        }
        // From here on a reference is refused until another block sets the scope again.
        current_ = nullptr;
        bool ruled = false;
        // Looks for a rule on the type or one of its bases, so the origins of values are recorded
        // only for components that runChecks() has work for.
        for (const ComponentType* t = &type; t && !ruled; t = t->base)
            ruled = !t->checks.empty();
        if (ruled) {
            // The plain pointer stays good after the move below, because moving a unique_ptr does
            // not move the component. Sources are stored in the order in which the blocks were
            // applied, which runChecks() depends on.
            Checked& k = checked_.emplace_back(Checked{c.get(), object, {}});
            for (const Block& block : slot.blocks)
                k.sources.push_back({block.scope->file, pathOf(block), block.value->find("fields")});
        }
        out_->object(object).components.push_back(std::move(c));
    }
    path.resize(base);
}

// Returns false only for a key it does not know. A known key with a bad value is reported here,
// leaves the object's old value alone and still returns true, so the caller does not add an
// "unknown key" error to it.
bool SceneCompiler::applyProperty(int object, std::string_view key, const JsonValue& v, std::string& path,
                                  Scope& scope) {
    SceneBlueprint::Object& o = out_->object(object);
    if (key == "name") {
        if (expect(scope, v, v.is_string(), path, "a string")) o.name = std::string(v.string());
    } else if (key == "tag") {
        if (!expect(scope, v, v.is_string(), path, "a tag name")) return true;
        const std::string tag(v.string());
        // "Untagged" must be in the list like any other tag, but is stored as an empty string.
        // Writing it in an override therefore removes a tag that the template gave.
        if (std::find(context_.tags.begin(), context_.tags.end(), tag) == context_.tags.end())
            fail(scope, path, "unknown tag \"" + tag + "\" (tags are declared in project.json)");
        else
            o.tag = tag == "Untagged" ? std::string() : tag;
    } else if (key == "layer") {
        if (v.is_number_integer()) {
            const auto n = v.integer();
            if (n >= 0 && n < 32)
                o.layer = static_cast<int>(n);
            else
                fail(scope, path, "expected a layer number 0-31, got " + JsonFile::quote(v));
        } else if (v.is_string()) {
            const std::string name(v.string());
            // An empty name is refused before the search, since it would match a layer whose name
            // is empty. The position of a match in the list is the layer number.
            auto it = name.empty() ? context_.layers.end()
                                   : std::find(context_.layers.begin(), context_.layers.end(), name);
            if (it == context_.layers.end())
                fail(scope, path,
                     "unknown layer \"" + std::string(name) + "\" (layers are declared in project.json)");
            else
                o.layer = static_cast<int>(it - context_.layers.begin());
        } else {
            expect(scope, v, false, path, "a layer name or number");
        }
    } else if (key == "active") {
        if (expect(scope, v, v.is_boolean(), path, "true or false")) o.active = v.boolean();
    } else if (key == "transform") {
        applyTransform(object, v, path, scope);
    } else {
        return false;
    }
    return true;
}

// Sets only the parts that are present, so an override with just "position" keeps the template's
// rotation and scale. A bad part is reported and the others still apply.
void SceneCompiler::applyTransform(int object, const JsonValue& v, std::string& path, Scope& scope) {
    if (!expect(scope, v, v.is_object(), path, "an object {\"position\", \"rotation\", \"scale\"}")) return;
    SceneBlueprint::Object& o = out_->object(object);
    const std::size_t base = path.size();
    for (const auto& [key, value] : v.members()) {
        path.resize(base);
        JsonFile::appendKey(path, key);
        glm::vec3 x;
        if (key != "position" && key != "rotation" && key != "scale") {
            fail(scope, path,
                 "unknown key \"" + std::string(key) + "\" (expected position, rotation or scale)");
        } else if (!readVec3(value, x)) {
            expect(scope, value, false, path,
                   key == "rotation" ? "Euler degrees [x, y, z]" : "an array of 3 numbers [x, y, z]");
        } else if (key == "position") {
            o.position = x;
        } else if (key == "rotation") {
            // Files give Euler degrees, while the blueprint keeps a quaternion.
            o.rotation = Transform::fromEuler(x);
        } else {
            o.scale = x;
        }
    }
    path.resize(base);
}

void SceneCompiler::registerId(const JsonValue& v, int object, std::string& path, Scope& scope) {
    if (!expect(scope, v, v.is_string() && !v.string().empty(), path, "an id string")) return;
    const std::string id(v.string());
    // emplace() does not replace an existing entry, so the first object keeps the id and the later
    // one is reported along with the place of the first.
    auto [it, fresh] = scope.ids.emplace(id, object);
    if (!fresh) {
        fail(scope, path, "duplicate id \"" + id + "\" (first at " + scope.idPaths[id] + ")");
        return;
    }
    scope.idPaths.emplace(id, path);
}

// Finds an object by "#id" or by a path of declared names starting at a top object, and returns -1
// when there is none. The reference must not be empty, as its first character is read at once.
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
    // equal_range() does not promise file order for equal names. Objects are numbered as they are
    // added, so sorting by number restores it.
    std::sort(candidates.begin(), candidates.end());
    for (int at : candidates) {
        // Each round takes the name between two slashes. For "Chest/Lid/Handle" the first runs
        // from the slash at 5 to the one at 9 and gives "Lid"; the second finds no further slash,
        // gives "Handle" and ends the walk. A reference without a slash skips the loop and yields
        // the first candidate.
        std::size_t start = slash;
        while (at >= 0 && start != std::string_view::npos) {
            const std::size_t end = ref.find('/', start + 1);
            const std::string_view name = ref.substr(
                start + 1, end == std::string_view::npos ? std::string_view::npos : end - start - 1);
            int next = -1;
            // Among children of the same name the first is taken for good; only the top level
            // tries further candidates.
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

// Settles the waiting references of one file, with an index of its top objects built once for all
// of them. A failed reference is reported and the rest continue. No handle is written here: the
// links are carried out when the blueprint is built.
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
                fail(scope, p.path,
                     "reference \"" + p.ref + "\" resolves to nothing: no object has id \"" +
                         p.ref.substr(1) + "\" in this file");
            else
                fail(scope, p.path,
                     "reference \"" + p.ref + "\" resolves to nothing: no object at that path in this file");
            continue;
        }
        // Tested now, because building has no way to report that a component is missing.
        if (p.component && !out_->carries(target, *p.component)) {
            fail(scope, p.path, "reference \"" + p.ref + "\" has no " + p.component->name + " component");
            continue;
        }
        // A null component makes the handle point at the object, even when the reference demanded
        // a component there.
        out_->link(*p.slot, target, p.storeComponent ? p.component : nullptr);
    }
    scope.pending.clear();
}

namespace {

// Lets component rules follow references before anything is built. The handles are still unset at
// that time, so the answer comes from the blueprint's links.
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

// Climbs the parents and puts each name in front, giving for example "Room/Chest/Lid". It uses the
// final names, not the declared ones that files use as addresses.
std::string SceneCompiler::objectPath(int object) const {
    std::string path = out_->object(object).name;
    for (int p = out_->object(object).parent; p >= 0; p = out_->object(p).parent)
        path = out_->object(p).name + "/" + path;
    return path;
}

// Runs the rules of each recorded component, from its own type up through its bases. It needs the
// links made by resolve() and must run while the JSON documents are still held, since the sources
// point into them.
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
                // Goes from the last block to the first to find the one whose value took effect.
                // If a template and its instance both set the field, the instance's file is
                // blamed.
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
    checked_.clear();
}

// Tells by what name files address an entry, before it is compiled: its own name, else that of its
// template's root, else "GameObject". An empty result means that no name can be given, for
// instance when the entry is not an object or its template has errors; compiling the entry reports
// such faults.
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
    // Must match the fallback in compileObject(), or override paths and reference paths would name
    // the same object differently.
    return "GameObject";
}

// Loads a template on first use and checks its outer shape. A non-null result has a "root" that is
// an object, so callers dereference find("root") without a test. An extra key is reported but does
// not discard the document.
std::shared_ptr<const JsonDocument> SceneCompiler::templateDoc(const std::string& file) {
    if (auto it = templates_.find(file); it != templates_.end()) return it->second;
    auto doc = JsonFile::load(context_.assetsRoot / file, file, errors_);
    if (doc) {
        Scope s{file, {}, {}, {}, {}};
        const JsonValue& top = doc->root();
        const JsonValue* root = top.find("root");
        if (!expect(s, top, top.is_object() && root, "", "a template {\"root\": {...}}")) {
            doc.reset();
        } else {
            for (const auto& m : top.members())
                if (m.key != "root") {
                    const std::string key(m.key);
                    fail(s, "/" + key, "unknown key \"" + key + "\" (a template has \"root\")");
                }
            if (!expect(s, *root, root->is_object(), "/root", "an object")) doc.reset();
        }
    }
    // Failures are stored as null too, so a broken template used ten times is read and reported in
    // detail once. The cache also keeps the documents alive for the JSON pointers recorded with
    // the checked components.
    templates_.emplace(file, doc);
    return doc;
}

// Only queues the reference, so true does not mean that the target exists; resolve() finds that
// out later. The handle's address is kept until the build, so the component must stay where it is
// in memory.
bool SceneCompiler::reference(std::string_view ref, HandleBase& slot, const ComponentType* component,
                              bool storeComponent, const std::string& path, std::string& error) {
    if (!current_) {
        error = "references are not allowed here";
        return false;
    }
    // Storing a component makes sense only with a type to look for; without one the handle gets
    // the object.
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
    auto it = assets_.find(key);
    // Remembers missing files as well as present ones, so each normalised path is looked up on
    // disk once per compiler. `kind` affects only the wording of the error.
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
