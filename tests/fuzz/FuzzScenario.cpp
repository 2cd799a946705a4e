// Scenario text through the up-front check, against the platform's components and the game's assets
// (animator graphs and sounds an expectation names are read from there).
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "app/ScenarioParser.h"
#include "FuzzTypes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bc::TypeRegistry registry = bc::fuzz::platformTypes();
    bc::Scenario s;
    std::vector<bc::LoadError> errors;
    (void)bc::ScenarioParser::parseText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json",
                                        registry, BC_SOURCE_ASSETS, s, errors);
    return 0;
}
