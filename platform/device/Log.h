#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <spdlog/common.h>

namespace bc {

// The one place that configures spdlog. Everything else just calls spdlog::info/warn/error.
// Messages go to stderr, into an in-memory capture of the last lines and into the crash report's tail
// (CrashLogTail).
class Log {
  public:
    static constexpr std::size_t kDefaultCapacity = 4096;

    // "trace", "debug", "info", "warn", "error", "off"; anything else is nullopt.
    static std::optional<spdlog::level::level_enum> parseLevel(std::string_view name);

    // False for an unknown level name: nothing is changed and the caller reports it.
    [[nodiscard]] static bool init(std::string_view level, std::size_t capacity = kDefaultCapacity);
    static void init(spdlog::level::level_enum level, std::size_t capacity = kDefaultCapacity);

    // Captured message text, oldest first. Empty until init.
    static std::vector<std::string> lines();
    static bool contains(std::string_view substring);
    // A point in the capture to count from, and the captured lines with `substring` since such a point
    // (`complete`: none of them has been dropped to keep the capture within its capacity, or cleared).
    static std::uint64_t written();
    static std::size_t countSince(std::string_view substring, std::uint64_t since, bool* complete = nullptr);
    static void clearCaptured();
};

}  // namespace bc
