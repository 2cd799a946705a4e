// Plays a story level headless through the player's own inputs, as a tester would:
//   playbot --level N [--data-dir DIR] [--record FILE] [--minutes M] [--quiet] [--story] [--shots DIR]
// It reads the world as a player reads the screen (where the enemies stand, who is awake, the health,
// the HUD) and answers only with the Input service's axes and keys. One line per decision (or, with
// --story, one per event of the run: the start, take-downs, the weapon, kills, the outcome), a verdict at
// the end; exit 0 only when the level-complete panel shows with every enemy counted and the next level
// unlocked. --shots DIR writes pictures of the run's key moments there. docs/playbot.md tells the route
// and the tactics.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "game/GameTypes.h"
#include "packages/PackageTypes.h"
#include "platform/PlatformServices.h"
#include "platform/PlatformTypes.h"
#include "platform/data/ProjectSettings.h"
#include "platform/data/SceneLoader.h"
#include "platform/device/Device.h"
#include "platform/device/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"
#include "platform/input/KeyCode.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/World.h"
#include "tools/playbot/PlayStory.h"
#include "tools/playbot/Playbot.h"
#include "tools/playbot/Routes.h"
#include "tools/playbot/StoryShots.h"
#include "tools/ToolMain.h"
#include "tools/playbot/SoakNoise.h"

#ifndef BC_SOURCE_ASSETS
#define BC_SOURCE_ASSETS "assets"
#endif

namespace {

struct Args {
    int level = 1;
    std::string dataDir;
    std::string record;
    std::string assets = BC_SOURCE_ASSETS;
    std::string shots;
    double minutes = 3.0;
    int soak = 0;  // loops of the level with extra random inputs; 0: one plain run
    bool fromMenu = false;  // start at scene 0 and go through the front end into the level
    unsigned seed = 1;
    bool quiet = false;
    bool story = false;
};

void usage() {
    std::fprintf(stderr,
                 "usage: playbot --level N [--data-dir DIR] [--record FILE] [--minutes M] [--assets DIR] "
                 "[--quiet] [--story] [--shots DIR] [--soak LOOPS [--seed S]] [--from-menu]\n");
}

bool parse(int argc, char** argv, Args& a) {
    for (int i = 1; i < argc; ++i) {
        const std::string key = argv[i];
        if (key == "--quiet") {
            a.quiet = true;
            continue;
        }
        if (key == "--story") {
            a.story = true;
            continue;
        }
        if (key == "--from-menu") {
            a.fromMenu = true;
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
        } else if (key == "--soak") {
            a.soak = static_cast<int>(std::strtol(value, &end, 10));
            if (!end || *end != '\0' || a.soak < 1 || a.soak > 100000) return false;
        } else if (key == "--seed") {
            a.seed = static_cast<unsigned>(std::strtoul(value, &end, 10));
            if (!end || *end != '\0') return false;
        } else if (key == "--data-dir") {
            a.dataDir = value;
        } else if (key == "--record") {
            a.record = value;
        } else if (key == "--assets") {
            a.assets = value;
        } else if (key == "--shots") {
            a.shots = value;
        } else {
            return false;
        }
    }
    return true;
}

// Frames played on after the bot's end (the outcome panel's entrance) until the last picture is taken.
void finishShots(bc::World& world, bc::StoryShots& shots, double start) {
    const int most = static_cast<int>(bc::StoryShots::kLastDelay * 60.0) + 60;
    for (int i = 0; i < most && shots.pending(); ++i) {
        world.frame(1.f / 60.f);
        shots.frame(world.time().time() - start);
    }
}

void printShots(const bc::StoryShots& shots) {
    if (!shots.written().empty()) std::printf("pictures of the run:\n");
    for (const bc::StoryShots::Shot& s : shots.written())
        std::printf("  %s  (%s, %.1f s)\n", s.path.string().c_str(), s.moment.c_str(), s.at);
    for (const std::string& why : shots.failures())
        std::fprintf(stderr, "playbot: no picture: %s\n", why.c_str());
}

// The bot on the loaded level: its decisions or its story as they happen, the pictures, the verdict.
int runBot(const Args& a, bc::World& world, bc::Input& input, const bc::PreferencesStore& prefs,
           std::vector<bc::BotTask> route, bc::SoakNoise* noise = nullptr) {
    using namespace bc;
    if (!a.record.empty() && !input.recording()) input.startRecording(a.record);
    std::unique_ptr<StoryShots> shots;
    if (!a.shots.empty())
        shots = std::make_unique<StoryShots>(world, a.shots, input.screenWidth(), input.screenHeight());
    Playbot::Options options{a.minutes * 60.0, a.quiet || a.story, {}, {}, a.level};
    options.onEvent = [&a, &shots](const BotEvent& e) {
        if (a.story) {
            std::printf("%s\n", PlayStory::line(e).c_str());
            std::fflush(stdout);
        }
        if (shots) shots->note(e);
    };
    if (shots) options.afterFrame = [&shots](double t) { shots->frame(t); };
    if (noise) options.afterFrame = [noise](double) { noise->frame(); };
    const double start = world.time().time();
    Playbot bot(world, input, prefs, std::move(route), std::move(options));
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
    if (shots) finishShots(world, *shots, start);
    std::printf("%s\n", verdict.line.c_str());
    if (shots) printShots(*shots);
    std::fflush(stdout);
    return verdict.won ? 0 : 1;
}

// The front end as a first-time player goes through it: past the splash to the main menu, Return for the
// level selection, the level's number key, then frames until the level is the active scene. False, with
// the reason printed, when a screen never shows.
bool enterFromMenu(bc::World& world, bc::Input& input, const bc::SceneLoader& loader, int level) {
    using namespace bc;
    const auto until = [&](auto&& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            if (done()) return true;
            world.frame(1.f / 60.f);
        }
        return done();
    };
    const auto shown = [&](const char* path) {
        const GameObject* o = world.find(path);
        return o && o->activeInHierarchy();
    };
    const auto tap = [&](KeyCode k) {
        input.post(InputEvent::keyDown(k));
        world.frame(1.f / 60.f);
        input.post(InputEvent::keyUp(k));
        world.frame(1.f / 60.f);
    };
    if (level < 1 || level > 9) {
        std::fprintf(stderr, "playbot: --from-menu takes levels 1 to 9 (a number key each)\n");
        return false;
    }
    if (!until([&] { return shown("Canvas/MainMenu"); }, 30.0)) {
        std::fprintf(stderr, "playbot: the main menu never showed\n");
        return false;
    }
    tap(KeyCode::Return);
    if (!until([&] { return shown("Canvas/LevelSelection"); }, 10.0)) {
        std::fprintf(stderr, "playbot: the level selection never showed\n");
        return false;
    }
    tap(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + level - 1));
    if (!until([&] { return loader.activeSceneIndex() == level; }, 30.0)) {
        std::fprintf(stderr, "playbot: level %d never started from the menu\n", level);
        return false;
    }
    return true;
}

