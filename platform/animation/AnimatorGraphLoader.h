#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/LoadError.h"

namespace bc {

class AnimatorGraph;
class TypeRegistry;

// Reads an animator graph file (docs/animator-format.md) and checks all of it: every fault is a load
// error naming the file, the JSON path and what was expected, and a file with any fault gives no graph.
// State behaviour types and event operations are checked against the registry: a behaviour must be a
// registered StateBehaviour type, an event's operation one that some registered type has.
class AnimatorGraphLoader {
  public:
    AnimatorGraphLoader(const TypeRegistry& registry, std::filesystem::path assetsRoot);

    // `file` relative to the assets folder (or absolute); errors name it relative to that folder.
    std::shared_ptr<const AnimatorGraph> loadFile(const std::filesystem::path& file,
                                                  std::vector<LoadError>& errors) const;
    std::shared_ptr<const AnimatorGraph> loadText(std::string_view json, const std::string& fileName,
                                                  std::vector<LoadError>& errors) const;
    const std::filesystem::path& assetsRoot() const { return root_; }

  private:
    const TypeRegistry& registry_;
    std::filesystem::path root_;
};

}  // namespace bc
