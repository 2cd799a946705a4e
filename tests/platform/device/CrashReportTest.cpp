/*
 * Checks what a crash report says, which log lines it ends with, and how the previous run's report
 * is handed over. A helper writes each report through a temporary file and returns it as text to
 * search. The noted version, scene and frame and the log tail belong to the process, not to an
 * object, so the order of calls matters: the empty state has to be read before a scene or frame is
 * noted.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <spdlog/logger.h>

#include "platform/device/CrashLogTail.h"
#include "platform/device/CrashReporter.h"

namespace bc {
namespace {

// The report as the handler would write it now.
std::string report(int signal, const void* address = nullptr) {
    // The report goes straight to the descriptor, so the stream must be rewound before it can be
    // read back from the start.
    std::FILE* f = std::tmpfile();
    CrashReporter::writeReport(fileno(f), signal, address);
    std::fflush(f);
    std::rewind(f);
    std::string text;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
        text.append(buf, n);
    std::fclose(f);
    return text;
}

// A logger writing only into the crash tail, as the game's does beside its console.
std::shared_ptr<spdlog::logger> tailLogger() {
    // The tail is shared by all its sinks, so lines from an earlier test would otherwise be
    // counted here.
    CrashLogTail::clear();
    return std::make_shared<spdlog::logger>("tail", std::make_shared<CrashLogTail>());
}

// Gives an empty string when the marker is missing, so a search in the result fails instead of
// matching text elsewhere in the report.
std::string after(const std::string& text, const std::string& marker) {
    const auto at = text.find(marker);
    return at == std::string::npos ? std::string() : text.substr(at + marker.size());
}

TEST(CrashReport, NamesTheBuildTheSignalTheSceneAndTheFrame) {
    CrashReporter::noteVersion("9.8.7 (0123456789ab)");
    const std::string before = report(SIGABRT);
    EXPECT_NE(before.find("version: 9.8.7 (0123456789ab)\n"), std::string::npos) << before;
    EXPECT_NE(before.find("signal: SIGABRT (aborted)\n"), std::string::npos) << before;
    EXPECT_NE(before.find("scene: (none loaded)\nframe: (none run yet)\n"), std::string::npos) << before;

    CrashReporter::noteScene("scenes/Level01.json", 1);
    CrashReporter::noteFrame(42);
    // The address is printed, not read, and no signal is raised: the report is written by a plain
    // call.
    std::string text = report(SIGSEGV, reinterpret_cast<const void*>(0x10));
    EXPECT_NE(text.find("signal: SIGSEGV (invalid memory access) at address 0x10\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("scene: scenes/Level01.json (build index 1)\nframe: 42\n"), std::string::npos)
        << text;
    // The frames of the call that wrote it, one line each with its address.
    const std::string trace = after(text, "backtrace (c++filt reads its names):\n");
    EXPECT_NE(trace.find("[0x"), std::string::npos) << text;
    // Keeps a "[0x" inside a log line from passing as a stack frame.
    EXPECT_LT(trace.find("[0x"), trace.find("last log lines:\n")) << text;

    CrashReporter::noteScene("scenes/tests/Bomb.json", -1);  // a scene off the build list
    text = report(SIGFPE);
    EXPECT_NE(text.find("scene: scenes/tests/Bomb.json\n"), std::string::npos) << text;
}

TEST(CrashReport, KeepsTheLastLogLinesOldestFirstEachCutToItsSlot) {
    auto log = tailLogger();
    const std::size_t total = CrashLogTail::kLines + 5;
    for (std::size_t i = 0; i < total; ++i)
        log->info("line {}", i);
    log->warn(std::string(1000, 'x'));
    const std::string tail = after(report(SIGILL), "last log lines:\n");
    std::istringstream lines(tail);
    std::string line;
    std::size_t next = total - CrashLogTail::kLines + 1;  // the oldest kept, the long one taking a slot
    std::size_t count = 0;
    while (std::getline(lines, line)) {
        ++count;
        if (next < total) {
            EXPECT_NE(line.find("] [info] line " + std::to_string(next)), std::string::npos) << line;
            ++next;
        } else {
            EXPECT_NE(line.find("] [warning] xxxx"), std::string::npos) << line;
            EXPECT_EQ(line.size(), CrashLogTail::kLineBytes - 1);
        }
    }
    // Without this count an empty tail would pass, as the loop would check nothing.
    EXPECT_EQ(count, CrashLogTail::kLines);
}

TEST(CrashReport, ThePreviousRunsReportIsToldOnce) {
    // The process id keeps test runs at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("bc-crash-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    EXPECT_FALSE(CrashReporter::takePreviousReport(folder));
    // The temporary stream closes at the end of the statement, so the path is on disk before it is
    // looked for. The report it names does not have to exist.
    std::ofstream(folder / "last-crash") << (folder / "crash-1.txt").string() << "\n";
    EXPECT_EQ(CrashReporter::takePreviousReport(folder), folder / "crash-1.txt");
    EXPECT_FALSE(CrashReporter::takePreviousReport(folder));
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace bc
