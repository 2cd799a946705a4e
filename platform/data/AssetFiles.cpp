/*
 * Walks a JSON tree depth first and reports each string that looks like an asset path but has no
 * regular file under the assets folder. One path string is shared by the whole recursion and
 * copied only into an error.
 */
#include "platform/data/AssetFiles.h"

#include <array>
#include <system_error>

#include "platform/data/JsonFile.h"

namespace bc {

namespace {

struct Walk {
    const std::string& file;
    const std::filesystem::path& root;
    std::vector<LoadError>& out;

    void value(const JsonValue& v, std::string& path) const {
        if (v.is_string()) {
            const std::string_view s = v.string();
            std::error_code ec;
            // With the error code overload a failed lookup does not throw; it counts as missing,
            // as does a folder of that name.
            if (AssetFiles::namesAsset(s) && !std::filesystem::is_regular_file(root / std::string(s), ec))
                out.push_back(
                    {file, path, "names \"" + std::string(s) + "\", which is not in the assets folder"});
            return;
        }
        // Each child appends its own step and the path is then cut back to this length, so
        // siblings start from the same parent.
        const std::size_t base = path.size();
        if (v.is_object()) {
            for (const JsonValue::Member& m : v.members()) {
                JsonFile::appendKey(path, m.key);
                value(m.value, path);
                path.resize(base);
            }
        } else if (v.is_array()) {
            for (std::size_t i = 0; i < v.size(); ++i) {
                JsonFile::appendIndex(path, i);
                value(v[i], path);
                path.resize(base);
            }
        }
    }
};

}  // namespace

// The match is case-sensitive and needs something before the ending: "a.wav" names an asset,
// ".wav" and "a.WAV" do not.
bool AssetFiles::namesAsset(std::string_view text) {
    static constexpr std::array<std::string_view, 5> kEndings{".wav", ".ogg", ".png", ".glb", ".gltf"};
    for (std::string_view e : kEndings)
        if (text.size() > e.size() && text.substr(text.size() - e.size()) == e) return true;
    return false;
}

std::vector<LoadError> AssetFiles::missing(const JsonValue& root, const std::string& file,
                                           const std::filesystem::path& assetsRoot) {
    std::vector<LoadError> out;
    std::string path;
    Walk{file, assetsRoot, out}.value(root, path);
    return out;
}

}  // namespace bc
