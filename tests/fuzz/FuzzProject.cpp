// project.json text: the settings read, or the defaults with the reasons.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/data/ProjectSettings.h"
#include "platform/device/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = bc::Log::init("off");
    (void)quiet;
    std::vector<bc::LoadError> errors;
    const bc::ProjectSettings p =
        bc::ProjectSettings::parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json", errors);
    (void)p.toWorldSettings();
    return 0;
}
