#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace bc {

class Camera;

// Calls the renderer makes around one camera's drawing (effects that set up or read back a frame).
// Callbacks may add or remove callbacks while the list runs: additions wait for the next run, removals
// take effect at once. A callback that throws is logged and the rest still run.
class RenderCallbackList {
  public:
    using Callback = std::function<void(Camera&)>;
    using Id = std::uint32_t;  // 0 is never handed out

    Id add(Callback callback);
    bool remove(Id id);  // false when no such callback
    void run(Camera& camera, const char* what);
    std::size_t size() const;
    void clear();

  private:
    struct Entry {
        Id id = 0;
        Callback fn;
    };
    std::vector<Entry> entries_;
    std::vector<Entry> added_;  // while running: joined after the run, so `entries_` never moves mid-call
    Id next_ = 1;
    bool running_ = false;
    bool holes_ = false;
};

}  // namespace bc
