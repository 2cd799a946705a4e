#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace bc {

// Writes a short report when the program dies of a fatal signal (SIGSEGV, SIGBUS, SIGFPE, SIGILL,
// SIGABRT): the version, the scene, the frame, a backtrace and the last log lines, into a file of its own
// in its folder (crash-<UTC time>-<pid>.txt), and prints where it went. It writes nothing else: the saves
// are never opened or flushed by it. The handler uses only async-signal-safe calls on memory set aside
// beforehand, runs on a stack of its own (a stack overflow still gets its report) and leaves the signal
// to its default action afterwards; a crash inside it ends the program, never enters it again.
// One per process: everything is static.
class CrashReporter {
  public:
    // Creates `folder` and sets the handlers up; false when the folder cannot be made or a handler not
    // set. `version` is what the report names ("0.1.0 (abc123)").
    static bool install(const std::filesystem::path& folder, std::string_view version);

    // What the game is and does, kept for the report (cheap: the frame is one store).
    static void noteVersion(std::string_view version);
    static void noteScene(std::string_view path, int buildIndex);
    static void noteFrame(std::int64_t frame);

    // The report a crash left for the next start, once: its path, and the note removed so that it is
    // told only once.
    static std::optional<std::filesystem::path> takePreviousReport(const std::filesystem::path& folder);

    // The report as the handler writes it, to any file (tests read it).
    static void writeReport(int fd, int signal, const void* address);

    // A deliberate crash, for checking the report: a write through a null pointer. With `inReport`, the
    // handler crashes again half-way through its report.
    [[noreturn]] static void crashForTest(bool inReport);
};

}  // namespace bc
