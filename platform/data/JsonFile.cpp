/*
 * Reads a data file whole into a string and passes it to the JSON parser, turning each failure
 * into a load error instead of an exception from the file check. The other functions here build
 * the JSON pointer paths, quoted values and file names that those errors show.
 */
#include "platform/data/JsonFile.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace bc {

bool JsonFile::read(const std::filesystem::path& file, const std::string& fileName, std::string& text,
                    std::vector<LoadError>& errors) {
    // With an error code, is_regular_file returns false where it would otherwise throw, so a
    // folder, a missing file and an unreachable path all end here.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        errors.push_back({fileName, "", "file not found (" + file.generic_string() + ")"});
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    // Tests the file stream, not ss: inserting an empty file's buffer sets the fail bit on ss, so
    // testing that would refuse an empty file as unreadable.
    if (!in) {
        errors.push_back({fileName, "", "cannot read the file"});
        return false;
    }
    text = std::move(ss).str();
    return true;
}

std::shared_ptr<const JsonDocument> JsonFile::load(const std::filesystem::path& file,
                                                   const std::string& fileName,
                                                   std::vector<LoadError>& errors) {
    std::string text;
    if (!read(file, fileName, text, errors)) return nullptr;
    return JsonDocument::parse(text, fileName, errors);
}

void JsonFile::appendKey(std::string& path, std::string_view key) {
    path += '/';
    // Most keys need no escaping: append them whole (find_first_of calls memchr once per character).
    if (std::none_of(key.begin(), key.end(), [](char c) { return c == '~' || c == '/'; })) {
        path += key;
        return;
    }
    // The key "a/b~c" becomes "a~1b~0c", so a slash inside a key is not taken for a new step.
    for (char c : key) {
        if (c == '~')
            path += "~0";
        else if (c == '/')
            path += "~1";
        else
            path += c;
    }
}

void JsonFile::appendIndex(std::string& path, std::size_t index) {
    path += '/';
    path += std::to_string(index);
}

std::string JsonFile::quote(const JsonValue& value) {
    return value.preview(48);
}

std::string JsonFile::displayName(const std::filesystem::path& file,
                                  const std::filesystem::path& assetsRoot) {
    if (file.is_relative()) return file.lexically_normal().generic_string();
    const std::filesystem::path rel =
        file.lexically_normal().lexically_relative(assetsRoot.lexically_normal());
    // With assets in /game/assets, /game/assets/scenes/a.json gives scenes/a.json. A first step of
    // ".." means the file is outside, and an empty result that no relative path exists; both keep
    // the full path.
    if (!rel.empty() && *rel.begin() != "..") return rel.generic_string();
    return file.generic_string();
}

}  // namespace bc
