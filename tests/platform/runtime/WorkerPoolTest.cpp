/*
 * Runs a WorkerPool with several worker counts, list lengths and share limits, and checks which
 * lane took which items and where an exception ends up. A callback gets a half-open range [first,
 * last) and a lane number: lane 0 is the calling thread, 1 to workers() are the workers. Most
 * results go into one slot per item, so that lanes write without a lock. The two failure tests
 * make one side wait on an atomic flag, so that both the calling thread and a worker take part
 * however the threads are scheduled.
 */
#include <algorithm>
#include <atomic>
#include <mutex>
#include <numeric>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/device/Log.h"
#include "platform/runtime/WorkerPool.h"

using namespace bc;

namespace {

constexpr std::size_t kItems = 1000;

// Each item's square into its own slot; the lane that ran it beside it.
struct Squares {
    // -1 is neither a square nor a lane number, so an item that no lane reached fails both
    // allDone() and the lane check.
    std::vector<long> out = std::vector<long>(kItems, -1);
    std::vector<int> lane = std::vector<int>(kItems, -1);
    // Called from several threads at once. It needs no lock as long as the slices do not overlap,
    // because a call writes just the elements of its own range.
    void operator()(std::size_t first, std::size_t last, int l) {
        for (std::size_t i = first; i < last; ++i) {
            out[i] = static_cast<long>(i * i);
            lane[i] = l;
        }
    }
    bool allDone() const {
        for (std::size_t i = 0; i < kItems; ++i)
            if (out[i] != static_cast<long>(i * i)) return false;
        return true;
    }
};

TEST(WorkerPool, EveryItemRunsOnceOnALaneOfThePool) {
    for (const int workers : {0, 1, 4}) {
        SCOPED_TRACE(workers);
        WorkerPool pool(workers);
        EXPECT_EQ(pool.workers(), workers);
        EXPECT_EQ(pool.lanes(), workers + 1);
        for (int run = 0; run < 3; ++run) {  // the threads go back to waiting between runs
            // Ints, not bools: vector<bool> packs its elements together, so two lanes writing
            // neighbouring items would race.
            std::vector<int> times(kItems, 0);
            Squares squares;
            pool.run(kItems, [&](std::size_t first, std::size_t last, int lane) {
                for (std::size_t i = first; i < last; ++i)
                    ++times[i];
                squares(first, last, lane);
            });
            EXPECT_TRUE(squares.allDone());
            // Asking for exactly 1 catches a repeated item as well as a skipped one; allDone()
            // would miss the repeat, which writes the same square again.
            EXPECT_EQ(std::count(times.begin(), times.end(), 1), static_cast<long>(kItems));
            for (int l : squares.lane)
                EXPECT_TRUE(l >= 0 && l <= workers) << l;
        }
        EXPECT_EQ(pool.failures(), 0u);
    }
}

TEST(WorkerPool, ShortListsAndNoWorkersRunOnTheCallingThread) {
    struct Case {
        int workers;
        std::size_t items, minShare;
    };
    // Ten items with a minimum share of 8 cannot fill two shares, so one call on lane 0 is
    // expected, as with no workers at all. An empty list makes no call.
    for (const Case c : {Case{0, kItems, 1}, Case{4, 10, 8}, Case{4, 0, 1}}) {
        WorkerPool pool(c.workers);
        std::vector<int> lanes;
        // The push_back has no lock because these cases are expected to stay on the calling
        // thread.
        pool.run(
            c.items, [&](std::size_t, std::size_t, int lane) { lanes.push_back(lane); }, c.minShare);
        EXPECT_EQ(lanes, c.items ? std::vector<int>{0} : std::vector<int>{}) << c.workers << " " << c.items;
    }
}

TEST(WorkerPool, ASharesLimitCutsEvenShortListsIntoSlices) {
    WorkerPool pool(4);
    // The limit wins over the minimum share of 8 passed below: ten items become ten slices of one.
    pool.limitShares(1);
    std::vector<std::size_t> firsts;
    std::mutex m;
    pool.run(
        10,
        [&](std::size_t first, std::size_t last, int) {
            EXPECT_EQ(last, first + 1);
            std::lock_guard lock(m);
            firsts.push_back(first);
        },
        8);
    // The slices arrive in whatever order the lanes get to them, so sort before comparing with 0
    // to 9.
    std::sort(firsts.begin(), firsts.end());
    std::vector<std::size_t> all(10);
    std::iota(all.begin(), all.end(), 0);
    EXPECT_EQ(firsts, all) << "every item a slice of its own";
}

TEST(WorkerPool, ARunCallsInOnlyTheWorkersItHasSlicesFor) {
    WorkerPool pool(4);
    pool.limitShares(1);
    for (int run = 0; run < 20; ++run) {  // workers still waiting from the last run stay out too
        std::vector<int> lanes(3, -1);
        pool.run(3, [&](std::size_t first, std::size_t last, int lane) {
            for (std::size_t i = first; i < last; ++i)
                lanes[i] = lane;
        });
        for (const int lane : lanes)
            EXPECT_TRUE(lane >= 0 && lane <= 2)
                << "three slices: the calling thread and two workers, got " << lane;
    }
}

TEST(WorkerPool, ASettingCapsTheDefaultSize) {
    const int most = WorkerPool::defaultWorkers();
    struct Case {
        int cap, workers;
    };
    // A cap of -1 leaves the default, 0 means no workers, and a cap above the default does not
    // raise it. min(1, most) also holds where the default is 0.
    for (const Case c : {Case{-1, most}, Case{0, 0}, Case{1, std::min(1, most)}, Case{most + 5, most}})
        EXPECT_EQ(WorkerPool::capped(c.cap), c.workers) << c.cap;
}

TEST(WorkerPool, AFailingWorkerIsReportedOnceAndItsShareRunsOnTheCallingThread) {
    (void)Log::init("info");
    const std::uint64_t since = Log::written();
    WorkerPool pool(4);
    std::atomic<bool> thrown{false};
    for (int run = 0; run < 3; ++run) {
        Squares squares;
        pool.run(kItems, [&](std::size_t first, std::size_t last, int lane) {
            // The calling thread holds its first slice until a worker has failed, so one surely takes part.
            while (run == 0 && lane == 0 && first == 0 && !thrown.load())
                std::this_thread::yield();
            // The slice is written before the throw, so allDone() holds whether or not the pool
            // runs the failed slice again.
            squares(first, last, lane);
            if (lane != 0) {
                // Set before the throw, as this is what releases the calling thread from its wait.
                thrown = true;
                throw std::runtime_error("lost its way");
            }
        });
        EXPECT_TRUE(squares.allDone()) << "run " << run;
    }
    // More than one worker may fail before the runs end, so the count has only a lower bound,
    // while the message must be logged exactly once.
    EXPECT_GE(pool.failures(), 1u);
    EXPECT_EQ(Log::countSince("lost its way", since), 1u);
}

TEST(WorkerPool, TheCallingThreadsOwnFailureReachesTheCallerAfterTheRun) {
    WorkerPool pool(3);
    Squares squares;
    std::atomic<bool> started{false};
    EXPECT_THROW(pool.run(kItems,
                          [&](std::size_t first, std::size_t last, int lane) {
                              // The workers hold their first slices until the calling thread has one.
                              while (lane != 0 && !started.load())
                                  std::this_thread::yield();
                              squares(first, last, lane);
                              // exchange() returns the old value, so just the first slice on lane
                              // 0 throws; the same step lets the waiting workers go on.
                              if (lane == 0 && !started.exchange(true)) throw std::logic_error("bad slice");
                          }),
                 std::logic_error);
    EXPECT_TRUE(squares.allDone()) << "the other slices still ran";
    Squares again;
    pool.run(kItems, [&](std::size_t first, std::size_t last, int lane) { again(first, last, lane); });
    EXPECT_TRUE(again.allDone()) << "the pool goes on working";
}

}  // namespace
