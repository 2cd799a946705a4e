/*
 * Builds the process's default spdlog logger and answers questions about what it has logged. Each
 * message that passes the level goes to three sinks: the console, the capture and the crash tail.
 * A repeated init makes a new logger and console sink but reuses the other two, so captured lines
 * and counts carry over. The query functions go straight to the shared capture.
 */
#include "platform/device/Log.h"

#include <array>
#include <memory>
#include <utility>

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include "platform/device/CrashLogTail.h"
#include "platform/device/LogCapture.h"

namespace bc {

namespace {

// One capture for the whole process, kept across re-inits so a reader never sees it swapped.
const std::shared_ptr<LogCapture>& capture() {
    // Created on first use, so queries work before init and find nothing.
    static const auto sink = std::make_shared<LogCapture>(Log::kDefaultCapacity);
    return sink;
}

}  // namespace

std::optional<spdlog::level::level_enum> Log::parseLevel(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, spdlog::level::level_enum>, 6> kLevels{{
        {"trace", spdlog::level::trace},
        {"debug", spdlog::level::debug},
        {"info", spdlog::level::info},
        {"warn", spdlog::level::warn},
        {"error", spdlog::level::err},
        {"off", spdlog::level::off},
    }};
    for (const auto& [text, level] : kLevels) {
        // The match is exact: "Warn" and "critical" both give nullopt.
        if (text == name) return level;
    }
    return std::nullopt;
}

bool Log::init(std::string_view level, std::size_t capacity) {
    const auto parsed = parseLevel(level);
    if (!parsed) return false;
    init(*parsed, capacity);
    return true;
}

void Log::init(spdlog::level::level_enum level, std::size_t capacity) {
    // Lines from an earlier init stay, up to the new capacity; 0 drops them and stops capturing.
    capture()->setCapacity(capacity);
    auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    // Set on this sink alone, because a pattern set on the logger would replace the crash tail's
    // too.
    console->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
    // The crash report's copy of the last lines: a sink of its own, so a crash reads no locked structure.
    static const auto tail = std::make_shared<CrashLogTail>();
    auto logger = std::make_shared<spdlog::logger>(
        "bladecity", spdlog::sinks_init_list{std::move(console), capture(), tail});
    // The level sits on the logger, so a message below it reaches none of the sinks.
    logger->set_level(level);
    logger->flush_on(spdlog::level::warn);
    // Comes last, so the logger is fully set up before other code can log through it.
    spdlog::set_default_logger(std::move(logger));
}

std::vector<std::string> Log::lines() {
    return capture()->lines();
}

bool Log::contains(std::string_view substring) {
    return capture()->contains(substring);
}

std::uint64_t Log::written() {
    return capture()->written();
}

std::size_t Log::countSince(std::string_view substring, std::uint64_t since, bool* complete) {
    return capture()->countSince(substring, since, complete);
}

void Log::clearCaptured() {
    capture()->clear();
}

}  // namespace bc