// Resident memory in megabytes, as the kernel counts it.
double residentMegabytes() {
    long pages = 0;
    long resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The level again and again, the bot playing with random extra inputs mixed into its own, each loop's
// outcome reported with what is left alive after it: objects, routines, delayed calls and memory. A loop
// that leaves more each time is a leak; one that crashes is found under the sanitizers (tools/soak.sh).
template <class Load>
int soak(const Args& a, bc::World& world, bc::Input& input, const bc::PreferencesStore& prefs,
         const std::vector<bc::BotTask>& route, Load&& load) {
    Args quiet = a;
    quiet.quiet = true;
    quiet.story = false;
    int worst = 0;
    double gameSeconds = 0;
    for (int loop = 1; loop <= a.soak; ++loop) {
        if (!load()) return 2;
        bc::SoakNoise noise(input, a.seed + static_cast<unsigned>(loop));
        const double start = world.time().time();
        const int r = runBot(quiet, world, input, prefs, route, &noise);
        gameSeconds += world.time().time() - start;
        worst = std::max(worst, r);
        std::printf("soak loop %d/%d: %s, %llu extra inputs; %zu objects, %zu routines, %zu delayed calls, "
                    "%.0f MB resident\n",
                    loop, a.soak, r == 0 ? "won" : "not won", static_cast<unsigned long long>(noise.inputs()),
                    world.objectCount(), world.scheduler().routineCount(), world.scheduler().callCount(),
                    residentMegabytes());
        std::fflush(stdout);
    }
    std::printf("soak: %d loops, %.2f game hours\n", a.soak, gameSeconds / 3600.0);
    // Random inputs may cost the bot its win; the soak is about surviving, so only a crash fails it.
    return 0;
}

// The game as `bladecity --headless --mute --level N` makes it, frame for frame, so that a recording of
// the bot's run replays there to the same end.
int play(const Args& a) {
    using namespace bc;
    // A story's lines are the run's whole output: the game's own log stays off.
    if (!Log::init(a.story ? "off" : a.quiet ? "error" : "warn")) return 2;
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

    const auto route = bc::routeFor(a.level);
    if (!route) {
        std::fprintf(stderr, "playbot: level %d has no route\n", a.level);
        return 2;
    }
    auto load = [&]() {
        auto op = loader.loadSceneAsync(a.level);
        op->wait();
        for (int i = 0; i < 60 * 60 && !op->isDone(); ++i)
            world.frame(1.f / 60.f);
        if (op->isDone() && !op->failed()) return true;
        std::fprintf(stderr, "playbot: level %d did not load:\n%s\n", a.level, describe(op->errors()).c_str());
        return false;
    };
    int result = 2;
    if (a.fromMenu) {
        // Recorded from scene 0's first frame, as `bladecity --level 0 --replay` plays it back.
        auto menu = loader.loadSceneAsync(0);
        menu->wait();
        for (int i = 0; i < 60 * 60 && !menu->isDone(); ++i)
            world.frame(1.f / 60.f);
        if (!menu->isDone() || menu->failed()) {
            std::fprintf(stderr, "playbot: scene 0 did not load:\n%s\n", describe(menu->errors()).c_str());
            return 2;
        }
        if (!a.record.empty()) services->input().startRecording(a.record);
        if (enterFromMenu(world, services->input(), loader, a.level))
            result = runBot(a, world, services->input(), prefs, *route);
    } else if (a.soak == 0) {
        if (load()) result = runBot(a, world, services->input(), prefs, *route);
    } else {
        result = soak(a, world, services->input(), prefs, *route, load);
    }
    services.reset();
    return result;
}
}  // namespace

int main(int argc, char** argv) {
    Args a;
    if (!parse(argc, argv, a)) {
        usage();
        return 2;
    }
    return bc::tools::guardedMain("playbot", [&] { return play(a); });
}
