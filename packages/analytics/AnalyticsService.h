#pragma once
#include <string>

namespace bc {

// One analytics event: a name with one string parameter, and the build index of the scene it happened in.
struct AnalyticsEvent {
    std::string name;
    std::string parameter;
    std::string value;
    int level = -1;
};

// Where the game's analytics events go, as a world service (`world.service<AnalyticsService>()`). The
// game's build keeps them in a local log; a hosted service would implement the same one operation.
class AnalyticsService {
  public:
    virtual ~AnalyticsService() = default;
    // True when the event was kept; false when it was dropped (no consent, the log cannot be written).
    virtual bool logEvent(const AnalyticsEvent& event) = 0;
};

}  // namespace bc
