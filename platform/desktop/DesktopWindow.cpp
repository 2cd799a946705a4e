/*
 * Opens the game's SDL window and turns SDL's event queue into the Input's device events. open
 * starts the video subsystem, asks for the GL version and builds the window, its controllers and
 * the rumble hook; the destructor takes these down again. Each frame poll drains the queue: the
 * controllers see an event first, trackpad fingers are dropped, and translate appends what remains
 * to the caller's list. translate knows no window: sizes, finger ids and cursor state come in as
 * arguments, and the small mapping functions above it turn SDL's codes into the game's.
 */
#include "platform/desktop/DesktopWindow.h"

#include <algorithm>

#include <SDL.h>
#include <spdlog/spdlog.h>

#include "platform/device/Device.h"

namespace bc {

namespace {

// Letters, digits and function keys map by their distance from the first of their run, so KeyCode
// must keep each run unbroken and in SDL's order. SDLK_c is SDLK_a + 2 and becomes KeyCode::A + 2.
// The key is the one the keyboard layout names, not its place on the board. A key with no
// counterpart gives None, which translate drops.
KeyCode keyOf(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    // SDL numbers F1 to F12 in one run; F13 and up sit elsewhere and end as None.
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:  // a phone's back key, as SDL reports it on Android
            return KeyCode::Escape;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        default:
            return KeyCode::None;
    }
}

// SDL names the face buttons by letter, the game by position, so its A is the south button.
// Buttons with no case here, such as the guide button and the stick presses, give None and make no
// event.
KeyCode padButtonOf(Uint8 b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A:
            return KeyCode::GamepadSouth;
        case SDL_CONTROLLER_BUTTON_B:
            return KeyCode::GamepadEast;
        case SDL_CONTROLLER_BUTTON_X:
            return KeyCode::GamepadWest;
        case SDL_CONTROLLER_BUTTON_Y:
            return KeyCode::GamepadNorth;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return KeyCode::GamepadLeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return KeyCode::GamepadRightShoulder;
        case SDL_CONTROLLER_BUTTON_BACK:
            return KeyCode::GamepadBack;
        case SDL_CONTROLLER_BUTTON_START:
            return KeyCode::GamepadStart;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return KeyCode::GamepadDpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return KeyCode::GamepadDpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return KeyCode::GamepadDpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return KeyCode::GamepadDpadRight;
        default:
            return KeyCode::None;
    }
}

// SDL's sticks read down as positive; the game's read up, as the "Vertical" axis's W key does.
InputEvent stickOf(Uint8 axis, Sint16 raw) {
    // Sint16 reaches one step further down than up: -32768 / 32767 is about -1.00003, which the
    // clamp brings back to -1. A raw 16384 gives about 0.5.
    const float v = std::clamp(static_cast<float>(raw) / 32767.f, -1.f, 1.f);
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            return InputEvent::stickMoved(GamepadAxis::LeftX, v);
        case SDL_CONTROLLER_AXIS_LEFTY:
            return InputEvent::stickMoved(GamepadAxis::LeftY, -v);
        case SDL_CONTROLLER_AXIS_RIGHTX:
            return InputEvent::stickMoved(GamepadAxis::RightX, v);
        case SDL_CONTROLLER_AXIS_RIGHTY:
            return InputEvent::stickMoved(GamepadAxis::RightY, -v);
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            // A trigger rests at 0 and is pulled towards 1, so a negative reading counts as not
            // pulled.
            return InputEvent::stickMoved(GamepadAxis::LeftTrigger, std::max(v, 0.f));
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            return InputEvent::stickMoved(GamepadAxis::RightTrigger, std::max(v, 0.f));
        default:
            // None marks an axis the game does not read; translate looks for it and adds no event.
            return InputEvent::stickMoved(GamepadAxis::None, 0.f);
    }
}

// A trackpad's fingers (SDL reports them on some systems) move the mouse already; they are no touches on
// the screen. Asked here, not in translate: SDL knows the device only while it runs.
bool fromTrackpad(const SDL_Event& e) {
    // SDL_Event is a union: tfinger holds a touch id only for these three types, so the type is
    // checked before it is read.
    if (e.type != SDL_FINGERDOWN && e.type != SDL_FINGERMOTION && e.type != SDL_FINGERUP) return false;
    const SDL_TouchDeviceType t = SDL_GetTouchDeviceType(e.tfinger.touchId);
    return t == SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE || t == SDL_TOUCH_DEVICE_INDIRECT_RELATIVE;
}

}  // namespace

