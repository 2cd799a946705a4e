/*
 * Checks how the assets folder is found and judged complete, against a throwaway tree on disk.
 * Places lays out an installed prefix, a build folder and a checkout, and from() turns a program's
 * path into the candidates that AssetFolder::locate() picks from. The tests then delete or add
 * entries and look again, so a result depends on what is on disk at the moment of the call.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/data/AssetFolder.h"

namespace bc {
namespace {

namespace fs = std::filesystem;

// A prefix as an install leaves it (bin/bladecity, share/bladecity/...), a build folder and a checkout.
struct Places {
    Places() {
        // The process id keeps test programs running side by side out of each other's tree. Within
        // one process the path is the same for each Places, so two must not be alive at once.
        root = fs::temp_directory_path() / ("bc-assets-" + std::to_string(::getpid()));
        // A run that ended before its destructor leaves its tree behind; leftovers under a reused
        // id would make a partial folder look complete.
        fs::remove_all(root);
        fs::create_directories(root / "prefix/bin");
        fs::create_directories(root / "build");
        std::ofstream(root / "prefix/bin/bladecity");
        fill(root / "prefix/share/bladecity");
        fill(root / "src/assets");
    }
    ~Places() { fs::remove_all(root); }
    static void fill(const fs::path& folder) {
        for (const std::string& entry : AssetFolder::required()) {
            // A required entry ending in a slash is a folder; the others become files holding an
            // empty JSON object.
            if (entry.back() == '/') {
                fs::create_directories(folder / entry);
            } else {
                // An ofstream creates no folders and fails silently without one, so the parent has
                // to exist first.
                fs::create_directories(folder);
                std::ofstream(folder / entry) << "{}";
            }
        }
    }
    // The second value is relative to the program's own folder: prefix/bin/bladecity leads to
    // prefix/share/bladecity.
    AssetFolder::Places from(const fs::path& exe) const {
        return {exe, "../share/bladecity", root / "build", root / "src/assets"};
    }
    fs::path root;
};

TEST(AssetFolder, TheInstalledFolderBesideTheProgramElseTheSourcesFromTheBuildFolder) {
    Places p;
    const fs::path installedExe = p.root / "prefix/bin/bladecity";
    auto found = AssetFolder::locate({}, p.from(installedExe));
    EXPECT_TRUE(found.ok()) << found.error;
    EXPECT_EQ(found.folder, p.root / "prefix/share/bladecity");

    // Beside build/bladecity the installed path would be share/bladecity under the root, which
    // does not exist, so the checkout is used. The program file itself is not created here.
    found = AssetFolder::locate({}, p.from(p.root / "build/bladecity"));
    EXPECT_TRUE(found.ok()) << found.error;
    EXPECT_EQ(found.folder, p.root / "src/assets");

    found = AssetFolder::locate(p.root / "src/assets", p.from(installedExe));  // named wins
    EXPECT_EQ(found.folder, p.root / "src/assets");
    EXPECT_TRUE(found.ok()) << found.error;
}

TEST(AssetFolder, AMissingOrPartialFolderIsAnErrorNamingTheFolderLookedIn) {
    struct Case {
        // Empty removes nothing; an empty `named` likewise means that no folder was asked for.
        const char* remove;  // under the root, before looking
        const char* named;   // --assets, under the root
        const char* exe;
        const char* error;
    };
    const Case cases[] = {
        {"prefix/share/bladecity/materials.json", "", "prefix/bin/bladecity",
         "the assets folder @/prefix/share/bladecity is incomplete: missing materials.json ("},
        {"prefix/share/bladecity/shaders", "", "prefix/bin/bladecity",
         "the assets folder @/prefix/share/bladecity is incomplete: missing shaders/ ("},
        {"prefix/share", "", "prefix/bin/bladecity",
         "no assets folder: looked in @/prefix/share/bladecity (beside @/prefix/bin/bladecity)"},
        // Outside its build folder, a program does not fall back on the checkout.
        {"", "", "elsewhere/bladecity",
         "no assets folder: looked in @/share/bladecity (beside @/elsewhere/bladecity)"},
        {"", "nowhere", "prefix/bin/bladecity", "the assets folder @/nowhere does not exist"},
        {"src/assets/project.json", "src/assets", "prefix/bin/bladecity",
         "the assets folder @/src/assets is incomplete: missing project.json ("},
    };
    for (const Case& c : cases) {
        // Built anew for each row, because the row deletes from it; the destructor clears the tree
        // before the next one reuses the path.
        Places p;
        if (*c.remove) fs::remove_all(p.root / c.remove);
        const auto found =
            AssetFolder::locate(*c.named ? p.root / c.named : fs::path(), p.from(p.root / c.exe));
        std::string expected = c.error;
        // The root is known only at run time, so the table writes it as '@'. The loop relies on
        // the root's path holding no '@' of its own.
        for (auto at = expected.find('@'); at != std::string::npos; at = expected.find('@'))
            expected.replace(at, 1, p.root.string());
        EXPECT_FALSE(found.ok()) << c.remove;
        // A substring is enough: several rows stop at "(" and leave the rest of the message open.
        EXPECT_NE(found.error.find(expected), std::string::npos) << found.error << "\nexpected: " << expected;
    }
}

TEST(AssetFolder, ExtraEntriesAreCheckedBesideTheRequiredOnes) {
    Places p;
    const fs::path folder = p.root / "src/assets";
    EXPECT_TRUE(AssetFolder::missing(folder).empty());
    EXPECT_EQ(AssetFolder::missing(folder, {"scenes/MainMenu.json"}),
              std::vector<std::string>{"scenes/MainMenu.json"});
    // Relies on scenes/ being among the folders that fill() made.
    std::ofstream(folder / "scenes/MainMenu.json") << "{}";
    EXPECT_TRUE(AssetFolder::missing(folder, {"scenes/MainMenu.json"}).empty());
}

}  // namespace
}  // namespace bc
