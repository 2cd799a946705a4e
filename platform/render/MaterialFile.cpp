/*
 * Turns the JSON text of a materials file into shader and material values. The text is parsed
 * first, then one reader walks the document: unknown top-level keys, then shaders, then materials,
 * adding entries to the output and faults to the caller's error list. A fault skips at most the
 * value, section or entry it sits in, so one pass can report many of them. Success is judged at
 * the end by whether the error list grew.
 */
#include "platform/render/MaterialFile.h"

#include <fstream>
#include <sstream>
#include <unordered_set>

#include "platform/data/JsonDocument.h"
#include "platform/data/JsonFile.h"
#include "platform/data/ReferenceSink.h"
#include "platform/data/ValueReader.h"
#include "platform/reflect/FieldTypeOf.h"
#include "platform/render/NameHash.h"

namespace bc {

namespace {

// Material files hold plain values only: nothing in them refers to objects or other assets.
class NoReferences final : public ReferenceSink {
  public:
    bool reference(std::string_view, HandleBase&, const ComponentType*, bool, const std::string&,
                   std::string& error) override {
        error = "a materials file holds no references";
        return false;
    }
    // Accepts any asset name as it stands; nothing is looked up here.
    bool asset(std::string_view, std::string_view, std::string&) override { return true; }
    const ComponentType* componentType(std::string_view) override { return nullptr; }
};

// The state of one parse. It keeps references to the caller's arguments, so it must not outlive
// the call that made it, and its sets of used names make it good for one file only.
class Reader {
  public:
    Reader(const std::string& file, const std::shared_ptr<PropertyNames>& names,
           const MaterialFile::ShaderLookup& known, std::vector<LoadError>& errors,
           const std::filesystem::path& root)
        : file_(file),
          names_(names),
          known_(known),
          errors_(errors),
          root_(root),
          values_(file, errors, refs_) {}

    void file(const JsonValue& root, MaterialFile::Contents& out) {
        if (!root.is_object()) {
            expected(root, "", "an object with \"shaders\" and \"materials\"");
            return;
        }
        // An unknown key is reported but does not end the reading, so the known sections are still
        // checked in the same pass.
        for (const auto& [key, value] : root.members()) {
            if (key != "shaders" && key != "materials")
                fail(at("", key), "unknown key \"" + std::string(key) + "\" (expected shaders or materials)");
        }
        // Shaders first, so that a material may use a shader written after it.
        if (const JsonValue* shaders = root.find("shaders"))
            list(*shaders, "/shaders", "shaders", [&](auto& v, auto& p) { shader(v, p, out); });
        if (const JsonValue* materials = root.find("materials"))
            list(*materials, "/materials", "materials", [&](auto& v, auto& p) { material(v, p, out); });
    }

  private:
    // Extends a copy, so the caller can go on using its own path for the next key.
    static std::string at(const std::string& path, std::string_view key) {
        std::string p = path;
        JsonFile::appendKey(p, key);
        return p;
    }
    void fail(const std::string& path, std::string message) {
        errors_.push_back({file_, path, std::move(message)});
    }
    void expected(const JsonValue& v, const std::string& path, std::string_view what) {
        fail(path, "expected " + std::string(what) + ", got " + JsonFile::quote(v));
    }

    // Calls `each` with every element and that element's own path. An empty array is fine and
    // calls nothing.
    template <class F>
    void list(const JsonValue& v, const std::string& path, std::string_view what, F&& each) {
        if (!v.is_array()) {
            expected(v, path, "an array of " + std::string(what));
            return;
        }
        for (std::size_t i = 0; i < v.size(); ++i) {
            std::string p = path;
            JsonFile::appendIndex(p, i);
            each(v[i], p);
        }
    }

    // The entry's name: present, a non-empty string, not used twice in the file. False when there is none
    // to go on with.
    bool name(const JsonValue& entry, const std::string& path,
              std::unordered_set<std::string, NameHash, std::equal_to<>>& seen, std::string_view what,
              std::string& out) {
        const JsonValue* n = entry.find("name");
        if (!n) {
            fail(path, "expected \"name\": the " + std::string(what) + "'s name");
            return false;
        }
        if (!n->is_string() || n->string().empty()) {
            expected(*n, at(path, "name"), "a non-empty name");
            return false;
        }
        out = std::string(n->string());
        // A second definition is a fault, but the rest of the entry is still checked.
        if (!seen.insert(out).second)
            fail(at(path, "name"), "the " + std::string(what) + " \"" + out + "\" is defined twice");
        // True for a duplicate as well: its fault is already in the error list, and that alone
        // makes parse return false.
        return true;
    }

    // Reports every key outside the allowed list, not just the first. Shaders and materials are
    // read on afterwards whatever the result, as the recorded faults already fail the file.
    bool keys(const JsonValue& entry, const std::string& path,
              std::initializer_list<std::string_view> allowed, std::string_view expectation) {
        bool ok = true;
        for (const auto& [key, value] : entry.members()) {
            bool known = false;
            for (std::string_view a : allowed)
                known |= key == a;
            if (!known) {
                fail(at(path, key),
                     "unknown key \"" + std::string(key) + "\" (expected " + std::string(expectation) + ")");
                ok = false;
            }
        }
        return ok;
    }

    // An object of property values by name: numbers for floats, names for textures.
    template <class V, class Set>
    void properties(const JsonValue& entry, const std::string& path, std::string_view key, Set&& set) {
        // A section that is left out is no fault; the entry just gets no values from it.
        const JsonValue* v = entry.find(key);
        if (!v) return;
        const std::string p = at(path, key);
        if (!v->is_object()) {
            expected(*v, p,
                     std::is_same_v<V, float> ? "an object of numbers by property name"
                                              : "an object of texture names by property name");
            return;
        }
        for (const auto& [name, value] : v->members()) {
            std::string vp = at(p, name);
            if (name.empty()) {
                fail(vp, "a property needs a name");
                continue;
            }
            V read{};
            // The id is asked for only after the value has been read, so a value of the wrong kind
            // does not put its property name in the shared table.
            if (values_.read(value, FieldTypeOf<V>::get(), &read, vp)) set(names_->id(name), std::move(read));
        }
    }

