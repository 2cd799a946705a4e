/*
 * Turns the text of a materials file into Shader and Material values. MaterialFile::parse builds
 * the JSON tree and hands its root to a Reader made for that one call, which reads the shaders
 * first and then the materials, whose shader names are looked up among those just read and then in
 * the library. Faults go into the shared error list and reading carries on where it can, so one
 * pass reports several of them; parse succeeds only if that list has not grown. Property names
 * become ids through one table, which lets a shader's default floats be copied straight into a
 * material.
 */
#include "platform/render/MaterialFile.h"

#include <fstream>
#include <sstream>
#include <unordered_set>

#include "platform/data/JsonDocument.h"
#include "platform/data/JsonReader.h"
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
    // Accepts an asset name as it is, without looking it up or changing the string.
    bool asset(std::string_view, std::string_view, std::string&) override { return true; }
    const ComponentType* componentType(std::string_view) override { return nullptr; }
};

// Holds references to parse's arguments, so it must not outlive that call. The sets of names seen
// start empty with each Reader, which limits the check for duplicates to one file.
class Reader {
  public:
    Reader(const std::string& file, const std::shared_ptr<PropertyNames>& names,
           const MaterialFile::ShaderLookup& known, std::vector<LoadError>& errors,
           const std::filesystem::path& root)
        : r_(file, errors), names_(names), known_(known), root_(root), values_(r_, refs_) {}

    void file(const JsonValue& root, MaterialFile::Contents& out) {
        std::string path;
        if (!root.is_object()) {
            r_.expected(root, path, "an object with \"shaders\" and \"materials\"");
            return;
        }
        r_.onlyKeys(root, path, {"shaders", "materials"}, "expected shaders or materials");
        // Shaders first, so that a material may use a shader written after it.
        r_.eachIn(root, "shaders", path, "an array of shaders",
                  [&](const JsonValue& v) { shader(v, path, out); });
        r_.eachIn(root, "materials", path, "an array of materials",
                  [&](const JsonValue& v) { material(v, path, out); });
    }

  private:
    // The entry's name: present, a non-empty string, not used twice in the file. False when there is none
    // to go on with.
    bool name(const JsonValue& entry, std::string& path,
              std::unordered_set<std::string, NameHash, std::equal_to<>>& seen, std::string_view what,
              std::string& out) {
        const JsonValue* n = entry.find("name");
        if (!n) {
            r_.fail(path, "expected \"name\": the " + std::string(what) + "'s name");
            return false;
        }
        JsonPathStep step(path, "name");
        if (!n->is_string() || n->string().empty()) return r_.expected(*n, path, "a non-empty name");
        out = std::string(n->string());
        // A second definition is a fault, but the rest of the entry is still checked.
        if (!seen.insert(out).second)
            r_.fail(path, "the " + std::string(what) + " \"" + out + "\" is defined twice");
        // True for a duplicate as well, so both entries end up in the contents; the recorded fault
        // is what makes parse return false.
        return true;
    }

    // An object of property values by name: numbers for floats, names for textures.
    template <class V, class Set>
    void properties(const JsonValue& entry, std::string& path, std::string_view key, Set&& set) {
        // The key is optional: without it nothing is set and no fault is reported.
        const JsonValue* v = entry.find(key);
        if (!v) return;
        JsonPathStep step(path, key);
        const char* what = std::is_same_v<V, float> ? "an object of numbers by property name"
                                                    : "an object of texture names by property name";
        r_.eachMember(*v, path, what, [&](std::string_view name, const JsonValue& value) {
            // Ids are made from names, and a Material ignores an id below 0, which is what an
            // empty name gets; the value would vanish without a word.
            if (name.empty()) return r_.fail(path, "a property needs a name");
            // A fresh value for each member: one that fails to read is never passed to `set`, and
            // the remaining members are still tried.
            V read{};
            if (values_.read(value, FieldTypeOf<V>::get(), &read, path))
                set(names_->id(name), std::move(read));
        });
    }

    // Only a missing or unusable name keeps a shader out of the list. One with a bad float or an
    // unreadable fragment is still added, so that materials naming it do not raise a second,
    // misleading "unknown shader" fault.
    void shader(const JsonValue& v, std::string& path, MaterialFile::Contents& out) {
        if (!v.is_object()) {
            r_.expected(v, path, "a shader: an object with a name");
            return;
        }
        r_.onlyKeys(v, path, {"name", "lit", "floats", "fragment"}, "expected name, lit, floats or fragment");
        Shader s;
        if (!name(v, path, shaderNames_, "shader", s.name)) return;
        // Without "lit" the shader keeps the default that Shader gives it.
        if (const JsonValue* lit = v.find("lit")) {
            JsonPathStep step(path, "lit");
            values_.read(*lit, FieldTypeOf<bool>::get(), &s.lit, path);
        }
        if (const JsonValue* fragment = v.find("fragment")) {
            JsonPathStep step(path, "fragment");
            fragmentCode(*fragment, path, s);
        }
        properties<float>(v, path, "floats", [&](int id, float f) { s.floats.push_back({id, f}); });
        out.shaders.push_back(std::move(s));
    }

