/*
 * Turns queued device events and the game's own axis requests into one input state per frame. The
 * input hook sets the frame number, clears the per-frame pointer and mouse values, polls the
 * sources, applies the events and then the axis requests, and last updates the axes from the keys
 * and sticks just set. Key presses and releases are kept as frame numbers compared with frame_, so
 * they lapse by themselves. Taps go out from the after-update hook, when the UI has had its chance
 * to claim a pointer.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "platform/input/InputRecorder.h"
#include "platform/input/TapDispatcher.h"
#include "platform/scene/GuardedCall.h"
#include "platform/scene/World.h"

namespace bc {

namespace {

// axisName() returns a reference, so an unknown id needs an empty string that outlives the call.
const std::string kNoName;

AxisSettings keyAxis(std::string name, KeyCode pos, KeyCode neg, KeyCode altPos, KeyCode altNeg,
                     GamepadAxis stick) {
    AxisSettings s;
    s.name = std::move(name);
    s.positive = pos;
    s.negative = neg;
    s.altPositive = altPos;
    s.altNegative = altNeg;
    s.stick = stick;
    return s;
}

}  // namespace

Input::Input(World& world)
    : world_(world), self_(std::make_shared<Input*>(this)), taps_(std::make_unique<TapDispatcher>(world)) {
    // frame_ starts at 0, so stamps left at 0 would make each key read as just pressed and just
    // released before the first input phase.
    downFrame_.fill(-1);
    upFrame_.fill(-1);
    binding_.fill(KeyCode::None);
    latched_.fill(KeyCode::None);
    binding_[index(KeyCode::GamepadSouth)] = KeyCode::Space;
    binding_[index(KeyCode::GamepadEast)] = KeyCode::Escape;
    binding_[index(KeyCode::GamepadStart)] = KeyCode::Return;
    binding_[index(KeyCode::GamepadDpadUp)] = KeyCode::UpArrow;
    binding_[index(KeyCode::GamepadDpadDown)] = KeyCode::DownArrow;
    binding_[index(KeyCode::GamepadDpadLeft)] = KeyCode::LeftArrow;
    binding_[index(KeyCode::GamepadDpadRight)] = KeyCode::RightArrow;

    declareAxis(keyAxis("Horizontal", KeyCode::D, KeyCode::A, KeyCode::RightArrow, KeyCode::LeftArrow,
                        GamepadAxis::LeftX));
    declareAxis(keyAxis("Vertical", KeyCode::W, KeyCode::S, KeyCode::UpArrow, KeyCode::DownArrow,
                        GamepadAxis::LeftY));
    queue_.reserve(64);
    gameOps_.reserve(16);

    // The hooks share self_ and do not capture `this`: the destructor nulls the pointer inside it,
    // so a hook called after that does nothing.
    world_.addHook(FramePhase::Input, [self = self_](World& w) {
        if (*self) (*self)->inputPhase(w);
    });
    world_.addHook(FramePhase::AfterUpdate, [self = self_](World& w) {
        if (*self) (*self)->afterUpdate(w);
    });
    world_.setService(this);
}

Input::~Input() {
    if (recorder_) stopRecording();
    *self_ = nullptr;
    // Another Input may have registered itself since; its registration must stay.
    if (world_.service<Input>() == this) world_.setService<Input>(nullptr);
}

// ---- axes ----

int Input::axisId(std::string_view name) const {
    const auto it = axisIds_.find(name);
    return it == axisIds_.end() ? -1 : it->second;
}

// An id is an index into axes_, and axes are not removed, so ids already handed out stay good.
// Declaring a known name again replaces the settings in place and returns the same id.
int Input::declareAxis(AxisSettings settings) {
    if (settings.name.empty()) return -1;
    const int id = axisId(settings.name);
    if (id >= 0) {
        axes_[static_cast<std::size_t>(id)].setSettings(std::move(settings));
        return id;
    }
    const int n = static_cast<int>(axes_.size());
    // The map copies the name before the next line moves the settings away.
    axisIds_.emplace(settings.name, n);
    axes_.emplace_back(std::move(settings));
    return n;
}

// An axis that exists is returned as it is, where the overload above would replace its settings.
// An on-screen control can thus name "Horizontal" without taking its keys away.
int Input::declareAxis(std::string_view name) {
    const int id = axisId(name);
    if (id >= 0 || name.empty()) return id;
    AxisSettings s;
    s.name = std::string(name);
    return declareAxis(std::move(s));
}

const std::string& Input::axisName(int id) const {
    return valid(id) ? axes_[static_cast<std::size_t>(id)].settings().name : kNoName;
}

// Queued and not applied, so an axis does not change in the middle of a frame. The id is checked
// here because applyGame() indexes axes_ with no check of its own.
void Input::setVirtualAxis(int id, float value) {
    if (valid(id) && std::isfinite(value)) gameOps_.push_back({GameOp::Set, id, value, 0});
}

void Input::clearVirtualAxis(int id) {
    if (valid(id)) gameOps_.push_back({GameOp::Clear, id, 0.f, 0});
}

std::uint32_t Input::holdVirtualAxis(int id, float value) {
    if (!valid(id) || !std::isfinite(value)) return 0;
    const std::uint32_t token = nextToken_++;
    // 0 stands for "no hold", so the counter skips it on overflow: after 4294967295 comes 1.
    if (nextToken_ == 0) nextToken_ = 1;
    gameOps_.push_back({GameOp::Hold, id, value, token});
    return token;
}

// The token alone finds the hold, so no axis is given. Releasing the 0 that a refused hold
// returned does nothing.
void Input::releaseVirtualAxis(std::uint32_t token) {
    if (token != 0) gameOps_.push_back({GameOp::Release, -1, 0.f, token});
}

// ---- keys ----

void Input::bindGamepadButton(KeyCode button, KeyCode key) {
    if (!isGamepadButton(button) || isGamepadButton(key)) return;
    // A code outside the key table has index 0 and is stored as None, so press() does not raise
    // it.
    binding_[index(button)] = index(key) ? key : KeyCode::None;
}

bool Input::addKeyAlias(KeyCode from, KeyCode to) {
    if (!index(from) || !index(to) || from == to) return false;
    // Slots fill from the front and are emptied only together, so a duplicate is met before the
    // first free slot. An alias that is already there counts as success, even when the set is
    // full.
    for (KeyCode& slot : aliases_[index(from)]) {
        if (slot == to) return true;
        if (slot == KeyCode::None) {
            slot = to;
            return true;
        }
    }
    return false;
}

void Input::clearKeyAliases(KeyCode from) {
    if (index(from)) aliases_[index(from)].fill(KeyCode::None);
}

void Input::clearKeyAliases() {
    for (AliasSet& a : aliases_)
        a.fill(KeyCode::None);
}

KeyCode Input::gamepadBinding(KeyCode button) const {
    return isGamepadButton(button) ? binding_[index(button)] : KeyCode::None;
}

float Input::gamepadAxis(GamepadAxis axis) const {
    const int i = static_cast<int>(axis);
    return i > 0 && i < kGamepadAxisCount ? sticks_[static_cast<std::size_t>(i)] : 0.f;
}

void Input::press(KeyCode k) {
    const std::size_t i = index(k);
    // A repeated key-down for a key already down stops here; otherwise it would add a second
    // holder that the single release could not take off.
    if (!i || physical_[i]) return;
    physical_[i] = 1;
    raise(k);
    if (isGamepadButton(k) && binding_[i] != KeyCode::None) {
        latched_[i] = binding_[i];  // released as pressed, even if rebound meanwhile
        raise(latched_[i]);
    }
    if (!isMouseButton(k) || cursorCaptured_) {
        aliasLatched_[i] = aliases_[i];
        for (KeyCode a : aliasLatched_[i])
            if (a != KeyCode::None) raise(a);
    }
}

// Takes back exactly what press() raised, from the latched keys and not from today's bindings. A
// key-up without its key-down is ignored, so it cannot end a hold that another source has on the
// same key.
void Input::release(KeyCode k) {
    const std::size_t i = index(k);
    if (!i || !physical_[i]) return;
    physical_[i] = 0;
    lower(k);
    if (latched_[i] != KeyCode::None) {
        lower(latched_[i]);
        latched_[i] = KeyCode::None;
    }
    for (KeyCode& a : aliasLatched_[i]) {
        if (a != KeyCode::None) lower(a);
        a = KeyCode::None;
    }
}

// Counts holders, and only the step from 0 to 1 is a key-down. With Space held on the keyboard and
// GamepadSouth bound to it, pressing South makes the count 2 and gives no second key-down.
void Input::raise(KeyCode k) {
    const std::size_t i = index(k);
    if (held_[i]++ == 0) {
        downFrame_[i] = frame_;
        anyDownFrame_ = frame_;
        ++keysHeld_;
    }
}

void Input::lower(KeyCode k) {
    const std::size_t i = index(k);
    // The count is unsigned: lowering it from 0 would wrap it to 255 and leave the key held.
    if (held_[i] == 0) return;
    if (--held_[i] == 0) {
        // A key pressed and released within one frame has both stamps equal to frame_:
        // getKeyDown() and getKeyUp() are true while getKey() is false.
        upFrame_[i] = frame_;
        --keysHeld_;
    }
}

// ---- pointers ----

Pointer* Input::livePointer(int id) {
    for (int i = 0; i < pointerCount_; ++i)
        if (pointers_[static_cast<std::size_t>(i)].id == id) return &pointers_[static_cast<std::size_t>(i)];
    return nullptr;
}

const Pointer* Input::findPointer(int id) const {
    return const_cast<Input*>(this)->livePointer(id);
}

bool Input::pointerDown() const {
    for (int i = 0; i < pointerCount_; ++i)
        if (pointer(i).down) return true;
    return false;
}

bool Input::pointerHeld() const {
    for (int i = 0; i < pointerCount_; ++i)
        if (pointer(i).held) return true;
    return false;
}

bool Input::pointerUp() const {
    for (int i = 0; i < pointerCount_; ++i)
        if (pointer(i).up) return true;
    return false;
}

void Input::consumePointer(int id) {
    if (Pointer* p = livePointer(id)) p->takenByUi = true;
}

// Goes by `down`, as the tap dispatch does, so a pointer held since an earlier frame is not
// claimed.
void Input::consumePointer() {
    for (int i = 0; i < pointerCount_; ++i)
        if (pointers_[static_cast<std::size_t>(i)].down)
            pointers_[static_cast<std::size_t>(i)].takenByUi = true;
}

bool Input::pointerTakenByUi(int id) const {
    const Pointer* p = findPointer(id);
    return p && p->takenByUi;
}

bool Input::pointerTakenByUi() const {
    for (int i = 0; i < pointerCount_; ++i)
        if (pointer(i).takenByUi) return true;
    return false;
}

void Input::pointerDownAt(int id, glm::vec2 p) {
    lastPosition_ = p;
    Pointer* ptr = livePointer(id);
    // A second down for a pointer still held counts as a move: no new press position, no new
    // `down`.
    if (ptr && ptr->held) {
        ptr->delta += p - ptr->position;
        ptr->position = p;
        return;
    }
    if (!ptr) {
        // With every slot in use a new pointer is left out, though lastPosition_ has already moved
        // to it. Its later up finds no entry and is ignored.
        if (pointerCount_ >= kMaxPointers) return;
        ptr = &pointers_[static_cast<std::size_t>(pointerCount_++)];
        *ptr = Pointer{};
        ptr->id = id;
    } else {
        ptr->delta += p - ptr->position;  // up and down again within one frame
    }
    ptr->position = p;
    ptr->pressPosition = p;
    // `up` may still be set from a release earlier in this frame, so `up` and `held` can both be
    // true.
    ptr->held = true;
    ptr->down = true;
    // The mouse pointer also drives Mouse0, so key queries and the button's aliases follow the
    // click.
    if (id == kMousePointer) press(KeyCode::Mouse0);
}

void Input::pointerMoveTo(int id, glm::vec2 p) {
    Pointer* ptr = livePointer(id);
    if (ptr && ptr->held) {
        ptr->delta += p - ptr->position;
        ptr->position = p;
        lastPosition_ = p;
    } else if (id == kMousePointer) {
        lastPosition_ = p;  // the mouse moves with no button down
    }
}

void Input::pointerUpAt(int id, glm::vec2 p) {
    Pointer* ptr = livePointer(id);
    if (!ptr || !ptr->held) return;
    ptr->delta += p - ptr->position;
    ptr->position = p;
    // The entry stays in the list with `up` set, so the frame can still read it; the next
    // beginFrame() drops it.
    ptr->held = false;
    ptr->up = true;
    lastPosition_ = p;
    if (id == kMousePointer) release(KeyCode::Mouse0);
}

// ---- screen and events ----

void Input::setScreenSize(int width, int height) {
    if (width < 1 || height < 1 || width > kMaxScreenDimension || height > kMaxScreenDimension) {
        spdlog::warn("input: screen size {}x{} ignored", width, height);
        return;
    }
    screenWidth_ = width;
    screenHeight_ = height;
    // Recorded as arriving with the next frame's input: nothing reads it in between.
    if (recorder_)
        recorder_->record(inInputPhase_ ? frame_ : world_.time().framesBegun() + 1,
                          InputEvent::screenResized(width, height), {});
}

void Input::post(const InputEvent& event) {
    queue_.push_back(event);
}

InputSource& Input::addSource(std::unique_ptr<InputSource> source) {
    sources_.push_back(std::move(source));
    return *sources_.back();
}

void Input::removeSource(const InputSource& source) {
    for (auto& s : sources_)
        if (s.get() == &source) {
            // A source may remove itself from its own poll: it lives until the poll is over.
            if (polling_)
                retired_.push_back(std::move(s));
            else
                s.reset();
        }
    // During a poll the empty slot stays, since erasing it would shift the indices inputPhase() is
    // walking; it is erased there once the poll is over.
    if (!polling_) std::erase(sources_, nullptr);
}

void Input::startRecording(std::filesystem::path file) {
    if (recorder_) stopRecording();
    // framesBegun() already counts the frame under way, so the recording starts with the one after
    // it.
    const std::int64_t first = world_.time().framesBegun() + 1;
    recorder_ = std::make_unique<InputRecorder>(std::move(file), first);
    // The replay starts from the same screen.
    recorder_->record(first, InputEvent::screenResized(screenWidth_, screenHeight_), {});
}

bool Input::stopRecording() {
    if (!recorder_) return false;
    std::string error;
    const bool ok = recorder_->save(error);
    if (!ok) spdlog::error("input: the recording was not written: {}", error);
    // The recorder goes even when saving failed, so a second call returns false and does not try
    // again.
    recorder_.reset();
    return ok;
}

// ---- the frame ----

void Input::beginFrame() {
    // Closes the gaps and keeps the order: if the second of three pointers has gone, the third
    // moves from slot 2 to slot 1. Callers should therefore keep a pointer's id from frame to
    // frame, not its index or address.
    int kept = 0;
    for (int i = 0; i < pointerCount_; ++i) {
        Pointer p = pointers_[static_cast<std::size_t>(i)];
        // A pointer that went up and then down again is held, so it stays.
        if (p.up && !p.held) continue;
        p.down = p.up = p.takenByUi = false;
        p.delta = glm::vec2(0.f);
        pointers_[static_cast<std::size_t>(kept++)] = p;
    }
    pointerCount_ = kept;
    look_ = glm::vec2(0.f);
    wheel_ = 0.f;
}

bool Input::reachesTouchOnly(const InputEvent& e) const {
    switch (e.type) {
        case InputEventType::KeyDown:
        case InputEventType::KeyUp:
            return e.key == KeyCode::Escape;  // the phone's back key
        case InputEventType::Stick:
        case InputEventType::Look:
        case InputEventType::Wheel:
            return false;
        default:
            return true;
    }
}

// The result says whether the event was accepted, which decides if it is recorded. It does not
// promise a change: a repeated KeyDown returns true and alters nothing.
bool Input::apply(const InputEvent& e) {
    // Stands before any change of state, so a dropped event is not recorded either. Mouse0 still
    // works in this mode, because pointerDownAt() presses it directly and not through a key event.
    if (touchOnly_ && !reachesTouchOnly(e)) return false;
    switch (e.type) {
        case InputEventType::KeyDown:
        case InputEventType::KeyUp:
            if (!index(e.key)) return false;
            e.type == InputEventType::KeyDown ? press(e.key) : release(e.key);
            return true;
        case InputEventType::Stick: {
            const int i = static_cast<int>(e.stick);
            if (i <= 0 || i >= kGamepadAxisCount || !std::isfinite(e.value)) return false;
            // Out-of-range values are cut, 1.5 to 1. A NaN would pass through std::clamp
            // unchanged, so it is refused above.
            sticks_[static_cast<std::size_t>(i)] = std::clamp(e.value, -1.f, 1.f);
            return true;
        }
        case InputEventType::Axis:
            if (!valid(e.axis) || !std::isfinite(e.value)) return false;
            axes_[static_cast<std::size_t>(e.axis)].setOutside(e.value);
            return true;
        case InputEventType::AxisClear:
            if (!valid(e.axis)) return false;
            axes_[static_cast<std::size_t>(e.axis)].clearOutside();
            return true;
        case InputEventType::PointerDown:
        case InputEventType::PointerMove:
        case InputEventType::PointerUp:
            if (!std::isfinite(e.position.x) || !std::isfinite(e.position.y)) return false;
            if (e.type == InputEventType::PointerDown)
                pointerDownAt(e.pointer, e.position);
            else if (e.type == InputEventType::PointerMove)
                pointerMoveTo(e.pointer, e.position);
            else
                pointerUpAt(e.pointer, e.position);
            return true;
        case InputEventType::Screen: {
            const int w = static_cast<int>(e.position.x), h = static_cast<int>(e.position.y);
            if (w < 1 || h < 1 || w > kMaxScreenDimension || h > kMaxScreenDimension) return false;
            screenWidth_ = w;
            screenHeight_ = h;
            return true;
        }
        case InputEventType::Look:
            if (!std::isfinite(e.position.x) || !std::isfinite(e.position.y)) return false;
            // Motion adds up over the frame's events, 4 and then 3 pixels giving 7, until
            // beginFrame() zeroes it. The wheel works the same way.
            look_ += e.position;
            return true;
        case InputEventType::Wheel:
            if (!std::isfinite(e.value)) return false;
            wheel_ += e.value;
            return true;
        case InputEventType::Cursor:
            // The queue's order matters here: a mouse button event ahead of this one is still
            // judged by the old cursor state when press() decides on its aliases.
            cursorCaptured_ = e.value > 0.5f;
            return true;
    }
    return false;
}

// Operations run in the order of the calls, so a hold always reaches its axis before its own
// release does.
void Input::applyGame(const GameOp& op) {
    switch (op.kind) {
        case GameOp::Set:
            axes_[static_cast<std::size_t>(op.axis)].setVirtual(op.value);
            break;
        case GameOp::Clear:
            axes_[static_cast<std::size_t>(op.axis)].clearVirtual();
            break;
        case GameOp::Hold:
            axes_[static_cast<std::size_t>(op.axis)].hold(op.token, op.value);
            break;
        case GameOp::Release:
            // A token is given to one axis only, so the search ends at the first that reports it
            // released.
            for (InputAxis& a : axes_)
                if (a.release(op.token)) break;
            break;
    }
}

void Input::updateAxes(float dt) {
    for (InputAxis& a : axes_) {
        const AxisSettings& s = a.settings();
        // Either key of a side counts once, so D with RightArrow gives 1, not 2; D with A gives 1
        // - 1 = 0.
        const float pos = getKey(s.positive) || getKey(s.altPositive) ? 1.f : 0.f;
        const float neg = getKey(s.negative) || getKey(s.altNegative) ? 1.f : 0.f;
        a.update(pos - neg, gamepadAxis(s.stick), dt);
    }
}

void Input::inputPhase(World& world) {
    // Tells setScreenSize(), if a source calls it from its poll, to record the size under this
    // frame and not the next.
    inInputPhase_ = true;
    // Must come before the events are applied, because raise() and lower() stamp keys with it. The
    // new number also ends the last frame's key-downs and key-ups.
    frame_ = world.time().framesBegun();
    beginFrame();
    if (recorder_) recorder_->beginFrame(frame_);
    polling_ = true;
    // Walked by index with the size read each time, since a source may add another from its poll
    // and the vector may then reallocate. One added that way is polled in the same frame.
    for (std::size_t i = 0; i < sources_.size(); ++i)
        if (InputSource* s = sources_[i].get())
            guardedCall("input: a source", [&] { s->poll(frame_, *this); });
    polling_ = false;
    std::erase(sources_, nullptr);
    retired_.clear();
    for (std::size_t i = 0; i < queue_.size(); ++i) {
        const InputEvent e = queue_[i];
        // An axis event is recorded with the axis's name as well, because its id depends on the
        // order in which axes were declared.
        if (apply(e) && recorder_)
            recorder_->record(frame_, e,
                              e.type == InputEventType::Axis || e.type == InputEventType::AxisClear
                                  ? std::string_view(axisName(e.axis))
                                  : std::string_view{});
    }
    queue_.clear();
    for (const GameOp& op : gameOps_)
        applyGame(op);
    gameOps_.clear();
    // Comes last, so the axes see this frame's keys, sticks and requests. The unscaled step keeps
    // the smoothing independent of the game's time scale.
    updateAxes(world.time().unscaledDeltaTime());
    inInputPhase_ = false;
}

// Taps wait until after the frame's updates, so that the UI has had its say on every pointer that went down
// (its input hook, or its update) whatever order the services were made in.
void Input::afterUpdate(World& world) {
    (void)world;
    for (int i = 0; i < pointerCount_; ++i) {
        // A copy, so the tap keeps its values whatever the behaviours it reaches do to the input.
        const Pointer p = pointers_[static_cast<std::size_t>(i)];
        // A pointer that went down and up within this frame still has `down` set, so a quick touch
        // gives its tap too.
        if (p.down && !p.takenByUi)
            guardedCall("input: a tap", [&] { taps_->tap(p, screenWidth_, screenHeight_); });
    }
}

}  // namespace bc
