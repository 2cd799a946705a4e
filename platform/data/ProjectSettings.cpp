/*
 * Reads the project settings file into one object and answers lookups on it: tags, layers, which
 * layers collide, scenes, named scenes and addresses. Parsing starts from the defaults, takes the
 * layers first and then hands each top-level member to the section reader, which checks the value
 * and stores it. Faults are gathered over the whole file, and a single one makes the result plain
 * defaults instead of a half-read mix. Lookups by name or index report a miss with an empty string
 * or -1.
 */
#include "platform/data/ProjectSettings.h"

#include <algorithm>
#include <cstdlib>

#include "platform/data/JsonDocument.h"
#include "platform/data/JsonFile.h"
#include "platform/data/JsonReader.h"

namespace bc {

namespace {

// What the lookups below return on a miss: they return references, so the empty string must
// outlive the call.
const std::string kNone;
constexpr int kMaxWorkers = 256;
using Names = std::map<std::string, std::string, std::less<>>;

// A layer by name, or by number for the unnamed ones; "*" is every layer.
int layerOf(const ProjectSettings& s, const JsonValue& v) {
    if (v.is_number_integer()) {
        const auto n = v.integer();
        return n >= 0 && n < 32 ? static_cast<int>(n) : -1;
    }
    if (!v.is_string()) return -1;
    // 32 is one past the last layer number and stands for all of them; readIgnoredPairs tests for
    // it. -1 means no such layer.
    if (v.string() == "*") return 32;
    return s.layerId(v.string());
}

bool isAddress(std::string_view url) {
    return url.starts_with("https://") || url.starts_with("market://");
}

// {"8": "Player", ...}: layer names by number.
void readLayers(const JsonReader& r, const JsonValue& v, std::string& path, const ProjectSettings& s,
                std::array<std::string, 32>& layers) {
    r.eachMember(v, path, "an object", [&](std::string_view keyView, const JsonValue& name) {
        // strtol needs a terminated string, which a string_view does not promise, hence the copy.
        const std::string key(keyView);
        char* end = nullptr;
        const long n = std::strtol(key.c_str(), &end, 10);
        // The end pointer catches trailing text such as "8a". An empty key needs its own test,
        // since strtol gives 0 for it with the end at the terminator. Numbers too large for a long
        // come back as its limits and fail the range check.
        if (key.empty() || *end != '\0' || n < 0 || n > 31) {
            r.fail(path, "expected a layer number 0-31 as the key, got \"" + key + "\"");
            return;
        }
        if (!r.expect(name, name.is_string(), path, "a layer name")) return;
        const std::string str(name.string());
        // `layers` is the array inside `s`, so layerId sees the names read so far as well as the
        // default ones: {"8": "Default"} is refused while layer 0 still has that name. An empty
        // name may repeat, as it only leaves a layer unnamed.
        if (!str.empty() && s.layerId(str) >= 0 && s.layerId(str) != n) {
            r.fail(path, "layer name \"" + str + "\" is used twice");
            return;
        }
        layers[static_cast<std::size_t>(n)] = str;
    });
}

void readTags(const JsonReader& r, const JsonValue& v, std::string& path, std::vector<std::string>& tags) {
    r.each(v, path, "an array of tag names", [&](const JsonValue& t) {
        if (!r.expect(t, t.is_string() && !t.string().empty(), path, "a tag name")) return;
        const std::string tag(t.string());
        // The constructor has already put it first in the list, so naming it in the file is
        // neither an addition nor a duplicate.
        if (tag == "Untagged") return;  // always there
        if (std::find(tags.begin(), tags.end(), tag) != tags.end())
            r.fail(path, "tag \"" + tag + "\" is listed twice");
        else
            tags.push_back(tag);
    });
}

// [["A", "B"], ...]: pairs of layers that pass through each other.
void readIgnoredPairs(const JsonReader& r, const JsonValue& v, std::string& path, ProjectSettings& s) {
    r.each(v, path, "an array of layer pairs", [&](const JsonValue& pair) {
        if (!r.expect(pair, pair.is_array() && pair.size() == 2, path, "a pair of layers [\"A\", \"B\"]"))
            return;
        const int a = layerOf(s, pair[0]), b = layerOf(s, pair[1]);
        // Both sides are checked before returning, so a pair with two unknown layers gives two
        // errors, each pointing at its own element.
        if (a < 0) r.fail(path + "/0", "unknown layer " + JsonFile::quote(pair[0]));
        if (b < 0) r.fail(path + "/1", "unknown layer " + JsonFile::quote(pair[1]));
        if (a < 0 || b < 0) return;
        // Either side may be the wildcard. With "A" as layer 3, ["A", "*"] clears 3 against each
        // of 0 to 31, itself included, and ["*", "*"] clears the whole matrix.
        for (int x = 0; x < 32; ++x)
            for (int y = 0; y < 32; ++y)
                if ((a == 32 || a == x) && (b == 32 || b == y)) s.setCollides(x, y, false);
    });
}

void readScenes(const JsonReader& r, const JsonValue& v, std::string& path,
                std::vector<std::string>& scenes) {
    r.each(v, path, "an array of scene paths", [&](const JsonValue& scene) {
        const bool ok = r.expect(scene, scene.is_string() && !scene.string().empty(), path, "a scene path");
        // A faulty entry still takes a slot, so positions in the list match those in the file.
        scenes.push_back(ok ? std::string(scene.string()) : std::string());
    });
}

// {"name": value}, each value checked by `fits` against `what`.
template <class Fits>
void readNames(const JsonReader& r, const JsonValue& v, std::string& path, Names& out, Fits&& fits,
               const char* what) {
    r.eachMember(v, path, "an object of names", [&](std::string_view name, const JsonValue& value) {
        if (r.expect(value, value.is_string() && fits(value.string()), path, what))
            out[std::string(name)] = std::string(value.string());
    });
}

}  // namespace

// The state that a file then changes: one tag, one named layer, and all mask bits set, so that
// every layer collides with every other until a pair is ignored. "Untagged" must stay first, as
// toWorldSettings skips the first tag.
ProjectSettings::ProjectSettings() : fixedStep_(Time::kDefaultFixedStep) {
    tags_.push_back("Untagged");
    layers_[0] = "Default";
    collisionMask_.fill(0xffffffffu);
}

ProjectSettings ProjectSettings::load(const std::filesystem::path& file, std::vector<LoadError>& errors) {
    std::string text;
    const std::string name = file.filename().generic_string();
    // An unreadable file gives the defaults, with the reason in `errors`; the caller tells the two
    // apart by the error list alone.
    if (!JsonFile::read(file, name, text, errors)) return {};
    return parse(text, name, errors);
}

ProjectSettings ProjectSettings::parse(std::string_view text, const std::string& fileName,
                                       std::vector<LoadError>& errors) {
    ProjectSettings s;
    const auto parsed = JsonDocument::parse(text, fileName, errors);
    if (!parsed) return s;
    const JsonValue& doc = parsed->root();
    const JsonReader r(fileName, errors);
    // The list may already hold faults from other files, so success is judged by whether it grew,
    // not by whether it is empty.
    const std::size_t before = r.errorCount();
    std::string path;
    if (!r.expect(doc, doc.is_object(), path, "an object")) return s;
    // Layers first: the collision pairs name them.
    if (const JsonValue* layers = doc.find("layers")) {
        JsonPathStep step(path, "layers");
        readLayers(r, *layers, path, s, s.layers_);
    }
    // The remaining sections do not depend on each other, so the file's order will do.
    for (const auto& [key, value] : doc.members()) {
        JsonPathStep step(path, key);
        s.readSection(r, key, value, path);
    }
    // A new object, because `s` may already hold sections that were read before the fault or after
    // it.
    if (r.errorCount() != before) return ProjectSettings{};
    return s;
}

void ProjectSettings::readSection(const JsonReader& r, std::string_view key, const JsonValue& v,
                                  std::string& path) {
    if (key == "layers") return;  // read first
    // The test readNames applies to each scene path; the addresses use isAddress in its place.
    const auto nonEmpty = [](std::string_view s) { return !s.empty(); };
    if (key == "tags") {
        readTags(r, v, path, tags_);
    } else if (key == "ignoreCollisions") {
        readIgnoredPairs(r, v, path, *this);
    } else if (key == "scenes") {
        readScenes(r, v, path, scenes_);
    } else if (key == "extraScenes") {
        readNames(r, v, path, extraScenes_, nonEmpty, "a scene path");
    } else if (key == "urls") {
        readNames(r, v, path, urls_, isAddress, "an https:// or market:// address");
    } else if (key == "fixedStep") {
        // Integers count as numbers here, so both 1 and 0.02 pass, while 0 and 1.5 are refused and
        // leave the default step.
        if (r.expect(v, v.is_number() && v.number() > 0.0 && v.number() <= 1.0, path,
                     "a number of seconds in (0, 1]"))
            fixedStep_ = v.number_float();
    } else if (key == "workers") {
        if (r.expect(v, v.is_number_integer() && v.integer() >= 0 && v.integer() <= kMaxWorkers, path,
                     "a whole number of worker threads 0-" + std::to_string(kMaxWorkers)))
            workers_ = static_cast<int>(v.integer());
    } else if (key == "ads" || key == "analytics") {
        // Kept as JSON text because the parsed tree is freed when parse returns; only its being an
        // object is checked here.
        if (r.expect(v, v.is_object(), path, "an object")) (key == "ads" ? ads_ : analytics_) = v.dump();
    } else {
        r.unknownKey(
            path, key,
            "expected tags, layers, ignoreCollisions, scenes, extraScenes, fixedStep, workers, urls, "
            "ads or analytics");
    }
}

bool ProjectSettings::hasTag(std::string_view tag) const {
    return std::find(tags_.begin(), tags_.end(), tag) != tags_.end();
}

int ProjectSettings::layerId(std::string_view name) const {
    // Unnamed layers hold an empty string, so without this test an empty name would match the
    // first of them.
    if (name.empty()) return -1;
    for (std::size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i] == name) return static_cast<int>(i);
    return -1;
}

