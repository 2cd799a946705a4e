/*
 * Reads the project file into a settings object and answers lookups on it. load() fetches the text
 * and parse() checks it in two passes, layers first and then the other keys, so collision pairs
 * can name layers wherever they stand in the file. Faults are collected and checking goes on, so
 * one load can report several. If parsing added an error, the half-filled object is dropped and
 * the defaults are returned.
 */
#include "platform/data/ProjectSettings.h"

#include <algorithm>
#include <cstdlib>

#include "platform/data/JsonDocument.h"
#include "platform/data/JsonFile.h"

namespace bc {

namespace {

// Lookups that return a reference need something to refer to when they find nothing; this string
// outlives any settings object.
const std::string kNone;

// Ties the file name and the error list together for one parse, so checks need to pass only the
// JSON path and the value. It holds references, so both must outlive it.
struct Reader {
    const std::string& file;
    std::vector<LoadError>& errors;

    void fail(const std::string& path, std::string message) {
        errors.push_back({file, path, std::move(message)});
    }
    // Reports a fault when `ok` is false and returns `ok` unchanged, so a caller can test and
    // report in one condition. The caller works out `ok` beforehand, which lets it combine a type
    // test with a range test.
    bool expect(const JsonValue& v, bool ok, const std::string& path, const char* what) {
        if (!ok) fail(path, std::string("expected ") + what + ", got " + JsonFile::quote(v));
        return ok;
    }
};

// A layer by name, or by number for the unnamed ones; "*" is every layer.
int layerOf(const ProjectSettings& s, const JsonValue& v) {
    if (v.is_number_integer()) {
        const auto n = v.integer();
        return n >= 0 && n < 32 ? static_cast<int>(n) : -1;
    }
    if (!v.is_string()) return -1;
    // 32 is one past the last layer number and stands for every layer; -1 means unknown. A caller
    // must handle 32 before using the result as an index or a shift.
    if (v.string() == "*") return 32;
    return s.layerId(v.string());
}

// Looks at the prefix only and is case-sensitive.
bool isAddress(std::string_view url) {
    return url.starts_with("https://") || url.starts_with("market://");
}

}  // namespace

// These are the defaults a failed load falls back to and the state parse() starts from: "Untagged"
// at index 0, layer 0 named and every pair of layers colliding.
ProjectSettings::ProjectSettings() : fixedStep_(Time::kDefaultFixedStep) {
    tags_.push_back("Untagged");
    layers_[0] = "Default";
    collisionMask_.fill(0xffffffffu);
}

ProjectSettings ProjectSettings::load(const std::filesystem::path& file, std::vector<LoadError>& errors) {
    std::string text;
    const std::string name = file.filename().generic_string();
    if (!JsonFile::read(file, name, text, errors)) return {};
    return parse(text, name, errors);
}

ProjectSettings ProjectSettings::parse(std::string_view text, const std::string& fileName,
                                       std::vector<LoadError>& errors) {
    ProjectSettings s;
    // The caller's list may already hold errors from elsewhere, so success is judged by growth and
    // not by emptiness.
    const std::size_t before = errors.size();
    const auto parsed = JsonDocument::parse(text, fileName, errors);
    if (!parsed) return s;
    const JsonValue* doc = &parsed->root();
    Reader r{fileName, errors};
    if (!r.expect(*doc, doc->is_object(), "", "an object")) return s;

    // Layers first: the collision pairs name them.
    if (auto it = doc->find("layers"); it && r.expect(*it, it->is_object(), "/layers", "an object")) {
        for (const auto& [keyView, name] : it->members()) {
            const std::string key(keyView);
            const std::string path = "/layers/" + key;
            char* end = nullptr;
            const long n = std::strtol(key.c_str(), &end, 10);
            // The key must be a number to its last character: "7" passes, "7a" leaves `end` on the
            // "a" and fails. The empty key is tested by itself because strtol stops at its
            // terminator and would yield 0.
            if (key.empty() || *end != '\0' || n < 0 || n > 31) {
                r.fail(path, "expected a layer number 0-31 as the key, got \"" + key + "\"");
                continue;
            }
            if (!r.expect(name, name.is_string(), path, "a layer name")) continue;
            const std::string str(name.string());
            // The same name on the same number is no clash, so {"0": "Default"} passes. Layer 0
            // already holds that name by default, so {"3": "Default"} fails unless an earlier
            // entry renamed layer 0. Empty names mark unused layers and may repeat.
            if (!str.empty() && s.layerId(str) >= 0 && s.layerId(str) != n) {
                r.fail(path, "layer name \"" + str + "\" is used twice");
                continue;
            }
            s.layers_[static_cast<std::size_t>(n)] = str;
        }
    }
    // Walks the members rather than looking up known keys, so a misspelt key is reported instead
    // of ignored.
    for (const auto& [keyView, v] : doc->members()) {
        const std::string key(keyView);
        const std::string path = "/" + key;
        if (key == "layers") continue;
        if (key == "tags") {
            if (!r.expect(v, v.is_array(), path, "an array of tag names")) continue;
            for (std::size_t i = 0; i < v.size(); ++i) {
                const std::string p = path + "/" + std::to_string(i);
                if (!r.expect(v[i], v[i].is_string() && !v[i].string().empty(), p, "a tag name")) continue;
                const std::string tag(v[i].string());
                if (tag == "Untagged") continue;  // always there
                if (s.hasTag(tag))
                    r.fail(p, "tag \"" + tag + "\" is listed twice");
                else
                    s.tags_.push_back(tag);
            }
        } else if (key == "ignoreCollisions") {
            if (!r.expect(v, v.is_array(), path, "an array of layer pairs")) continue;
            for (std::size_t i = 0; i < v.size(); ++i) {
                const std::string p = path + "/" + std::to_string(i);
                const JsonValue& pair = v[i];
                if (!r.expect(pair, pair.is_array() && pair.size() == 2, p,
                              "a pair of layers [\"A\", \"B\"]"))
                    continue;
                const int a = layerOf(s, pair[0]), b = layerOf(s, pair[1]);
                if (a < 0) r.fail(p + "/0", "unknown layer " + JsonFile::quote(pair[0]));
                if (b < 0) r.fail(p + "/1", "unknown layer " + JsonFile::quote(pair[1]));
                if (a < 0 || b < 0) continue;
                // Expands wildcards by visiting all 1024 pairs. With a = 32 and b = 3, it clears
                // (x, 3) for each x from 0 to 31, so layer 3 collides with nothing, itself
                // included.
                for (int x = 0; x < 32; ++x)
                    for (int y = 0; y < 32; ++y)
                        if ((a == 32 || a == x) && (b == 32 || b == y)) s.setCollides(x, y, false);
            }
        } else if (key == "scenes") {
            if (!r.expect(v, v.is_array(), path, "an array of scene paths")) continue;
            for (std::size_t i = 0; i < v.size(); ++i) {
                const bool ok = r.expect(v[i], v[i].is_string() && !v[i].string().empty(),
                                         path + "/" + std::to_string(i), "a scene path");
                s.scenes_.push_back(ok ? std::string(v[i].string()) : std::string());
            }
        } else if (key == "extraScenes" || key == "urls") {
            if (!r.expect(v, v.is_object(), path, "an object of names")) continue;
            for (const auto& [nameView, value] : v.members()) {
                const std::string name(nameView);
                std::string p = path;
                JsonFile::appendKey(p, name);
                if (key == "urls") {
                    if (r.expect(value, value.is_string() && isAddress(value.string()), p,
                                 "an https:// or market:// address"))
                        s.urls_[name] = std::string(value.string());
                } else if (r.expect(value, value.is_string() && !value.string().empty(), p, "a scene path")) {
                    s.extraScenes_[name] = std::string(value.string());
                }
            }
        } else if (key == "fixedStep") {
            if (r.expect(v, v.is_number() && v.number() > 0.0 && v.number() <= 1.0, path,
                         "a number of seconds in (0, 1]"))
                s.fixedStep_ = v.number_float();
        } else if (key == "ads" || key == "analytics") {
            // The section is checked only for being an object; its contents are kept as compact
            // JSON text.
            if (r.expect(v, v.is_object(), path, "an object"))
                (key == "ads" ? s.ads_ : s.analytics_) = v.dump();
        } else {
            r.fail(path, "unknown key \"" + key +
                             "\" (expected tags, layers, ignoreCollisions, scenes, extraScenes, fixedStep, "
                             "urls, ads or "
                             "analytics)");
        }
    }
    // All or nothing: one bad entry discards the good ones too, so a caller never gets a mixture
    // of file values and defaults.
    if (errors.size() != before) return ProjectSettings{};
    return s;
}

bool ProjectSettings::hasTag(std::string_view tag) const {
    return std::find(tags_.begin(), tags_.end(), tag) != tags_.end();
}

int ProjectSettings::layerId(std::string_view name) const {
    // Unused layers have empty names, so without this test an empty name would find the first
    // unused layer.
    if (name.empty()) return -1;
    for (std::size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i] == name) return static_cast<int>(i);
    return -1;
}

