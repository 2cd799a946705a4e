// Recorded input text: the events read back, and written out again when they read clean.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/device/Log.h"
#include "platform/input/InputRecording.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = bc::Log::init("off");
    (void)quiet;
    std::vector<bc::LoadError> errors;
    const auto r =
        bc::InputRecording::parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json", errors);
    if (r) (void)r->toJson();
    return 0;
}