    // Without a usable name the shader is dropped. Faults in its other keys do not stop it from
    // being added, so materials that name it are not reported for an unknown shader on top of the
    // real fault.
    void shader(const JsonValue& v, const std::string& path, MaterialFile::Contents& out) {
        if (!v.is_object()) return expected(v, path, "a shader: an object with a name");
        keys(v, path, {"name", "lit", "floats", "fragment"}, "name, lit, floats or fragment");
        Shader s;
        if (!name(v, path, shaderNames_, "shader", s.name)) return;
        if (const JsonValue* lit = v.find("lit")) {
            std::string p = at(path, "lit");
            values_.read(*lit, FieldTypeOf<bool>::get(), &s.lit, p);
        }
        if (const JsonValue* fragment = v.find("fragment")) fragmentCode(*fragment, at(path, "fragment"), s);
        properties<float>(v, path, "floats", [&](int id, float f) { s.floats.push_back({id, f}); });
        out.shaders.push_back(std::move(s));
    }

    // An image effect's code, read now so that a missing file is a load error rather than a blank screen.
    void fragmentCode(const JsonValue& v, const std::string& path, Shader& s) {
        if (!v.is_string() || v.string().empty())
            return expected(v, path, "a shader file under the assets folder (\"shaders/Grayscale.frag\")");
        s.fragment = std::string(v.string());
        // Binary mode keeps the bytes as they are in the file, with no translation of line ends.
        std::ifstream in(root_ / s.fragment, std::ios::binary);
        std::ostringstream text;
        if (in) text << in.rdbuf();
        // An empty file leaves `in` in a good state, because the failed copy is marked on `text`
        // instead; hence the second test on the text itself.
        if (!in || text.str().empty())
            return fail(path, "cannot read the shader file \"" + s.fragment + "\"");
        s.fragmentSource = text.str();
    }

    // The file's own shaders come before the library's, so a file that redefines a shader has its
    // materials built from the new definition. The pointer may lead into out.shaders and would
    // dangle if that list grew, which is why it is used only once all shaders have been read.
    const Shader* shaderNamed(std::string_view n, const MaterialFile::Contents& out) const {
        for (const Shader& s : out.shaders)
            if (s.name == n) return &s;
        return known_ ? known_(n) : nullptr;
    }

    void material(const JsonValue& v, const std::string& path, MaterialFile::Contents& out) {
        if (!v.is_object()) return expected(v, path, "a material: an object with a name");
        keys(v, path, {"name", "shader", "color", "floats", "textures"},
             "name, shader, color, floats or textures");
        std::string n;
        if (!name(v, path, materialNames_, "material", n)) return;
        // The default goes through the same lookup as a written name, so it too must be found in
        // the file or the library.
        std::string shaderName = "Standard";
        if (const JsonValue* s = v.find("shader")) {
            std::string p = at(path, "shader");
            if (!s->is_string() || s->string().empty()) return expected(*s, p, "a shader name");
            shaderName = std::string(s->string());
        }
        const Shader* shader = shaderNamed(shaderName, out);
        if (!shader) {
            fail(at(path, "shader"),
                 "unknown shader \"" + shaderName +
                     "\" (built in: Standard, Unlit; others are listed under \"shaders\")");
            return;
        }
        // Built on the shared name table, so that the ids made while reading this file mean the
        // same in the material.
        Material m(n, shaderName, names_);
        // The shader's floats go in first as defaults and the material's own are set after them:
        // with glow 1 in the shader and 2 in the material, the result is 2. The defaults are
        // copied, so replacing the shader later does not change materials already made from it.
        for (const MaterialFloat& f : shader->floats)
            m.setFloat(f.id, f.value);
        if (const JsonValue* c = v.find("color")) {
            std::string p = at(path, "color");
            Color color;
            // A colour that fails to read is left out, and the material stays white.
            if (values_.read(*c, FieldTypeOf<Color>::get(), &color, p)) m.setColor(color);
        }
        properties<float>(v, path, "floats", [&](int id, float f) { m.setFloat(id, f); });
        properties<std::string>(v, path, "textures",
                                [&](int id, std::string t) { m.setTexture(id, std::move(t)); });
        out.materials.push_back(std::move(m));
    }

    const std::string& file_;
    const std::shared_ptr<PropertyNames>& names_;
    const MaterialFile::ShaderLookup& known_;
    std::vector<LoadError>& errors_;
    const std::filesystem::path& root_;
    // Must stay above values_: members are constructed in the order they are declared, and the
    // value reader is handed this sink.
    NoReferences refs_;
    ValueReader values_;
    std::unordered_set<std::string, NameHash, std::equal_to<>> shaderNames_, materialNames_;
};

}  // namespace

bool MaterialFile::parse(std::string_view text, const std::string& file,
                         const std::shared_ptr<PropertyNames>& names, const ShaderLookup& known,
                         Contents& out, std::vector<LoadError>& errors,
                         const std::filesystem::path& assetsRoot) {
    // The list may hold errors from earlier files, so only growth counts: 2 before and 2 after is
    // success, 2 before and 3 after is failure.
    const std::size_t before = errors.size();
    const auto doc = JsonDocument::parse(text, file, errors);
    if (!doc) return false;
    Reader(file, names, known, errors, assetsRoot).file(doc->root(), out);
    return errors.size() == before;
}

}  // namespace bc
