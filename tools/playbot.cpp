// Plays a story level headless through the player's own inputs, as a tester would:
//   playbot --level 1 [--data-dir DIR] [--record FILE] [--minutes M] [--quiet]
// It reads the world as a player reads the screen (where the enemies stand, who is awake, the health,
// the HUD) and answers only with the Input service's axes and keys. One line per decision, a verdict at
// the end; exit 0 only when the level-complete panel shows with every enemy counted and the next level
// unlocked. docs/playbot.md tells the route and the tactics.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "game/GameTypes.h"
#include "packages/PackageTypes.h"
#include "platform/PlatformServices.h"
#include "platform/PlatformTypes.h"
#include "platform/data/ProjectSettings.h"
#include "platform/data/SceneLoader.h"
#include "platform/device/Device.h"
#include "platform/device/Log.h"
#include "platform/input/Input.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/World.h"
#include "tools/playbot/LevelOneRoute.h"
#include "tools/playbot/Playbot.h"

#ifndef BC_SOURCE_ASSETS
#define BC_SOURCE_ASSETS "assets"
#endif

namespace {

struct Args {
    int level = 1;
    std::string dataDir;
    std::string record;
    std::string assets = BC_SOURCE_ASSETS;
    double minutes = 3.0;
    bool quiet = false;
};

void usage() {
    std::fprintf(stderr,
                 "usage: playbot --level 1 [--data-dir DIR] [--record FILE] [--minutes M] [--assets DIR] "
                 "[--quiet]\n");
}

bool parse(int argc, char** argv, Args& a) {
    for (int i = 1; i < argc; ++i) {
        const std::string key = argv[i];
        if (key == "--quiet") {
            a.quiet = true;
            continue;
        }
        if (i + 1 >= argc) return false;
        const char* value = argv[++i];
        char* end = nullptr;
        if (key == "--level") {
            a.level = static_cast<int>(std::strtol(value, &end, 10));
            if (!end || *end != '\0') return false;
        } else if (key == "--minutes") {
            a.minutes = std::strtod(value, &end);
            if (!end || *end != '\0' || !(a.minutes > 0.0) || a.minutes > 60.0) return false;
        } else if (key == "--data-dir") {
            a.dataDir = value;
        } else if (key == "--record") {
            a.record = value;
        } else if (key == "--assets") {
            a.assets = value;
        } else {
            return false;
        }
    }
    return true;
}

// The game as `bladecity --headless --mute --level N` makes it, frame for frame, so that a recording of
// the bot's run replays there to the same end.
int play(const Args& a) {
    using namespace bc;
    if (!Log::init(a.quiet ? "error" : "warn")) return 2;
    const std::filesystem::path assets(a.assets);
    std::vector<LoadError> errors;
    ProjectSettings project = ProjectSettings::load(assets / "project.json", errors);
    if (!errors.empty()) {
        std::fprintf(stderr, "playbot: the project settings are not usable:\n%s\n", describe(errors).c_str());
        return 2;
    }
    TypeRegistry registry;
    registerPlatformTypes(registry);
    registerPackageTypes(registry);
    registerGameTypes(registry);
    const std::filesystem::path dataDir = PreferencesStore::defaultDataDir(a.dataDir);
    PreferencesStore prefs(dataDir / PreferencesStore::kFileName);
    Device device;
    World world(project.toWorldSettings());
    SceneLoader loader(world, registry, project, assets);
    PlatformServices::Options so;
    so.assetsRoot = assets;
    so.cacheDir = dataDir / "cache";
    so.mute = true;
    auto services = std::make_unique<PlatformServices>(world, registry, project, &loader, so);
    world.setService(&prefs);
    device.setAddresses(project.urls());
    world.setService(&device);
    world.setService(&loader);
    world.setService(&project);
    loader.setWaitForReads(true);

    auto op = loader.loadSceneAsync(a.level);
    op->wait();
    for (int i = 0; i < 60 * 60 && !op->isDone(); ++i)
        world.frame(1.f / 60.f);
    if (!op->isDone() || op->failed()) {
        std::fprintf(stderr, "playbot: level %d did not load:\n%s\n", a.level,
                     describe(op->errors()).c_str());
        return 2;
    }
    if (a.level != 1) {
        std::fprintf(stderr, "playbot: only level 1 has a route\n");
        return 2;
    }
    Input& input = services->input();
    if (!a.record.empty()) input.startRecording(a.record);

    Playbot bot(world, input, prefs, levelOneRoute(), {a.minutes * 60.0, a.quiet});
    const Playbot::Verdict verdict = bot.run();
    if (!a.record.empty()) {
        if (!input.stopRecording()) {
            std::fprintf(stderr, "playbot: the recording %s could not be written\n", a.record.c_str());
            return 1;
        }
        std::printf("bot: recording %s: %lld frames (%.2f s)\n", a.record.c_str(),
                    static_cast<long long>(bot.framesPlayed()),
                    static_cast<double>(bot.framesPlayed()) / 60.0);
    }
    std::printf("%s\n", verdict.line.c_str());
    std::fflush(stdout);
    services.reset();
    return verdict.won ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Args a;
    if (!parse(argc, argv, a)) {
        usage();
        return 2;
    }
    return play(a);
}
