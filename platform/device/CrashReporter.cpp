/*
 * Prepares at startup for a fatal signal and turns one into a report file. While the program runs,
 * the note functions copy its version, scene and frame into static storage, since the handler
 * cannot go looking for them. On a signal the handler opens the report, leaves a note holding its
 * path, has writeReport fill it, and then lets the signal end the process. The next start picks
 * the path up from the note.
 */
#include "platform/device/CrashReporter.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/device/CrashLogTail.h"
#include "platform/device/SignalSafeText.h"

namespace bc {
namespace {

constexpr std::array<int, 5> kSignals{SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr const char* kNoteName = "last-crash";
constexpr int kMaxFrames = 64;

// Everything the handler reads, set up before any crash can come. Plain static storage.
SignalSafeText<4096> folderText;
SignalSafeText<160> versionText;
SignalSafeText<512> sceneText;
// A build index from 0 up is printed; -1 means no index is known, and -2 is reserved for a scene
// path being replaced.
std::atomic<int> sceneIndex{-1};
std::atomic<std::int64_t> frameNumber{-1};
volatile sig_atomic_t entered = 0;
volatile sig_atomic_t faultInReport = 0;
// The handler's text buffers and frame array are locals and so take their room from these 64 KiB;
// count them in before adding larger ones.
std::array<char, 64 * 1024> altStack;

const char* signalName(int signal) {
    switch (signal) {
        case SIGSEGV:
            return "SIGSEGV (invalid memory access)";
        case SIGBUS:
            return "SIGBUS (bus error)";
        case SIGFPE:
            return "SIGFPE (arithmetic error)";
        case SIGILL:
            return "SIGILL (illegal instruction)";
        case SIGABRT:
            return "SIGABRT (aborted)";
        default:
            return "a fatal signal";
    }
}

// Days since 1970-01-01 to a civil date (proleptic Gregorian), with no library call.
void civilDate(std::int64_t days, std::int64_t& y, unsigned& m, unsigned& d) {
    // Moves day zero to 1 March of year 0, so that a leap day falls at the end of its year. Day 0
    // becomes 719468, which gives era 4, year of era 369 and day of year 306, and ends as
    // 1970-01-01.
    days += 719468;
    // Division truncates towards zero, so negative days are shifted first to round down to the
    // right 400-year era of 146097 days.
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto doe = static_cast<unsigned>(days - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March as 0; the 153 is the length of five months in a row, such as March
    // to July.
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    // January and February close the March-based year, so they belong to the next calendar year.
    y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2 ? 1 : 0);
}

// "20270102-014512" (compact: file names) or "2027-01-02 01:45:12 UTC".
template <std::size_t N>
void addTime(SignalSafeText<N>& out, bool compact) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const std::int64_t secs = now.tv_sec;
    std::int64_t y = 0;
    unsigned m = 0, d = 0;
    civilDate(secs / 86400, y, m, d);
    const std::int64_t s = secs % 86400;
    const char* dash = compact ? "" : "-";
    out.number(y).add(dash).padded(m, 2).add(dash).padded(d, 2).add(compact ? "-" : " ");
    // For 6312 seconds into the day this gives hour 1, minute 105 % 60 = 45 and, below, second 12.
    out.padded(s / 3600, 2).add(compact ? "" : ":").padded(s / 60 % 60, 2).add(compact ? "" : ":");
    out.padded(s % 60, 2).add(compact ? "" : " UTC");
}

// A real invalid access, the crash a player meets, left to the hardware: the sanitizers' own checks
// would stop the program their way before it happens.
__attribute__((no_sanitize("address", "undefined"), noinline)) void writeNowhere() {
    // The pointer is volatile so that the compiler cannot assume it is null, and the target is
    // volatile so that the store is not dropped.
    volatile int* volatile nowhere = nullptr;
    *nowhere = 1;
}

// Ends the process by the signal itself, so the parent sees the true cause. The default action
// must be back before the raise, or the handler could be chosen again.
void defaultAndRaise(int signal) {
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    sigaction(signal, &dfl, nullptr);
    // The signal is blocked while its handler runs; without this the raise would stay pending
    // instead of ending the process here.
    sigset_t unblock;
    sigemptyset(&unblock);
    sigaddset(&unblock, signal);
    sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
    raise(signal);
    // Reached only if the raise returns; SIGSEGV, number 11 on Linux, would then exit with 139.
    _exit(128 + signal);
}

void onFatalSignal(int signal, siginfo_t* info, void*) {
    if (entered) defaultAndRaise(signal);  // a crash while reporting: no second report
    entered = 1;
    SignalSafeText<4200> path;
    path.add(folderText.c_str()).add("/crash-");
    addTime(path, true);
    path.add("-").number(getpid()).add(".txt");
    // O_EXCL refuses a name that already exists, so an earlier report is not overwritten. On
    // failure no note is left either, and only the message on stderr tells of the crash.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
        // The note for the next start first: a report cut short by a second crash is still told of.
        SignalSafeText<4200> note;
        note.add(folderText.c_str()).add("/").add(kNoteName);
        // O_TRUNC leaves one path in the note: that of the latest crash.
        const int noteFd = open(note.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (noteFd >= 0) {
            SignalSafeText<4200> line;
            line.add(path.c_str()).add("\n");
            line.writeTo(noteFd);
            close(noteFd);
        }
        CrashReporter::writeReport(fd, signal, info ? info->si_addr : nullptr);
        close(fd);
    }
    SignalSafeText<4400> told;
    told.add("\nBlade City crashed: ").add(signalName(signal)).add("\n");
    if (fd >= 0) {
        told.add("a crash report was written to ").add(path.c_str()).add("\n");
    } else {
        told.add("no crash report could be written in ").add(folderText.c_str()).add("\n");
    }
    told.writeTo(STDERR_FILENO);
    defaultAndRaise(signal);
}

}  // namespace

// A failed step lowers the result but does not stop the rest: with no usable folder the handlers
// are still set, and a crash is at least told on stderr.
bool CrashReporter::install(const std::filesystem::path& folder, std::string_view version) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    bool ok = std::filesystem::is_directory(folder, ec);
    // An absolute path keeps reports in the same folder if the working directory changes later; if
    // it cannot be worked out, the folder is used as given.
    const std::filesystem::path absolute = std::filesystem::absolute(folder, ec);
    folderText.clear();
    folderText.add((ec ? folder : absolute).string());
    noteVersion(version);
    // The first backtrace loads the unwinder (which allocates): done now, not in the handler.
    void* frames[4];
    backtrace(frames, 4);

