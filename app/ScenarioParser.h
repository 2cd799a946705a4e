#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/ScenarioStep.h"
#include "platform/data/LoadError.h"

namespace bc {

class TypeRegistry;

// Reads a scenario file and checks it whole: every step kind, component type, field, operation and
// argument, and every animator parameter, state, layer and sound an expectation names, is known before
// the first step runs. Errors name the file and the JSON path.
class ScenarioParser {
  public:
    // Animator graphs and sounds are read from `assetsRoot`.
    static bool parse(const std::filesystem::path& file, const TypeRegistry& registry,
                      const std::filesystem::path& assetsRoot, Scenario& out, std::vector<LoadError>& errors);
    // The same for a file's text, its errors named `fileName`.
    static bool parseText(std::string_view text, const std::string& fileName, const TypeRegistry& registry,
                          const std::filesystem::path& assetsRoot, Scenario& out, std::vector<LoadError>& errors);
};

}  // namespace bc
