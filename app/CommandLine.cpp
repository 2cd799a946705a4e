/*
 * Turns the program's arguments into the options the app runs with, or into an exit code when the
 * run must not start. CLI11 fills the options directly through references and checks each value as
 * it parses; the two sizes come in as text and are read afterwards. The probes of the output files
 * come last, once everything else has been accepted. Fields already written stay written when a
 * later check refuses, so the options only count when no exit code comes back.
 */
#include "app/CommandLine.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include <CLI/CLI.hpp>

#include "app/BuildInfo.h"
#include "platform/device/PhoneScreen.h"

namespace bc {

namespace {

// A number that is finite and within [min, max]; NaN passes CLI11's own range check, so it is named here.
CLI::Validator finiteIn(double min, double max) {
    // CLI11 takes an empty string as a pass and other text as the refusal. With bounds 0 and 1e7,
    // the input 1e8 gives "expected a number from 0 to 1e+07, got 1e8".
    return CLI::Validator(
        [min, max](std::string& s) -> std::string {
            double v = 0;
            if (CLI::detail::lexical_cast(s, v) && std::isfinite(v) && v >= min && v <= max) return {};
            char range[64];
            std::snprintf(range, sizeof range, "expected a number from %g to %g, got ", min, max);
            return range + s;
        },
        "FINITE");
}

// A file the run will write at its end can be written now: refused before the run, not found out after it.
bool writable(const char* option, const std::string& file, std::ostream& err) {
    if (file.empty()) return true;
    std::error_code ec;
    const bool existed = std::filesystem::exists(file, ec);
    // Append mode creates a missing file but leaves the contents of an existing one alone, where
    // plain output mode would empty it. Remembering whether the file was there lets the probe
    // remove only what it made itself.
    std::ofstream out(file, std::ios::app | std::ios::binary);
    const bool ok = out.is_open();
    out.close();
    if (ok && !existed) std::filesystem::remove(file, ec);
    if (!ok) err << option << ": cannot write \"" << file << "\"\n";
    return ok;
}

// The phone's screen is the window's (and a headless screenshot's) size.
bool phoneScreen(const std::string& text, AppOptions& o, std::ostream& err) {
    std::string error;
    if (!PhoneScreen::parse(text, o.windowWidth, o.windowHeight, error)) {
        err << "--screen: " << error << "\n";
        return false;
    }
    return true;
}

}  // namespace

std::optional<int> CommandLine::parse(int argc, const char* const* argv, AppOptions& o, std::ostream& out,
                                      std::ostream& err) {
    CLI::App cli{"Blade City"};
    cli.set_version_flag("--version", "Blade City " + BuildInfo::describe());
    cli.add_option("--level", o.level, "Start at this build index (0: the main menu)")
        ->check(CLI::Range(0, AppOptions::kMaxLevel));
    cli.add_option("--scene", o.scene, "Start in a scene by name (\"demo\") or path under the assets folder");
    cli.add_flag("--headless", o.headless, "No window, no GPU");
    // The checks see only values that were typed, so the negative defaults of --seconds, --frames
    // and --workers survive as "not given", while a typed -1 is refused.
    cli.add_option("--seconds", o.seconds, "Stop after this many seconds")
        ->check(finiteIn(0, AppOptions::kMaxSeconds));
    cli.add_option("--frames", o.frames, "Stop after this many frames")
        ->check(CLI::Range(0L, AppOptions::kMaxFrames));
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
    auto* windowedOption = cli.add_option("--windowed", windowed, "Window size, WxH (default 1280x720)");
    // Both --windowed and --screen end up in the same width and height. Excluding the first here
    // and tying --screen to --phone below means at most one of them sets the size.
    auto* phone = cli.add_flag("--phone", o.phone,
                               "Play as on a phone: touch only, the phone's screen and safe area, the low "
                               "graphics level until one is chosen")
                      ->excludes(windowedOption);
    std::string screen;
    cli.add_option("--screen", screen,
                   "The phone's screen, WxH: 1024x576, 1280x720 (the default), 2400x1080 or 1600x720; at "
                   "least 800x480")
        ->needs(phone);
    cli.add_flag("--fullscreen", o.fullscreen, "Fill the screen");
    cli.add_flag("--gles", o.gles, "Draw with OpenGL ES 3.0, as a phone does (else the desktop's OpenGL)");
    cli.add_option("--screenshot", o.screenshot, "Write the last frame as a PNG at exit (headless too)");
    cli.add_option("--scale", o.screenshotScale, "The screenshot at this many times the window size")
        ->check(CLI::Range(1, 8));
    cli.add_option("--ads", o.ads, "The ad networks: test (drawn test ads) or null (none, the default)")
        ->check(CLI::IsMember({"test", "null"}));
    cli.add_option(
           "--workers", o.workers,
           "At most this many worker threads for the queries (0: all on the main thread; default: the "
           "project's cap, or the cores less one)")
        ->check(CLI::Range(0, AppOptions::kMaxWorkers));
    cli.add_flag("--inspector", o.inspector, "Open the inspector overlay at start (F1 shows and hides it)");
    // Hidden (no group): deliberate crashes, for checking the crash report.
    cli.add_flag("--crash-test", o.crashTest)->group("");
    cli.add_flag("--crash-test-in-report", o.crashInReport)->group("");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help and the version also arrive as a ParseError: exit prints them to out and returns 0,
        // while real errors go to err with a nonzero code.
        return cli.exit(e, out, err);
    }
    // sscanf counts the numbers it converted: 800x600 gives 2 and passes, 800 alone gives 1 and is
    // refused. An empty text skips this and keeps the size as it was.
    if (!windowed.empty() && std::sscanf(windowed.c_str(), "%dx%d", &o.windowWidth, &o.windowHeight) != 2) {
        err << "--windowed: expected WIDTHxHEIGHT, got \"" << windowed << "\"\n";
        return 2;
    }
    // Zero and negative numbers get through %d above and are stopped here.
    if (o.windowWidth < 1 || o.windowHeight < 1 || o.windowWidth > 16384 || o.windowHeight > 16384) {
        err << "--windowed: " << o.windowWidth << "x" << o.windowHeight << " is not a usable size\n";
        return 2;
    }
    if (!screen.empty() && !phoneScreen(screen, o, err)) return 2;
    if (!writable("--record", o.record, err) || !writable("--screenshot", o.screenshot, err)) return 2;
    return std::nullopt;
}

}  // namespace bc
