/*
 * Appends each event that has consent to a local file as one JSON line. logEvent asks for consent
 * first, then, once per object, has checkFile scan the file and move a damaged one aside, and only
 * then opens it for appending. The file is opened anew for each event, so no handle is held
 * between calls.
 */
#include "packages/analytics/LocalAnalyticsLog.h"

#include <chrono>
#include <fstream>

#include <fmt/chrono.h>
#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

namespace bc {

namespace {

// Every line a JSON object; an empty file is fine, and so is a last line still ending in a newline.
bool wellFormed(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return true;  // nothing there yet
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        // The last argument turns exceptions off: a broken line comes back as a discarded value,
        // tested below.
        const auto parsed = nlohmann::json::parse(line, nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object()) return false;
    }
    return true;
}

std::filesystem::path freeAside(const std::filesystem::path& file) {
    // The first free number wins: with ".damaged-1" taken the name ends in ".damaged-2", so an
    // earlier damaged log is not overwritten.
    for (int n = 1;; ++n) {
        std::filesystem::path aside = file;
        aside += ".damaged-" + std::to_string(n);
        std::error_code ec;
        if (!std::filesystem::exists(aside, ec)) return aside;
    }
}

}  // namespace

LocalAnalyticsLog::LocalAnalyticsLog(std::filesystem::path file, Consent consent, Clock clock)
    : file_(std::move(file)), consent_(std::move(consent)), clock_(std::move(clock)) {}

std::string LocalAnalyticsLog::utcNow() {
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    return fmt::format("{:%Y-%m-%dT%H:%M:%SZ}", now);
}

void LocalAnalyticsLog::checkFile() {
    // Set before the work, so a rename that fails is not tried again at every event.
    checked_ = true;
    std::error_code ec;
    // A directory under the log's name cannot be appended to, so it is moved aside like a damaged
    // file.
    if (std::filesystem::is_directory(file_, ec) || !wellFormed(file_)) {
        const std::filesystem::path aside = freeAside(file_);
        std::filesystem::rename(file_, aside, ec);
        if (ec)
            spdlog::warn("analytics: {} is damaged and could not be moved aside: {}", file_.string(), ec.message());
        else
            spdlog::warn("analytics: {} is damaged; moved to {}, a new log is started", file_.string(),
                         aside.filename().string());
    }
}

bool LocalAnalyticsLog::logEvent(const AnalyticsEvent& event) {
    // An empty function counts as no consent. It is asked at every event, so a changed answer
    // holds from the next one on.
    if (!consent_ || !consent_()) {
        spdlog::debug("analytics: \"{}\" not kept: no consent given", event.name);
        return false;
    }
    if (!checked_) checkFile();
    nlohmann::json line = {{"time", clock_ ? clock_() : utcNow()},
                           {"level", event.level},
                           {"event", event.name},
                           {"parameters", {{event.parameter, event.value}}}};
    // This error is not looked at: if the folder is missing, the open below fails and the stream
    // test reports it.
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    std::ofstream out(file_, std::ios::app | std::ios::binary);
    out << line.dump() << '\n';
    // Flushed before the test, so that an error in writing out the buffer shows in the stream's
    // state.
    out.flush();
    if (!out) {
        spdlog::warn("analytics: \"{}\" could not be written to {}", event.name, file_.string());
        return false;
    }
    return true;
}

}  // namespace bc
