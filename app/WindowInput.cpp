#include "app/WindowInput.h"

#include "platform/input/Input.h"
#include "platform/desktop/DesktopWindow.h"

namespace bc {

void WindowInput::poll(std::int64_t, Input& input) {
    events_.clear();
    // The game's wish from the frame before: captured while playing, free on pauses and menus.
    if (input.cursorWanted() != window_.cursorCaptured() && window_.captureCursor(input.cursorWanted()))
        events_.push_back(InputEvent::cursorCaptured(window_.cursorCaptured()));
    if (!window_.poll(events_)) closed_ = true;
    for (const InputEvent& e : events_)
        input.post(e);
}

}  // namespace bc
