#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/LoadError.h"
#include "platform/scene/World.h"

namespace bc {

class JsonReader;
class JsonValue;

// What assets/project.json says about the whole game: tags, layers and which of them collide, the scenes
// by build index, the fixed step, the pages the menu opens, and the ad and analytics settings (kept as
// JSON text for the services that read them).
class ProjectSettings {
  public:
    ProjectSettings();

    // A file that fails to read or check gives the defaults and says why in `errors`.
    static ProjectSettings load(const std::filesystem::path& file, std::vector<LoadError>& errors);
    static ProjectSettings parse(std::string_view json, const std::string& fileName,
                                 std::vector<LoadError>& errors);

    // "Untagged" first, then the project's own.
    const std::vector<std::string>& tags() const { return tags_; }
    bool hasTag(std::string_view tag) const;
    // 32 layers by number; an empty name is an unused layer.
    const std::array<std::string, 32>& layers() const { return layers_; }
    int layerId(std::string_view name) const;  // -1 when no layer has that name
    bool collides(int a, int b) const;
    void setCollides(int a, int b, bool collide);

    // Scenes by build index (0: main menu, 1-10: story levels), paths relative to the assets folder.
    const std::vector<std::string>& scenes() const { return scenes_; }
    const std::string& scenePath(int buildIndex) const;  // empty when there is no such scene
    int buildIndexOf(std::string_view path) const;       // -1 when the path is not in the list
    // Scenes outside the story, by name ("demo").
    const std::map<std::string, std::string, std::less<>>& extraScenes() const { return extraScenes_; }
    const std::string& extraScene(std::string_view name) const;

    float fixedStep() const { return fixedStep_; }
    // Pages the menu opens, by name ("store", "developer", "privacy"): https:// or market:// addresses.
    const std::map<std::string, std::string, std::less<>>& urls() const { return urls_; }
    const std::string& url(std::string_view name) const;
    // At most this many worker threads for the batched queries (0: everything on the main thread); -1
    // when the project sets no cap (the machine's cores less one).
    int workers() const { return workers_; }
    const std::string& adsJson() const { return ads_; }
    const std::string& analyticsJson() const { return analytics_; }

    WorldSettings toWorldSettings() const;

  private:
    // One top-level key of the file; `path` is at it.
    void readSection(const JsonReader& r, std::string_view key, const JsonValue& v, std::string& path);

    std::vector<std::string> tags_;
    std::array<std::string, 32> layers_{};
    std::array<std::uint32_t, 32> collisionMask_{};
    std::vector<std::string> scenes_;
    std::map<std::string, std::string, std::less<>> extraScenes_;
    float fixedStep_;
    std::map<std::string, std::string, std::less<>> urls_;
    int workers_ = -1;
    std::string ads_ = "{}";
    std::string analytics_ = "{}";
};

}  // namespace bc
