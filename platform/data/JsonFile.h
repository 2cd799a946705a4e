#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/JsonDocument.h"
#include "platform/data/LoadError.h"

namespace bc {

// Reading and parsing one data file, faults reported as load errors (malformed text with line and column),
// and the small helpers every reader of our files shares (JsonReader builds on them).
class JsonFile {
  public:
    static bool read(const std::filesystem::path& file, const std::string& fileName, std::string& text,
                     std::vector<LoadError>& errors);
    // Null on failure, with the reason in `errors`.
    static std::shared_ptr<const JsonDocument> load(const std::filesystem::path& file,
                                                    const std::string& fileName,
                                                    std::vector<LoadError>& errors);

    // JSON pointer steps ("~" and "/" escaped as the pointer syntax wants).
    static void appendKey(std::string& path, std::string_view key);
    static void appendIndex(std::string& path, std::size_t index);
    // A value as an error message quotes it, cut short when long.
    static std::string quote(const JsonValue& value);
    // How files name each other: relative to the assets folder, forward slashes.
    static std::string displayName(const std::filesystem::path& file,
                                   const std::filesystem::path& assetsRoot);
};

}  // namespace bc