// Each successful start of the video subsystem is counted by SDL and needs one quit. Until the
// DesktopWindow exists, the failure path here pays it back; afterwards the destructor does.
std::unique_ptr<DesktopWindow> DesktopWindow::open(const Options& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        spdlog::warn("window: no video ({})", SDL_GetError());
        return nullptr;
    }
    const bool es = options.api == GlApi::Es;
    // SDL reads these attributes when it creates the window, so they have to be set before that
    // call. They ask for OpenGL ES 3.0 or the desktop's 3.3 core profile.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // With high DPI allowed the drawable can have more pixels than the window has units, which is
    // why both sizes are asked for in poll. Desktop fullscreen takes the desktop's current
    // resolution, so the width and height in the options do not decide the size then.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* w = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     options.width, options.height, flags);
    if (!w) {
        spdlog::warn("window: cannot open a {}x{} window ({})", options.width, options.height,
                     SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // The constructor is private, out of reach of std::make_unique. From here on the object owns
    // the window and the started subsystem.
    std::unique_ptr<DesktopWindow> d(new DesktopWindow());
    d->window_ = w;
    d->pads_ = std::make_unique<Gamepads>();
    // The hook holds a bare pointer to the Gamepads, so it must not outlive pads_.
    Device::setDesktopRumble([pads = d->pads_.get()] { pads->rumble(); });
    return d;
}

// The order matters. The rumble hook goes first because it points into pads_. The pads are closed
// by hand because members are destroyed only after this body, when the window and the video
// subsystem are already gone.
DesktopWindow::~DesktopWindow() {
    Device::setDesktopRumble({});
    pads_.reset();
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void DesktopWindow::size(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

// Asking for the state already held succeeds without a call to SDL. captured_ changes only once
// SDL has agreed, so after a refusal poll goes on reading the mouse in the mode it is really in.
bool DesktopWindow::captureCursor(bool captured) {
    if (captured == captured_) return true;
    if (SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE) != 0) {
        spdlog::warn("window: the cursor cannot be {} ({})", captured ? "captured" : "released", SDL_GetError());
        return false;
    }
    captured_ = captured;
    return true;
}

// A close event does not end the loop: the queue is emptied all the same, and events behind it
// still reach `out`. Once `open` is false nothing sets it back.
bool DesktopWindow::poll(std::vector<InputEvent>& out) {
    bool open = true;
    glm::ivec2 window(0), drawable(0);
    SDL_GetWindowSize(window_, &window.x, &window.y);
    SDL_GL_GetDrawableSize(window_, &drawable.x, &drawable.y);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // The sizes are refreshed before translate sees the event, because it reports the new
        // drawable size from them and scales every later mouse position by them.
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            SDL_GetWindowSize(window_, &window.x, &window.y);
            SDL_GL_GetDrawableSize(window_, &drawable.x, &drawable.y);
        }
        // The pads come before translate because a controller has to be opened before SDL sends
        // its buttons and sticks.
        pads_->handle(e);
        if (fromTrackpad(e)) continue;
        if (!translate(e, window, drawable, fingers_, out, captured_)) open = false;
    }
    return open;
}

