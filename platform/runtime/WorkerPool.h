#pragma once
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace bc {

// A few threads that share out one list of independent items at a time. The list is cut into slices that
// the lanes take in turn as they come free: lane 0 is the calling thread, lanes 1..workers() the pool's
// threads, so a worker the machine keeps waiting holds nobody up. Which lane ran an item must not matter
// to the caller (each item writes its own result), so a run's outcome is the same with any number of
// workers, and with none (everything on the calling thread). A run calls in only as many workers as it has
// slices for; workers wait a little for the next run before they sleep.
//
// A worker whose slice throws is reported once (the pool's first failure goes to the log) and that slice
// is run again on the calling thread once the others are done. A slice of the calling thread's own that
// throws is rethrown to the caller once the run is over, as it would be without the pool.
class WorkerPool {
  public:
    // What runs: items [first, last) on `lane` (0 .. workers()).
    using Work = std::function<void(std::size_t first, std::size_t last, int lane)>;

    // The default size: the machine's cores less one (the calling thread is the other).
    static int defaultWorkers();
    // The size a setting asks for: `cap` < 0 sets no cap (the default size); never more than the default.
    static int capped(int cap);

    explicit WorkerPool(int workers);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int workers() const { return static_cast<int>(threads_.size()); }
    int lanes() const { return workers() + 1; }

    // Runs `work` over `count` items and returns when all are done. A list of fewer than two slices of
    // `minShare` items runs on the calling thread alone. One run at a time, from one thread, never from
    // inside `work`.
    void run(std::size_t count, const Work& work, std::size_t minShare = 1);

    // A run's `minShare` is taken as at most `most`: 1 spreads every list of two or more items over the
    // lanes (for tests that must see the work shared out, whatever its size).
    void limitShares(std::size_t most) { shareLimit_ = std::max<std::size_t>(1, most); }

    // Shares that threw on a worker (and were run again on the calling thread).
    std::uint64_t failures() const { return failures_.load(); }

  private:
    struct Slice {
        std::size_t first, last;
    };
    void loop(int lane);
    // Takes and runs slices of the current run while there are any; false when it found none.
    bool take(int lane, std::uint64_t generation);
    bool claim(std::uint64_t generation, Slice& slice);

    std::vector<std::jthread> threads_;
    std::size_t shareLimit_ = static_cast<std::size_t>(-1);
    std::mutex mutex_;
    std::condition_variable wake_;
    std::atomic<bool> stopping_{false};
    std::atomic<int> sleepers_{0};
    // The run: its generation in the top bits and the next item in the low ones, taken by compare and
    // swap, so a slice is only ever taken from the run it belongs to.
    std::atomic<std::uint64_t> ticket_{0};
    std::atomic<const Work*> work_{nullptr};
    std::atomic<std::size_t> count_{0}, slice_{1}, done_{0};
    std::atomic<int> called_{0};  // the run's workers: lanes 1..called_ take part
    std::mutex failedMutex_;
    std::vector<Slice> failed_;
    std::atomic<std::uint64_t> failures_{0};
};

}  // namespace bc
