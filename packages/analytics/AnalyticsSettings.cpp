/*
 * Reads the analytics section into settings that start from their defaults, so a key that is
 * absent or rejected leaves its default standing. A bad value does not end the loop: the keys
 * after it are still read.
 */
#include "packages/analytics/AnalyticsSettings.h"

#include "platform/data/JsonDocument.h"
#include "platform/data/JsonPathStep.h"
#include "platform/data/JsonReader.h"

namespace bc {

AnalyticsSettings AnalyticsSettings::parse(const std::string& json, const std::string& fileName,
                                           std::vector<LoadError>& errors) {
    AnalyticsSettings s;
    const auto doc = JsonDocument::parse(json, fileName, errors);
    if (!doc) return s;
    const JsonReader r(fileName, errors);
    std::string path = "/analytics";
    const JsonValue& root = doc->root();
    if (!r.expect(root, root.is_object(), path, "an object")) return s;
    for (const auto& [key, value] : root.members()) {
        JsonPathStep step(path, key);
        if (key == "enabled") {
            if (r.expect(value, value.is_boolean(), path, "true or false")) s.enabled = value.boolean();
        } else if (key == "log") {
            // A slash or backslash anywhere turns the name down: "a.jsonl" is taken,
            // "logs/a.jsonl" is not, and neither is an empty string.
            const bool plain = value.is_string() && !value.string().empty() &&
                               value.string().find_first_of("/\\") == std::string_view::npos;
            if (r.expect(value, plain, path, "a file name (no folders)")) s.log = std::string(value.string());
        } else {
            r.unknownKey(path, key, "expected enabled or log");
        }
    }
    return s;
}

}  // namespace bc
