/*
 * Checks a screenshot request and queues its path and scale; the only thing made on disk here is
 * the folder. A request is queued only after its name, scale and folder have passed, and take()
 * empties the queue.
 */
#include "platform/device/ScreenCapture.h"

#include <system_error>
#include <utility>

#include <spdlog/spdlog.h>

namespace bc {

namespace {

bool isPlainFileName(std::string_view name) {
    // ".." holds no separator, so the loop below would let it through, and joined to the folder it
    // would name the parent.
    if (name.empty() || name == "." || name == "..") return false;
    for (const char c : name)
        if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) return false;
    return true;
}

}  // namespace

bool ScreenCapture::capture(std::string_view fileName, int scale) {
    if (!isPlainFileName(fileName)) {
        spdlog::error("screenshot \"{}\": not a plain file name", fileName);
        return false;
    }
    if (scale < 1 || scale > kMaxScale) {
        spdlog::error("screenshot {}: scale {} is outside 1..{}", fileName, scale, kMaxScale);
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec || !std::filesystem::is_directory(folder_, ec)) {
        spdlog::error("screenshot {}: the folder {} cannot be made ({})", fileName, folder_.string(),
                      ec ? ec.message() : "a file stands in its place");
        return false;
    }
    pending_.push_back({folder_ / std::string(fileName), scale});
    return true;
}

std::vector<ScreenCapture::Request> ScreenCapture::take() {
    return std::exchange(pending_, {});
}

}  // namespace bc
