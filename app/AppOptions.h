#pragma once
#include <string>

namespace bc {

// What the command line asked for.
struct AppOptions {
    static constexpr int kMaxLevel = 99;          // build indices run 0 to this
    static constexpr double kMaxSeconds = 1e7;    // --seconds: about four months of play
    static constexpr long kMaxFrames = 1L << 40;  // --frames
    static constexpr int kMaxWorkers = 256;       // --workers
    int level = 0;                                // build index to start at (0: the main menu)
    std::string scene;  // a scene by name from the project's extra scenes, or a path under assets/
    bool headless = false;
    double seconds = -1;  // stop after this much real time (negative: run until quit)
    long frames = -1;     // stop after this many frames
    bool mute = false;
    std::string dataDir;    // where saves live; empty: the user's data folder
    std::string assetsDir;  // empty: the installed assets beside the executable, or the sources' in a build
    std::string scenario;   // a scenario file to run instead of playing
    std::string record;     // write the run's input events here
    std::string replay;     // play a recorded run's input events back
    std::string logLevel = "info";
    int windowWidth = 1280;  // the window (and a headless screenshot's) size in pixels
    int windowHeight = 720;
    bool fullscreen = false;
    bool gles = false;  // draw with OpenGL ES 3.0 as a phone does (the desktop's OpenGL when it cannot)
    std::string screenshot;  // write the last frame here as a PNG at exit
    int screenshotScale = 1;
    bool inspector = false;      // open the inspector overlay at start (window runs)
    bool crashTest = false;      // crash on purpose a few frames in (checks the crash report)
    bool crashInReport = false;  // the same, and crash again while the report is written
    // The phone's profile: the touch screen as the only input, the window's size as the phone's screen
    // (its notch and corners kept clear of the HUD), the low graphics level until the player picks one.
    bool phone = false;
    std::string ads;             // the ad networks: "test" or "null"; empty: the project's setting
    int workers = -1;            // the most worker threads for the batched queries; -1: the project's
};

}  // namespace bc
