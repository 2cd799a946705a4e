#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace bc {

// Callbacks of the ad networks waiting for the main thread. A network posts from wherever it runs (a real
// SDK from its own threads); the world's frame delivers what has come due, in the order posted, so game
// code is only ever called between frames on the main thread. Times are the world's real (unscaled) time.
class AdCallbackQueue {
  public:
    void post(double due, const void* owner, std::function<void()> call);
    // Runs every callback due by `now`; callbacks posted while delivering wait for the next delivery.
    void deliver(double now);
    // Drops the callbacks posted for an owner that goes away.
    void forget(const void* owner);
    std::size_t pending() const;

  private:
    struct Entry {
        double due = 0.0;
        const void* owner = nullptr;
        std::function<void()> call;
    };
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    std::vector<Entry> due_;  // reused by every delivery
};

}  // namespace bc