bool ProjectSettings::collides(int a, int b) const {
    // Beyond rejecting unknown layers, the range check keeps the array index and the shift within
    // bounds; a layerId miss of -1 thus collides with nothing.
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    // Bit b of row a: if row 3 is 0xfffffeff, layer 3 misses layer 8 alone.
    return (collisionMask_[static_cast<std::size_t>(a)] >> b) & 1u;
}

// Turning off 3 and 8 clears bit 8 in row 3 and bit 3 in row 8, so collides gives the same answer
// in either order. Numbers outside 0-31 are ignored, and for a layer with itself the same bit is
// written twice.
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
    // The sign is tested before the cast, which would turn -1 into a huge index.
    if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= scenes_.size()) return kNone;
    return scenes_[static_cast<std::size_t>(buildIndex)];
}

int ProjectSettings::buildIndexOf(std::string_view path) const {
    // Both sides are normalised, so "scenes/./a.json" finds "scenes/a.json". Case still counts,
    // and the first match wins if a scene is listed twice.
    const std::string wanted = std::filesystem::path(path).lexically_normal().generic_string();
    for (std::size_t i = 0; i < scenes_.size(); ++i)
        if (!scenes_[i].empty() &&
            std::filesystem::path(scenes_[i]).lexically_normal().generic_string() == wanted)
            return static_cast<int>(i);
    return -1;
}

const std::string& ProjectSettings::extraScene(std::string_view name) const {
    // The map's std::less<> comparator lets it search by string_view without building a string.
    // The reference returned points into this object, or at the shared empty string.
    auto it = extraScenes_.find(name);
    return it == extraScenes_.end() ? kNone : it->second;
}

const std::string& ProjectSettings::url(std::string_view name) const {
    auto it = urls_.find(name);
    return it == urls_.end() ? kNone : it->second;
}

WorldSettings ProjectSettings::toWorldSettings() const {
    WorldSettings w;
    // Leaves out the leading "Untagged"; the constructor adds it and readTags only appends, so
    // there is a first tag to skip.
    w.tags.assign(tags_.begin() + 1, tags_.end());
    w.layers = layers_;
    w.fixedStep = fixedStep_;
    return w;
}

}  // namespace bc
