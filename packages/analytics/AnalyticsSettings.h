#pragma once
#include <string>
#include <vector>

#include "platform/data/LoadError.h"

namespace bc {

// project.json's "analytics" section: whether events are kept, and the log's file name in the data folder.
struct AnalyticsSettings {
    bool enabled = true;
    std::string log = "analytics.jsonl";

    static AnalyticsSettings parse(const std::string& json, const std::string& fileName,
                                   std::vector<LoadError>& errors);
};

}  // namespace bc