    // An image effect's code, read now so that a missing file is a load error rather than a blank screen.
    void fragmentCode(const JsonValue& v, const std::string& path, Shader& s) {
        if (!v.is_string() || v.string().empty()) {
            r_.expected(v, path, "a shader file under the assets folder (\"shaders/Grayscale.frag\")");
            return;
        }
        s.fragment = std::string(v.string());
        // Binary mode keeps the bytes as they are on disk, with no translation of line ends.
        std::ifstream in(root_ / s.fragment, std::ios::binary);
        std::ostringstream text;
        if (in) text << in.rdbuf();
        // Copying through rdbuf() does not touch the state of `in`, so a read that yields nothing
        // shows only as empty text. An empty file is therefore a fault just like one that cannot
        // be opened.
        if (!in || text.str().empty())
            return r_.fail(path, "cannot read the shader file \"" + s.fragment + "\"");
        s.fragmentSource = text.str();
    }

    // The file's own shaders win over the library's of the same name, and the first of two
    // duplicates wins. The pointer may lead into out.shaders, so it holds only while that vector
    // does not grow; material() runs after the last shader has been added.
    const Shader* shaderNamed(std::string_view n, const MaterialFile::Contents& out) const {
        for (const Shader& s : out.shaders)
            if (s.name == n) return &s;
        // The lookup may be an empty std::function, and calling that would throw.
        return known_ ? known_(n) : nullptr;
    }

    // The shader a material names ("Standard" when it names none); null, having said why, when unknown.
    const Shader* materialShader(const JsonValue& v, std::string& path, const MaterialFile::Contents& out,
                                 std::string& shaderName) {
        shaderName = "Standard";
        const JsonValue* s = v.find("shader");
        // Stepped into even when the key is absent, because the default name goes through the same
        // lookup: "Standard" must be found in the file or the library too, or it is reported as
        // unknown here.
        JsonPathStep step(path, "shader");
        if (s && (!s->is_string() || s->string().empty())) {
            r_.expected(*s, path, "a shader name");
            return nullptr;
        }
        if (s) shaderName = std::string(s->string());
        const Shader* shader = shaderNamed(shaderName, out);
        if (!shader)
            r_.fail(path, "unknown shader \"" + shaderName +
                              "\" (built in: Standard, Unlit; others are listed under \"shaders\")");
        return shader;
    }

    // Builds the material in layers, where the order matters: the shader's default floats first,
    // then the entry's own values over them. If the shader gives "glow" 0.5 and the material says
    // 2, the material ends with 2; a float it leaves out keeps the shader's value.
    void material(const JsonValue& v, std::string& path, MaterialFile::Contents& out) {
        if (!v.is_object()) {
            r_.expected(v, path, "a material: an object with a name");
            return;
        }
        r_.onlyKeys(v, path, {"name", "shader", "color", "floats", "textures"},
                    "expected name, shader, color, floats or textures");
        std::string n, shaderName;
        if (!name(v, path, materialNames_, "material", n)) return;
        const Shader* shader = materialShader(v, path, out, shaderName);
        // Without its shader there are no defaults to start from, so the material is left out. Its
        // name has already been noted, and a later entry using it again is still reported.
        if (!shader) return;
        // Shares the reader's table of names. The ids in shader->floats must come from that same
        // table, for library shaders too, or the loop below would set the wrong properties.
        Material m(n, shaderName, names_);
        for (const MaterialFloat& f : shader->floats)
            m.setFloat(f.id, f.value);
        if (const JsonValue* c = v.find("color")) {
            JsonPathStep step(path, "color");
            // Read into a local, so that a colour that fails to read leaves the material at its
            // default white.
            Color color;
            if (values_.read(*c, FieldTypeOf<Color>::get(), &color, path)) m.setColor(color);
        }
        properties<float>(v, path, "floats", [&](int id, float f) { m.setFloat(id, f); });
        properties<std::string>(v, path, "textures",
                                [&](int id, std::string t) { m.setTexture(id, std::move(t)); });
        out.materials.push_back(std::move(m));
    }

    JsonReader r_;
    const std::shared_ptr<PropertyNames>& names_;
    const MaterialFile::ShaderLookup& known_;
    const std::filesystem::path& root_;
    NoReferences refs_;
    // Declared after r_ and refs_ because it is constructed from both, and members are initialised
    // in the order of their declaration.
    ValueReader values_;
    std::unordered_set<std::string, NameHash, std::equal_to<>> shaderNames_, materialNames_;
};

}  // namespace

bool MaterialFile::parse(std::string_view text, const std::string& file,
                         const std::shared_ptr<PropertyNames>& names, const ShaderLookup& known,
                         Contents& out, std::vector<LoadError>& errors,
                         const std::filesystem::path& assetsRoot) {
    // The list may already hold faults from elsewhere, so only growth counts: with 3 before and 3
    // after the file is good, with 4 after it is not.
    const std::size_t before = errors.size();
    const auto doc = JsonDocument::parse(text, file, errors);
    if (!doc) return false;
    // The Reader is a temporary that lives for this statement, while `doc` keeps the JSON values
    // it walks alive.
    Reader(file, names, known, errors, assetsRoot).file(doc->root(), out);
    return errors.size() == before;
}

}  // namespace bc
