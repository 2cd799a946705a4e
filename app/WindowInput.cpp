/*
 * Forwards each poll's events to the Input, even when that same poll reports closing and latches
 * closed_.
 */
#include "app/WindowInput.h"

#include "platform/input/Input.h"
#include "platform/desktop/DesktopWindow.h"

namespace bc {

void WindowInput::poll(std::int64_t, Input& input) {
    events_.clear();
    if (!window_.poll(events_)) closed_ = true;
    for (const InputEvent& e : events_)
        input.post(e);
}

}  // namespace bc
