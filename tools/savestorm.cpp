// The saves' kill test, one side of it at a time (tools/kill-saves.sh drives both):
//   savestorm write DIR         writes a storm of values into DIR's preferences store, printing the number
//                               of each write the store acknowledged (its setter returned true), one a line
//   savestorm check DIR N       opens the store after the writer was killed and checks that it was not set
//                               aside as damaged and that every write up to N, the last acknowledged, is
//                               there: key "k<i mod 64>" holds i or a later write of that key
// `check` prints "ok" or what is wrong; it exits 1 on a lost write or an unreadable store.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/device/Log.h"
#include "platform/prefs/PreferencesStore.h"
#include "tools/ToolMain.h"

namespace fs = std::filesystem;

namespace {

constexpr int kKeys = 64;

std::string key(long i) {
    std::string k = "k";
    k += std::to_string(i % kKeys);  // appended: g++ 12 misreads "k" + to_string(...) at -O3
    return k;
}

int write(const fs::path& dir) {
    bc::PreferencesStore store(dir / bc::PreferencesStore::kFileName);
    // Go on from the last write a killed run left, so every write number is written once.
    long i = store.getInt("last", 0);
    for (;;) {
        ++i;
        if (store.setInt(key(i), static_cast<int>(i)) && store.setInt("last", static_cast<int>(i))) {
            std::printf("%ld\n", i);
            std::fflush(stdout);
        }
    }
}

int check(const fs::path& dir, long acknowledged) {
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(".damaged-") != std::string::npos) {
            std::printf("unreadable: the store was set aside as %s\n", e.path().filename().c_str());
            return 1;
        }
    const bc::PreferencesStore store(dir / bc::PreferencesStore::kFileName);
    long lost = 0;
    for (long i = acknowledged; i > acknowledged - kKeys && i > 0; --i)
        if (store.getInt(key(i), 0) < i) ++lost;
    if (store.getInt("last", 0) < acknowledged) ++lost;
    if (lost > 0) {
        std::printf("lost: %ld of the last acknowledged writes are missing\n", lost);
        return 1;
    }
    std::printf("ok\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    (void)bc::Log::init("warn");
    return bc::tools::guardedMain("savestorm", [&] {
        const std::string mode = argc > 2 ? argv[1] : "";
        if (mode == "write") return write(argv[2]);
        if (mode == "check" && argc > 3) return check(argv[2], std::strtol(argv[3], nullptr, 10));
        std::fprintf(stderr, "usage: savestorm write DIR | savestorm check DIR LAST_ACKNOWLEDGED\n");
        return 2;
    });
}
