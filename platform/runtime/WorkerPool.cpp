#include "platform/runtime/WorkerPool.h"

#include <algorithm>
#include <chrono>
#include <exception>

#include <spdlog/spdlog.h>

namespace bc {

namespace {

constexpr int kIndexBits = 40;
constexpr std::uint64_t kIndexMask = (std::uint64_t{1} << kIndexBits) - 1;
constexpr std::uint64_t kSpent = kIndexMask;  // no slice left to take
// A worker's wait for the next run before it sleeps: runs come in bursts (a frame's casts, then its paths),
// and waking a sleeping thread costs more than this.
constexpr std::chrono::microseconds kSpin{500};
constexpr std::size_t kSlicesPerLane = 4;

std::uint64_t generationOf(std::uint64_t ticket) {
    return ticket >> kIndexBits;
}
std::uint64_t indexOf(std::uint64_t ticket) {
    return ticket & kIndexMask;
}
std::uint64_t ticketOf(std::uint64_t generation, std::uint64_t index) {
    return (generation << kIndexBits) | index;
}

void report(int lane, const char* what) {
    spdlog::error("worker {} failed ({}); its share runs on the main thread", lane, what);
}

}  // namespace

int WorkerPool::defaultWorkers() {
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 1 ? static_cast<int>(cores) - 1 : 0;
}

int WorkerPool::capped(int cap) {
    return cap < 0 ? defaultWorkers() : std::min(cap, defaultWorkers());
}

WorkerPool::WorkerPool(int workers) {
    const int n = std::max(0, workers);
    threads_.reserve(static_cast<std::size_t>(n));
    for (int lane = 1; lane <= n; ++lane)
        threads_.emplace_back([this, lane] { loop(lane); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    threads_.clear();  // joins
}

bool WorkerPool::claim(std::uint64_t generation, Slice& slice) {
    std::uint64_t t = ticket_.load();
    for (;;) {
        if (generationOf(t) != generation || indexOf(t) == kSpent) return false;
        const std::size_t count = count_.load();
        const std::size_t first = indexOf(t);
        if (first >= count) return false;
        const std::size_t last = std::min(count, first + slice_.load());
        // Fails (and reloads t) when another lane took this slice, or the run ended meanwhile.
        if (ticket_.compare_exchange_weak(t, ticketOf(generation, last))) {
            slice = {first, last};
            return true;
        }
    }
}

bool WorkerPool::take(int lane, std::uint64_t generation) {
    bool any = false;
    for (Slice s; claim(generation, s);) {
        any = true;
        try {
            (*work_.load())(s.first, s.last, lane);
        } catch (const std::exception& e) {
            if (failures_.fetch_add(1) == 0) report(lane, e.what());
            std::lock_guard lock(failedMutex_);
            failed_.push_back(s);
        } catch (...) {
            if (failures_.fetch_add(1) == 0) report(lane, "not a std::exception");
            std::lock_guard lock(failedMutex_);
            failed_.push_back(s);
        }
        done_.fetch_add(s.last - s.first);
    }
    return any;
}

void WorkerPool::run(std::size_t count, const Work& work, std::size_t minShare) {
    if (count == 0) return;
    const std::size_t share = std::clamp<std::size_t>(minShare, 1, shareLimit_);
    if (threads_.empty() || count < 2 * share) {
        work(0, count, 0);
        return;
    }
    // Close the last run's ticket before its count changes (a late lane's swap then fails), then open this
    // one.
    const std::uint64_t generation = generationOf(ticket_.load()) + 1;
    ticket_.store(ticketOf(generation - 1, kSpent));
    work_.store(&work);
    count_.store(count);
    const std::size_t slice = std::max(share, count / (static_cast<std::size_t>(lanes()) * kSlicesPerLane));
    slice_.store(slice);
    // Only as many workers as there are slices beside the calling thread's first are called in: the
    // others go on sleeping (or stop waiting) instead of spinning for nothing.
    const std::size_t slices = (count + slice - 1) / slice;
    called_.store(static_cast<int>(std::min<std::size_t>(threads_.size(), slices - 1)));
    done_.store(0);
    failed_.clear();
    ticket_.store(ticketOf(generation, 0));
    if (sleepers_.load() > 0) {
        std::lock_guard lock(mutex_);
        wake_.notify_all();
    }
    std::exception_ptr own;
    for (Slice s; claim(generation, s);) {
        try {
            work(s.first, s.last, 0);
        } catch (...) {
            if (!own) own = std::current_exception();
        }
        done_.fetch_add(s.last - s.first);
    }
    while (done_.load() < count)
        std::this_thread::yield();
    ticket_.store(ticketOf(generation, kSpent));
    // The slices that failed on a worker, here, in order.
    std::sort(failed_.begin(), failed_.end(),
              [](const Slice& a, const Slice& b) { return a.first < b.first; });
    for (const Slice& s : failed_)
        work(s.first, s.last, 0);
    if (own) std::rethrow_exception(own);
}

void WorkerPool::loop(int lane) {
    std::uint64_t seen = 0;
    for (;;) {
        for (auto until = std::chrono::steady_clock::now() + kSpin;
             std::chrono::steady_clock::now() < until && !stopping_.load();) {
            const std::uint64_t t = ticket_.load();
            if (generationOf(t) != seen && indexOf(t) != kSpent) {
                seen = generationOf(t);
                if (lane <= called_.load()) {
                    take(lane, seen);
                    until = std::chrono::steady_clock::now() + kSpin;
                }
            }
            std::this_thread::yield();
        }
        std::unique_lock lock(mutex_);
        sleepers_.fetch_add(1);
        wake_.wait(lock, [&] {
            const std::uint64_t t = ticket_.load();
            return stopping_ || (generationOf(t) != seen && indexOf(t) != kSpent && lane <= called_.load());
        });
        sleepers_.fetch_sub(1);
        if (stopping_) return;
    }
}

}  // namespace bc
