// Animator graph text, checked against the platform's state behaviours and operations.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "FuzzTypes.h"
#include "platform/animation/AnimatorGraphLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Both statics are built on the first input and reused for later ones; the registry comes
    // first because the loader is constructed with it.
    static const bc::TypeRegistry registry = bc::fuzz::platformTypes();
    static const bc::AnimatorGraphLoader loader(registry, BC_SOURCE_ASSETS);
    // Collected and then dropped: text that fails to load is an expected outcome.
    std::vector<bc::LoadError> errors;
    (void)loader.loadText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json", errors);
    return 0;
}
