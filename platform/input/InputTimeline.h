#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/input/InputEvent.h"

namespace bc {

class Input;

// A device event due in a given frame. Axis events name their axis: ids belong to one Input, names last.
struct TimedInputEvent {
    std::int64_t frame = 0;
    InputEvent event;
    std::string axis;

    bool operator==(const TimedInputEvent&) const = default;
};

// Events in frame order, posted to an Input as their frames come (scripts and recordings).
class InputTimeline {
  public:
    InputTimeline() = default;
    explicit InputTimeline(std::vector<TimedInputEvent> events);

    // Events of one frame keep the order they were added in; one added for a frame already played goes
    // out with the next delivery.
    void add(TimedInputEvent e);
    // Posts every event due by `frame` that has not gone yet.
    void deliver(std::int64_t frame, Input& input);
    bool finished() const { return next_ >= events_.size(); }
    const std::vector<TimedInputEvent>& events() const { return events_; }

  private:
    std::vector<TimedInputEvent> events_;
    std::size_t next_ = 0;
};

}  // namespace bc