    stack_t stack{};
    stack.ss_sp = altStack.data();
    stack.ss_size = altStack.size();
    sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_sigaction = onFatalSignal;
    // SA_SIGINFO brings the fault address, SA_ONSTACK selects the stack set above, and
    // SA_RESETHAND restores the default action as the handler is entered.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int s : kSignals)
        sigaddset(&action.sa_mask, s);  // a second fault in the handler is fatal at once
    // sigaction stands before the && so that one failure does not keep the remaining handlers from
    // being set.
    for (int s : kSignals)
        ok = sigaction(s, &action, nullptr) == 0 && ok;
    return ok;
}

void CrashReporter::noteVersion(std::string_view version) {
    versionText.clear();
    versionText.add(version);
}

void CrashReporter::noteScene(std::string_view path, int buildIndex) {
    sceneIndex.store(-2, std::memory_order_relaxed);  // "changing": a crash now names no half-copied path
    sceneText.clear();
    sceneText.add(path);
    // Pairs with the acquire load in writeReport: a crash that sees this index also sees the whole
    // path.
    sceneIndex.store(buildIndex, std::memory_order_release);
}

// Relaxed order is enough, as no other data depends on the frame number.
void CrashReporter::noteFrame(std::int64_t frame) {
    frameNumber.store(frame, std::memory_order_relaxed);
}

// The head is written out before the backtrace is tried, so the version, scene and frame are in
// the file even if walking the stack crashes.
void CrashReporter::writeReport(int fd, int signal, const void* address) {
    SignalSafeText<2048> head;
    head.add("Blade City crash report\n");
    head.add("version: ").add(versionText.size() ? versionText.c_str() : "unknown").add("\n");
    head.add("time: ");
    addTime(head, false);
    head.add("\nsignal: ").add(signalName(signal));
    // For these two signals the address is that of the memory access that failed; the others are
    // named without one.
    if (signal == SIGSEGV || signal == SIGBUS) {
        head.add(" at address ").hex(reinterpret_cast<std::uintptr_t>(address));
    }
    const int index = sceneIndex.load(std::memory_order_acquire);
    head.add("\nscene: ");
    if (index == -2 || sceneText.size() == 0) {
        head.add(index == -2 ? "(changing)" : "(none loaded)");
    } else {
        head.add(sceneText.c_str());
        if (index >= 0) head.add(" (build index ").number(index).add(")");
    }
    const std::int64_t frame = frameNumber.load(std::memory_order_relaxed);
    head.add("\nframe: ");
    if (frame >= 0) {
        head.number(frame);
    } else {
        head.add("(none run yet)");
    }
    head.add("\nbacktrace (c++filt reads its names):\n");
    head.writeTo(fd);
    // Placed between head and backtrace, so a test can check what a report cut short still holds.
    if (faultInReport) writeNowhere();
    void* frames[kMaxFrames];
    const int n = backtrace(frames, kMaxFrames);
    // Writes straight to the descriptor, where backtrace_symbols would allocate memory.
    backtrace_symbols_fd(frames, n, fd);
    SignalSafeText<64> logHead;
    logHead.add("last log lines:\n");
    logHead.writeTo(fd);
    CrashLogTail::writeTo(fd);
}

std::optional<std::filesystem::path> CrashReporter::takePreviousReport(const std::filesystem::path& folder) {
    const std::filesystem::path note = folder / kNoteName;
    std::ifstream in(note);
    if (!in) return std::nullopt;
    std::string line;
    std::getline(in, line);
    in.close();
    std::error_code ec;
    // Removed before the empty check, so an empty note is not met again at the next start. A
    // failed removal is ignored, and the path is returned without checking that the report exists.
    std::filesystem::remove(note, ec);
    if (line.empty()) return std::nullopt;
    return std::filesystem::path(line);
}

void CrashReporter::crashForTest(bool inReport) {
    faultInReport = inReport ? 1 : 0;
    writeNowhere();
    // Keeps the promise not to return should the write come back.
    std::abort();
}

}  // namespace bc
