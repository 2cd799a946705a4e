/*
 * Keeps timed events sorted and hands them to an Input through a cursor, next_, that only moves
 * forward. Entries before the cursor have been dealt with and stay in the list.
 */
#include "platform/input/InputTimeline.h"

#include <algorithm>

#include "platform/input/Input.h"

namespace bc {

InputTimeline::InputTimeline(std::vector<TimedInputEvent> events) : events_(std::move(events)) {
    std::stable_sort(events_.begin(), events_.end(),
                     [](const TimedInputEvent& a, const TimedInputEvent& b) { return a.frame < b.frame; });
}

void InputTimeline::add(TimedInputEvent e) {
    // Searching from the cursor keeps late events ahead of it, and upper_bound places a new event
    // after those of the same frame.
    const auto after =
        std::upper_bound(events_.begin() + static_cast<std::ptrdiff_t>(next_), events_.end(), e.frame,
                         [](std::int64_t f, const TimedInputEvent& x) { return f < x.frame; });
    events_.insert(after, std::move(e));
}

void InputTimeline::deliver(std::int64_t frame, Input& input) {
    for (; next_ < events_.size() && events_[next_].frame <= frame; ++next_) {
        const TimedInputEvent& t = events_[next_];
        InputEvent e = t.event;
        if (e.type == InputEventType::Axis || e.type == InputEventType::AxisClear) {
            // Looked up once, as the event goes out.
            e.axis = input.declareAxis(t.axis);
            // An axis that gets no id is skipped for good, as the cursor still advances.
            if (e.axis < 0) continue;
        }
        input.post(e);
    }
}

}  // namespace bc
