/*
 * Turns the command line into AppOptions, refuses what cannot work and hands the rest to bc::App,
 * whose run() gives the exit code. Checks come in three stages: CLI11's validators while parsing,
 * then the window size, then the files to be written. The last two print to stderr and return 2,
 * before the App is built.
 */
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <CLI/CLI.hpp>

#include "app/App.h"
#include "app/BuildInfo.h"

namespace {

// A number that is finite and within [min, max]; NaN passes CLI11's own range check, so it is named here.
CLI::Validator finiteIn(double min, double max) {
    return CLI::Validator(
        [min, max](std::string& s) -> std::string {
            double v = 0;
            // For CLI11 an empty string means the value is good; any other string is the error
            // message.
            if (CLI::detail::lexical_cast(s, v) && std::isfinite(v) && v >= min && v <= max) return {};
            // The fixed words take 33 characters and %g at most 13 for each number, so with the
            // final null 60 of the 64 are used.
            char range[64];
            std::snprintf(range, sizeof range, "expected a number from %g to %g, got ", min, max);
            return range + s;
        },
        "FINITE");
}

// A file the run will write at its end can be written now: refused before the run, not found out after it.
bool writable(const char* option, const std::string& file) {
    // Empty means the option was not given, so there is nothing to check.
    if (file.empty()) return true;
    std::error_code ec;
    // Asked before opening, because opening creates a missing file, and only a file created by
    // this test may be removed.
    const bool existed = std::filesystem::exists(file, ec);
    // Append mode leaves the contents of an existing file alone; plain output mode would empty it
    // before the run has begun.
    std::ofstream out(file, std::ios::app | std::ios::binary);
    const bool ok = out.is_open();
    // Closed before the removal, since Windows does not delete a file that is held open like this.
    out.close();
    if (ok && !existed) std::filesystem::remove(file, ec);
    if (!ok) std::fprintf(stderr, "%s: cannot write \"%s\"\n", option, file.c_str());
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    // CLI11 writes straight into these members while parsing; an option left out keeps its default
    // from AppOptions.
    bc::AppOptions o;
    CLI::App cli{"Blade City"};
    cli.set_version_flag("--version", "Blade City " + bc::BuildInfo::describe());
    cli.add_option("--level", o.level, "Start at this build index (0: the main menu)")
        ->check(CLI::Range(0, bc::AppOptions::kMaxLevel));
    cli.add_option("--scene", o.scene, "Start in a scene by name (\"demo\") or path under the assets folder");
    cli.add_flag("--headless", o.headless, "No window, no GPU");
    cli.add_option("--seconds", o.seconds, "Stop after this many seconds")
        ->check(finiteIn(0, bc::AppOptions::kMaxSeconds));
    // The bound is 0L because CLI::Range needs both ends to have the same type.
    cli.add_option("--frames", o.frames, "Stop after this many frames")
        ->check(CLI::Range(0L, bc::AppOptions::kMaxFrames));
    cli.add_flag("--mute", o.mute, "No sound");
    cli.add_option("--data-dir", o.dataDir, "Where saves are kept (default: the user's data folder)");
    cli.add_option("--assets", o.assetsDir,
                   "The assets folder (default: the installed one beside the program)");
    cli.add_option("--scenario", o.scenario, "Run a scenario file (JSON steps) and exit with its result");
    cli.add_option("--record", o.record, "Record the run's input events to a file");
    cli.add_option("--replay", o.replay, "Replay recorded input events (the run reaches the same result)")
        ->check(CLI::ExistingFile);
    cli.add_option("--log-level", o.logLevel, "trace, debug, info, warn, error or off");
    std::string windowed;
    cli.add_option("--windowed", windowed, "Window size, WxH (default 1280x720)");
    cli.add_flag("--fullscreen", o.fullscreen, "Fill the screen");
    cli.add_option("--screenshot", o.screenshot, "Write the last frame as a PNG at exit (headless too)");
    cli.add_option("--scale", o.screenshotScale, "The screenshot at this many times the window size")
        ->check(CLI::Range(1, 8));
    cli.add_option("--ads", o.ads, "The ad networks: test (drawn test ads) or null (none, the default)")
        ->check(CLI::IsMember({"test", "null"}));
    cli.add_option(
           "--workers", o.workers,
           "At most this many worker threads for the queries (0: all on the main thread; default: the "
           "project's cap, or the cores less one)")
        ->check(CLI::Range(0, bc::AppOptions::kMaxWorkers));
    cli.add_flag("--inspector", o.inspector, "Open the inspector overlay at start (F1 shows and hides it)");
    // Hidden (no group): deliberate crashes, for checking the crash report.
    cli.add_flag("--crash-test", o.crashTest)->group("");
    cli.add_flag("--crash-test-in-report", o.crashInReport)->group("");
    // The macro returns from main on a parse error, and also after --help or --version, so nothing
    // below runs then.
    CLI11_PARSE(cli, argc, argv);
    // Both numbers must be read: "800x600" gives 2, "800" gives 1 and is refused. Without the
    // option the size in o stays as it was.
    if (!windowed.empty() && std::sscanf(windowed.c_str(), "%dx%d", &o.windowWidth, &o.windowHeight) != 2) {
        std::fprintf(stderr, "--windowed: expected WIDTHxHEIGHT, got \"%s\"\n", windowed.c_str());
        return 2;
    }
    // Catches what parses but cannot be used, such as 0x600; 1 and 16384 are still allowed.
    if (o.windowWidth < 1 || o.windowHeight < 1 || o.windowWidth > 16384 || o.windowHeight > 16384) {
        std::fprintf(stderr, "--windowed: %dx%d is not a usable size\n", o.windowWidth, o.windowHeight);
        return 2;
    }
    // Comes last because it touches the disk: a bad window size is refused before any file is
    // opened.
    if (!writable("--record", o.record) || !writable("--screenshot", o.screenshot)) return 2;
    return bc::App(o).run();
}
