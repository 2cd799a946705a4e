// Checks every data file of the game: the project settings, each scene of the build list and the extra
// scenes, every scene and template file under assets/, the animator graphs and the materials. Prints each
// error with its file and JSON path; exits 1 when any file has errors. A scene of the build list that does
// not exist yet is reported, not failed, until its level is made. Scenes that load clean are built once
// more to warn about the references they were expected to set and left empty (warnings do not fail), and
// scenes and templates that load clean are built to run the component types' scene checks (a fault fails).
// Every asset file a data file names (a sound, picture or model) must be there (an error otherwise), and
// each state of an animator playing on a skinned figure needs a clip of its name in the model (a warning).
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include <spdlog/spdlog.h>

#include "game/GameTypes.h"
#include "packages/PackageTypes.h"
#include "platform/PlatformTypes.h"
#include "platform/animation/AnimatorGraphLibrary.h"
#include "platform/data/AssetFiles.h"
#include "platform/data/ExpectedReferences.h"
#include "platform/data/JsonFile.h"
#include "platform/data/ProjectSettings.h"
#include "platform/data/SceneFaults.h"
#include "platform/data/SceneLoader.h"
#include "platform/device/Log.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/ModelClipCheck.h"
#include "platform/scene/World.h"
#include "tools/ToolMain.h"

#ifndef BC_SOURCE_ASSETS
#define BC_SOURCE_ASSETS "assets"
#endif

namespace fs = std::filesystem;

namespace {

int validate(int argc, char** argv) {
    const fs::path assets = argc > 1 ? fs::path(argv[1]) : fs::path(BC_SOURCE_ASSETS);
    std::vector<bc::LoadError> errors;
    const bc::ProjectSettings project = bc::ProjectSettings::load(assets / "project.json", errors);
    bc::TypeRegistry registry;
    bc::registerPlatformTypes(registry);
    bc::registerPackageTypes(registry);
    bc::registerGameTypes(registry);
    bc::World world(project.toWorldSettings());
    bc::SceneLoader loader(world, registry, project, assets);

    std::set<std::string> files;
    for (const std::string& s : project.scenes()) {
        std::error_code ec;
        if (fs::exists(assets / s, ec))
            files.insert(s);
        else if (ec)
            errors.push_back({"project.json", "", "scene \"" + s + "\" cannot be looked up: " + ec.message()});
        else
            std::printf("not made yet: %s (build index %d)\n", s.c_str(), project.buildIndexOf(s));
    }
    for (const auto& [name, path] : project.extraScenes())
        files.insert(path);
    for (const char* folder : {"scenes", "templates"}) {
        if (!fs::is_directory(assets / folder)) continue;
        for (const auto& e : fs::recursive_directory_iterator(assets / folder))
            if (e.is_regular_file() && e.path().extension() == ".json")
                files.insert(fs::relative(e.path(), assets).generic_string());
    }
    std::size_t warnings = 0;
    std::size_t faults = 0;
    bc::AnimatorGraphLibrary graphs(world, registry, assets);
    bc::ModelClipCheck clips(assets, graphs);
    auto warn = [&](const std::string& f, const std::vector<std::string>& lines) {
        for (const std::string& line : lines)
            std::printf("warning: %s: %s\n", f.c_str(), line.c_str());
        warnings += lines.size();
    };
    // The asset files a data file names, each there.
    auto assetsOf = [&](const std::string& f) {
        std::vector<bc::LoadError> found;
        if (const auto doc = bc::JsonFile::load(assets / f, f, found))
            found = bc::AssetFiles::missing(doc->root(), f, assets);
        return found;
    };
    auto reportFaults = [&](const std::string& f, const std::vector<std::string>& lines) {
        for (const std::string& line : lines)
            std::printf("fault: %s: %s\n", f.c_str(), line.c_str());
        faults += lines.size();
    };
    for (const std::string& f : files) {
        std::vector<bc::LoadError> found = loader.validate(f);
        if (found.empty()) found = assetsOf(f);
        std::printf("%s %s\n", found.empty() ? "ok    " : "FAILED", f.c_str());
        errors.insert(errors.end(), found.begin(), found.end());
        if (!found.empty()) continue;
        if (f.rfind("templates/", 0) == 0) {
            if (const bc::GameObject* t = loader.loadTemplate(f)) {
                reportFaults(f, bc::SceneFaults::under(*t));
                warn(f, clips.under(*t));
            }
            continue;
        }
        // Built with no services: what components say of their absence is not the file's fault.
        spdlog::set_level(spdlog::level::off);
        const bool built = loader.loadScene(f).ok();
        spdlog::set_level(spdlog::level::warn);
        if (!built) continue;
        warn(f, bc::ExpectedReferences::emptyIn(world));
        warn(f, clips.in(world));
        reportFaults(f, bc::SceneFaults::in(world));
        world.unloadScene();
    }
    if (fs::is_directory(assets / "animators"))
        for (const auto& e : fs::recursive_directory_iterator(assets / "animators")) {
            if (!e.is_regular_file() || e.path().extension() != ".json") continue;
            const std::string f = fs::relative(e.path(), assets).generic_string();
            std::vector<bc::LoadError> found = graphs.validate(f);
            std::printf("%s %s\n", found.empty() ? "ok    " : "FAILED", f.c_str());
            errors.insert(errors.end(), found.begin(), found.end());
            files.insert(f);
        }
    if (fs::exists(assets / "materials.json")) {
        bc::MaterialLibrary materials(world);
        std::vector<bc::LoadError> found = materials.load(assets);
        if (found.empty()) found = assetsOf("materials.json");
        std::printf("%s materials.json\n", found.empty() ? "ok    " : "FAILED");
        errors.insert(errors.end(), found.begin(), found.end());
        files.insert("materials.json");
    }
    if (!errors.empty() || faults > 0) {
        std::printf("%s", bc::describe(errors).c_str());
        std::printf("%zu error(s), %zu fault(s)\n", errors.size(), faults);
        return 1;
    }
    std::printf("%zu file(s), no errors, %zu warning(s)\n", files.size() + 1, warnings);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    (void)bc::Log::init("warn");
    return bc::tools::guardedMain("validate-scenes", [&] { return validate(argc, argv); });
}
