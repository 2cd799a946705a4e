#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace bc {

// Finds the game's assets folder the way a player's copy needs it found, from the executable's own
// location: named on the command line; else installed beside it (<prefix>/bin/bladecity reads
// <prefix>/share/bladecity); else, for an executable still in its build folder, the sources' assets.
// A folder that is missing or incomplete is an error that names the folder looked in.
class AssetFolder {
  public:
    struct Places {
        std::filesystem::path executable;         // the running program
        std::filesystem::path installedRelative;  // from the executable's folder: "../share/bladecity"
        std::filesystem::path buildDir;           // where the build puts the executable
        std::filesystem::path sourceAssets;       // the checkout's assets, for a build-tree executable
    };
    struct Found {
        std::filesystem::path folder;
        std::string error;  // empty when `folder` is usable
        bool ok() const { return error.empty(); }
    };

    // What every assets folder holds (files, and folders ending in '/').
    static const std::vector<std::string>& required();

    static Found locate(const std::filesystem::path& named, const Places& places);
    // The entries of required() and `extra` (paths under the folder) that are not there.
    static std::vector<std::string> missing(const std::filesystem::path& folder,
                                            const std::vector<std::string>& extra = {});
    // "the assets folder F is incomplete: a, b missing (...)".
    static std::string incomplete(const std::filesystem::path& folder,
                                  const std::vector<std::string>& missing);
    // The running program's own path (/proc/self/exe), or empty where it cannot be read.
    static std::filesystem::path executablePath();
};

}  // namespace bc
