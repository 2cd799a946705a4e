/*
 * Chooses one assets folder from a fixed order of places and checks that its required entries
 * exist. `locate` stops at the first place that applies, and an incomplete folder there is
 * returned with its error instead of trying the next. File system queries use error codes, so an
 * unreadable place counts as absent rather than throwing.
 */
#include "platform/data/AssetFolder.h"

#include <system_error>

namespace bc {

namespace fs = std::filesystem;

namespace {

// Compares what the paths lead to on disk, not their spelling, so a symlinked build folder still
// matches.
bool sameFolder(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    return !a.empty() && !b.empty() && fs::equivalent(a, b, ec);
}

AssetFolder::Found check(const fs::path& folder) {
    const auto gone = AssetFolder::missing(folder);
    if (!gone.empty()) return {folder, AssetFolder::incomplete(folder, gone)};
    return {folder, {}};
}

}  // namespace

const std::vector<std::string>& AssetFolder::required() {
    static const std::vector<std::string> kRequired{"project.json", "materials.json", "scenes/", "templates/",
                                                    "animators/",   "shaders/",       "sounds/"};
    return kRequired;
}

AssetFolder::Found AssetFolder::locate(const fs::path& named, const Places& places) {
    std::error_code ec;
    // A folder named by the caller is final: if it is absent or incomplete, no other place is
    // tried.
    if (!named.empty()) {
        if (!fs::is_directory(named, ec))
            return {named, "the assets folder " + named.string() + " does not exist"};
        return check(named);
    }
    const fs::path exeDir = places.executable.parent_path();
    // Normalised as text, so "/usr/bin" with "../share/x" reads "/usr/share/x" in messages.
    const fs::path installed = (exeDir / places.installedRelative).lexically_normal();
    // An empty `exeDir` would make the installed path relative to the current directory, so it is
    // skipped.
    if (!exeDir.empty() && fs::is_directory(installed, ec)) return check(installed);
    if (sameFolder(exeDir, places.buildDir) && fs::is_directory(places.sourceAssets, ec)) {
        return check(places.sourceAssets);
    }
    return {installed, "no assets folder: looked in " + installed.string() + " (beside " +
                           places.executable.string() + "); --assets DIR names another"};
}

std::vector<std::string> AssetFolder::missing(const fs::path& folder, const std::vector<std::string>& extra) {
    std::vector<std::string> gone;
    std::error_code ec;
    for (const auto* list : {&required(), &extra}) {
        for (const std::string& entry : *list) {
            // The trailing slash decides the test: a plain file called "scenes" does not satisfy
            // "scenes/".
            const bool isFolder = !entry.empty() && entry.back() == '/';
            const fs::path p = folder / entry;
            if (isFolder ? !fs::is_directory(p, ec) : !fs::is_regular_file(p, ec)) gone.push_back(entry);
        }
    }
    return gone;
}

std::string AssetFolder::incomplete(const fs::path& folder, const std::vector<std::string>& missing) {
    std::string list;
    for (const std::string& m : missing)
        list += (list.empty() ? "" : ", ") + m;
    return "the assets folder " + folder.string() + " is incomplete: missing " + list +
           " (reinstall the game, or name a whole folder with --assets DIR)";
}

fs::path AssetFolder::executablePath() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // An empty result makes `locate` pass over both automatic places, leaving only a named folder.
    return ec ? fs::path() : exe;
}

}  // namespace bc