// Bit b of row a is the answer. Layers outside 0-31 collide with nothing, and the test also keeps
// the shift within the 32-bit row.
bool ProjectSettings::collides(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (collisionMask_[static_cast<std::size_t>(a)] >> b) & 1u;
}

// Writes bit b of row a and bit a of row b, so collides(a, b) and collides(b, a) agree. Layers
// outside 0-31 are ignored.
void ProjectSettings::setCollides(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    // The matrix is symmetric: a pair is one setting.
    const auto set = [collide](std::uint32_t& mask, int bit) {
        if (collide)
            mask |= 1u << bit;
        else
            mask &= ~(1u << bit);
    };
    set(collisionMask_[static_cast<std::size_t>(a)], b);
    set(collisionMask_[static_cast<std::size_t>(b)], a);
}

const std::string& ProjectSettings::scenePath(int buildIndex) const {
    if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= scenes_.size()) return kNone;
    return scenes_[static_cast<std::size_t>(buildIndex)];
}

int ProjectSettings::buildIndexOf(std::string_view path) const {
    // Both sides are normalised, so "scenes/./A.json" finds "scenes/A.json". The comparison is of
    // text and does not touch the disk. Empty entries are passed over, and the first match wins
    // when a scene is listed twice.
    const std::string wanted = std::filesystem::path(path).lexically_normal().generic_string();
    for (std::size_t i = 0; i < scenes_.size(); ++i)
        if (!scenes_[i].empty() &&
            std::filesystem::path(scenes_[i]).lexically_normal().generic_string() == wanted)
            return static_cast<int>(i);
    return -1;
}

const std::string& ProjectSettings::extraScene(std::string_view name) const {
    auto it = extraScenes_.find(name);
    return it == extraScenes_.end() ? kNone : it->second;
}

const std::string& ProjectSettings::url(std::string_view name) const {
    auto it = urls_.find(name);
    return it == urls_.end() ? kNone : it->second;
}

WorldSettings ProjectSettings::toWorldSettings() const {
    WorldSettings w;
    // Skips the built-in "Untagged", which the constructor puts first, so begin() + 1 is valid
    // even when the project declares no tags.
    w.tags.assign(tags_.begin() + 1, tags_.end());
    w.layers = layers_;
    w.fixedStep = fixedStep_;
    return w;
}

}  // namespace bc
