#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include "packages/analytics/AnalyticsService.h"

namespace bc {

// Analytics kept on this machine: every event one line of JSON appended to a file in the data folder
// ({"time": ..., "level": N, "event": NAME, "parameters": {NAME: VALUE}}). Nothing is sent anywhere. No
// event is written, or kept for later, before `consent()` says yes. The file is checked before the first
// write of a run: one whose lines are not all JSON objects is moved aside (NAME.damaged-N) and a new one
// is started.
class LocalAnalyticsLog final : public AnalyticsService {
  public:
    using Consent = std::function<bool()>;
    using Clock = std::function<std::string()>;  // the time written with each event

    LocalAnalyticsLog(std::filesystem::path file, Consent consent, Clock clock);

    bool logEvent(const AnalyticsEvent& event) override;
    const std::filesystem::path& file() const { return file_; }

    // The wall clock's UTC time, as "2027-01-02T01:23:45Z": the app's clock.
    static std::string utcNow();

  private:
    void checkFile();

    std::filesystem::path file_;
    Consent consent_;
    Clock clock_;
    bool checked_ = false;
};

}  // namespace bc
