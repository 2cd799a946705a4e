// Animator graph text, checked against the platform's state behaviours and operations.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/PlatformTypes.h"
#include "platform/animation/AnimatorGraphLoader.h"
#include "platform/device/Log.h"
#include "platform/reflect/TypeRegistry.h"

namespace {

bc::TypeRegistry types() {
    (void)bc::Log::init("off");
    bc::TypeRegistry r;
    bc::registerPlatformTypes(r);
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bc::TypeRegistry registry = types();
    static const bc::AnimatorGraphLoader loader(registry, BC_SOURCE_ASSETS);
    std::vector<bc::LoadError> errors;
    (void)loader.loadText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json", errors);
    return 0;
}
