// Runs the city fight (bench/workloads/CityFight.h) for profiling:
//   cityfight --n 800 [--frames 600] [--warmup 120] [--seed 42] [--workers N]
// (--workers: threads beside the main one for the batched queries, 0 none; the machine's cores less one
// when not given)
// prints the navigation mesh build time, the mean CPU milliseconds per measured frame and the totals.
//   cityfight --check
// runs 50 hunters twice (120 warm-up and 120 measured frames each) and fails when the two runs disagree
// or a kind of count never happens: the workload must repeat exactly, or its figures mean nothing.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/workloads/CityFight.h"
#include "platform/device/Log.h"
#include "platform/runtime/WorkerPool.h"
#include "tools/ToolMain.h"

namespace {

struct Args {
    int hunters = 200;
    int frames = bc::CityFight::kMeasuredFrames;
    int warmup = bc::CityFight::kWarmUpFrames;
    unsigned seed = 42;
    int workers = bc::WorkerPool::defaultWorkers();
    bool check = false;
};

void usage() {
    std::fprintf(stderr, "usage: cityfight [--n HUNTERS] [--frames N] [--warmup N] [--seed S] [--workers N] | --check\n");
}

bool number(const char* text, long min, long& out) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (!end || *end != '\0' || end == text || v < min || v > 1000000) return false;
    out = v;
    return true;
}

bool parse(int argc, char** argv, Args& a) {
    for (int i = 1; i < argc; ++i) {
        const char* key = argv[i];
        if (std::strcmp(key, "--check") == 0) {
            a.check = true;
            continue;
        }
        long v = 0;
        if (i + 1 >= argc) return false;
        const char* value = argv[++i];
        if (std::strcmp(key, "--n") == 0 && number(value, 0, v))
            a.hunters = static_cast<int>(v);
        else if (std::strcmp(key, "--frames") == 0 && number(value, 1, v))
            a.frames = static_cast<int>(v);
        else if (std::strcmp(key, "--warmup") == 0 && number(value, 0, v))
            a.warmup = static_cast<int>(v);
        else if (std::strcmp(key, "--seed") == 0 && number(value, 0, v))
            a.seed = static_cast<unsigned>(v);
        else if (std::strcmp(key, "--workers") == 0 && number(value, 0, v) && v <= 256)
            a.workers = static_cast<int>(v);
        else
            return false;
    }
    return true;
}

struct Run {
    bc::CityFightTotals warmup;    // counted over the warm-up frames
    bc::CityFightTotals measured;  // counted over the measured frames
    bool operator==(const Run&) const = default;
};

bool run(const Args& a, Run& out, bool print) {
    bc::CityFight fight({a.hunters, a.seed, a.workers});
    if (!fight.setUp()) {
        std::fprintf(stderr, "cityfight: %s\n", fight.error().c_str());
        return false;
    }
    fight.runFrames(a.warmup);
    out.warmup = fight.totals();
    fight.resetTotals();
    fight.runFrames(a.frames);
    out.measured = fight.totals();
    if (print) {
        const bc::CityFightTotals& t = out.measured;
        std::printf("hunters %d, seed %u, %d workers, %d warm-up + %d measured frames\n", a.hunters, a.seed,
                    a.workers, a.warmup, a.frames);
        std::printf("navmesh build   %.1f ms\n", fight.navMeshBuildMs());
        std::printf("frame           %.3f ms (CPU, mean)\n", fight.meanFrameMs());
        std::printf("sights          %lld\n", static_cast<long long>(t.sights));
        std::printf("hits            %lld\n", static_cast<long long>(t.hits));
        std::printf("contacts        %lld\n", static_cast<long long>(t.contacts));
        std::printf("failed paths    %lld\n", static_cast<long long>(t.failedPaths));
    }
    return true;
}

void describe(const char* name, const bc::CityFightTotals& t) {
    std::printf("  %-9s sights %lld, hits %lld, contacts %lld, failed paths %lld\n", name,
                static_cast<long long>(t.sights), static_cast<long long>(t.hits),
                static_cast<long long>(t.contacts), static_cast<long long>(t.failedPaths));
}

// Two runs of the same seed must agree to the last count. Each kind of count must also happen: sights
// in the measured frames, and a hit and a contact somewhere in the run (with 50 hunters the first ones
// reach the player around the end of the warm-up, so those two are counted over the whole run).
int check() {
    Args a;
    a.hunters = 50;
    a.warmup = 120;
    a.frames = 120;
    Run first, second;
    if (!run(a, first, false) || !run(a, second, false)) return 1;
    for (const Run* r : {&first, &second}) {
        std::printf("run %d\n", r == &first ? 1 : 2);
        describe("warm-up", r->warmup);
        describe("measured", r->measured);
    }
    if (!(first == second)) {
        std::fprintf(stderr, "cityfight --check: the two runs disagree\n");
        return 1;
    }
    const bc::CityFightTotals& w = first.warmup;
    const bc::CityFightTotals& m = first.measured;
    if (m.sights == 0 || w.hits + m.hits == 0 || w.contacts + m.contacts == 0) {
        std::fprintf(stderr, "cityfight --check: a count stayed at zero\n");
        return 1;
    }
    std::printf("cityfight --check: ok\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    (void)bc::Log::init("warn");
    Args a;
    if (!parse(argc, argv, a)) {
        usage();
        return 2;
    }
    return bc::tools::guardedMain("cityfight", [&] {
        if (a.check) return check();
        Run r;
        return run(a, r, true) ? 0 : 1;
    });
}