// Besides `out`, only `fingers` is changed here. SDL events without a counterpart in the game add
// nothing and return true.
bool DesktopWindow::translate(const SDL_Event& e, glm::ivec2 window, glm::ivec2 drawable,
                              FingerPointers& fingers, std::vector<InputEvent>& out, bool captured) {
    // Mouse positions come in window units from the top; the game's pixels start at the bottom.
    auto pixel = [&](int x, int y) {
        // A window without width or height gets a scale of 1 instead of a division by zero. In an
        // 800x600 window drawn at 1600x1200, the point (100, 0) becomes (200, 1198), and the
        // bottom row, y 599, becomes 0.
        const float sx = window.x > 0 ? static_cast<float>(drawable.x) / static_cast<float>(window.x) : 1.f;
        const float sy = window.y > 0 ? static_cast<float>(drawable.y) / static_cast<float>(window.y) : 1.f;
        return glm::vec2(static_cast<float>(x) * sx, static_cast<float>(window.y - 1 - y) * sy);
    };
    // Fingers come as fractions of the window from its top left.
    auto fingerPixel = [&](float x, float y) {
        // On a 1600x1200 drawable a finger at (0.25, 0.75) lands on pixel (400, 300).
        return glm::vec2(x * static_cast<float>(drawable.x), (1.f - y) * static_cast<float>(drawable.y));
    };
    switch (e.type) {
        case SDL_QUIT:
            return false;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) return false;
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                out.push_back(InputEvent::screenResized(drawable.x, drawable.y));
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key makes SDL repeat its down event; dropping the repeats leaves one keyDown
            // for each press.
            if (e.key.repeat) break;
            const KeyCode k = keyOf(e.key.keysym.sym);
            if (k != KeyCode::None)
                out.push_back(e.type == SDL_KEYDOWN ? InputEvent::keyDown(k) : InputEvent::keyUp(k));
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // the finger reports itself
            // pixel() scales, flips and shifts; taking pixel(0, 0) away cancels the shift and
            // leaves the motion alone. With an 800x600 window drawn at 1600x1200, a move of (3,
            // -2) gives (6, 1202) - (0, 1198) = (6, 4).
            if (captured)
                out.push_back(InputEvent::looked(pixel(e.motion.xrel, e.motion.yrel) - pixel(0, 0)));  // up positive
            else
                out.push_back(InputEvent::pointerMoved(0, pixel(e.motion.x, e.motion.y)));
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // Only the vertical wheel counts, so a purely sideways turn adds nothing. SDL marks a
            // system's reversed scrolling as FLIPPED, and the sign is turned back so that setting
            // does not reach the game.
            const float steps = static_cast<float>(e.wheel.y);
            if (steps != 0.f)
                out.push_back(InputEvent::wheelTurned(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -steps : steps));
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // While captured the cursor has no useful place, so the left button is sent as a key.
            // Right and middle are keys in either state.
            if (e.button.button == SDL_BUTTON_LEFT && captured) {
                out.push_back(down ? InputEvent::keyDown(KeyCode::Mouse0) : InputEvent::keyUp(KeyCode::Mouse0));
            } else if (e.button.button == SDL_BUTTON_LEFT) {
                const glm::vec2 p = pixel(e.button.x, e.button.y);
                out.push_back(down ? InputEvent::pointerDown(0, p) : InputEvent::pointerUp(0, p));
            } else if (e.button.button == SDL_BUTTON_RIGHT || e.button.button == SDL_BUTTON_MIDDLE) {
                const KeyCode k = e.button.button == SDL_BUTTON_RIGHT ? KeyCode::Mouse1 : KeyCode::Mouse2;
                out.push_back(down ? InputEvent::keyDown(k) : InputEvent::keyUp(k));
            }
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const SDL_TouchFingerEvent& f = e.tfinger;
            if (f.touchId == SDL_MOUSE_TOUCHID) break;  // the mouse reports itself
            const glm::vec2 p = fingerPixel(f.x, f.y);
            if (e.type == SDL_FINGERDOWN) {
                // A finger that gets no id here is not found by its later motion or lift either,
                // so its whole touch stays silent.
                const int id = fingers.press(f.touchId, f.fingerId);
                if (id != FingerPointers::kNone) out.push_back(InputEvent::pointerDown(id, p));
            } else if (e.type == SDL_FINGERMOTION) {
                const int id = fingers.find(f.touchId, f.fingerId);
                if (id != FingerPointers::kNone) out.push_back(InputEvent::pointerMoved(id, p));
            } else {
                // lift frees the slot but still returns the id, so the pointerUp carries the same
                // id as the pointerDown.
                const int id = fingers.lift(f.touchId, f.fingerId);
                if (id != FingerPointers::kNone) out.push_back(InputEvent::pointerUp(id, p));
            }
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            // Which pad was pressed is not passed on: all pads feed the same keys.
            const KeyCode k = padButtonOf(e.cbutton.button);
            if (k != KeyCode::None)
                out.push_back(e.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::keyDown(k)
                                                                 : InputEvent::keyUp(k));
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const InputEvent s = stickOf(e.caxis.axis, e.caxis.value);
            if (s.stick != GamepadAxis::None) out.push_back(s);
            break;
        }
        // The first loop walks KeyCode by number, so the gamepad keys must stay in one run from
        // GamepadSouth to GamepadDpadRight; a key placed outside it would not be let go.
        case SDL_CONTROLLERDEVICEREMOVED:
            // A pad pulled out mid-press must not leave a button held or a stick pushed. Every pad shares one
            // set of gamepad keys, so another pad's held button is let go too, until it is pressed again.
            for (int k = static_cast<int>(KeyCode::GamepadSouth);
                 k <= static_cast<int>(KeyCode::GamepadDpadRight); ++k)
                out.push_back(InputEvent::keyUp(static_cast<KeyCode>(k)));
            for (int a = 1; a < kGamepadAxisCount; ++a)
                out.push_back(InputEvent::stickMoved(static_cast<GamepadAxis>(a), 0.f));
            break;
        default:
            break;
    }
    return true;
}

}  // namespace bc
