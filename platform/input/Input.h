#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/InputAxis.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputSource.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Pointer.h"

namespace bc {

class InputRecorder;
class TapDispatcher;
class World;

// The input service: named axes, keys, pointers and touches, the screen size. Device events (from the
// runtime, a script or a recording) are queued and applied in the input phase, so every behaviour in a
// frame sees the same state. On-screen controls write their axes through the virtual-axis calls, which
// are applied the same way at the next input phase.
//
// Taps: when a pointer goes down and the UI did not take it (consumePointer, during the frame it went
// down and before the after-update phase), a ray from the main camera through it delivers onTap() to the
// listening behaviours of the collider it hits.
class Input {
  public:
    static constexpr int kMousePointer = 0;  // the mouse; touches come with ids of their own
    static constexpr int kMaxPointers = 10;
    static constexpr int kDefaultScreenWidth = 1280;
    static constexpr int kDefaultScreenHeight = 720;
    static constexpr int kMaxScreenDimension = 16384;

    // Declares "Horizontal" (A/D, Left/Right, left stick x) and "Vertical" (S/W, Down/Up, left stick y).
    explicit Input(World& world);
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // ---- axes: look a name up once, keep the id ----
    int axisId(std::string_view name) const;  // -1 when no axis has that name
    // A new axis, or new settings for the axis of that name; its id either way (-1 for an empty name).
    int declareAxis(AxisSettings settings);
    // The axis of that name, declared with no keys or stick if it is new (for on-screen controls).
    int declareAxis(std::string_view name);
    int axisCount() const { return static_cast<int>(axes_.size()); }
    const std::string& axisName(int id) const;  // empty for an unknown id
    // Smoothed value in [-1, 1]; 0 for an unknown axis.
    float getAxis(int id) const { return valid(id) ? axes_[static_cast<std::size_t>(id)].value() : 0.f; }
    float getAxis(std::string_view name) const { return getAxis(axisId(name)); }
    float getAxisRaw(int id) const { return valid(id) ? axes_[static_cast<std::size_t>(id)].raw() : 0.f; }
    float getAxisRaw(std::string_view name) const { return getAxisRaw(axisId(name)); }

    // ---- on-screen controls (game side, not recorded: they follow from the recorded pointer events) ----
    // The on-screen stick's value for an axis, clamped to [-1, 1]; held until set again or cleared.
    void setVirtualAxis(int id, float value);
    void setVirtualAxis(std::string_view name, float value) { setVirtualAxis(declareAxis(name), value); }
    void clearVirtualAxis(int id);
    // A button held down drives the axis to `value` until released; among held buttons the strongest, then
    // the latest pressed, wins. Returns the hold's token (0 for an unknown axis).
    std::uint32_t holdVirtualAxis(int id, float value);
    void releaseVirtualAxis(std::uint32_t token);

    // ---- keys ----
    bool getKey(KeyCode key) const { return count(key) > 0; }
    bool getKeyDown(KeyCode key) const { return stamp(downFrame_, key) == frame_; }
    bool getKeyUp(KeyCode key) const { return stamp(upFrame_, key) == frame_; }
    bool anyKey() const { return keysHeld_ > 0; }
    bool anyKeyDown() const { return anyDownFrame_ == frame_; }
    // The device's back key (Android's back button arrives as Escape).
    bool backPressed() const { return getKeyDown(KeyCode::Escape); }
    // A gamepad button also acts as `key` (None unbinds). By default South is Space, East is Escape,
    // Start is Return and the pad's arrows are the arrow keys.
    void bindGamepadButton(KeyCode button, KeyCode key);
    KeyCode gamepadBinding(KeyCode button) const;
    float gamepadAxis(GamepadAxis axis) const;
    // A key also acts as up to kMaxAliases others (a desktop binding: the left button fires and strikes).
    // A mouse button's stand-ins act only while the cursor is captured: a click on a free cursor is a touch.
    // Not chained: a stand-in's own stand-ins do not follow. False when `from` has no room left or the two
    // are the same key or none.
    static constexpr int kMaxAliases = 2;
    bool addKeyAlias(KeyCode from, KeyCode to);
    void clearKeyAliases(KeyCode from);
    void clearKeyAliases();

    // ---- the mouse as a desktop game reads it ----
    // The motion of a captured mouse this frame (pixels, right and up positive) and the wheel's steps.
    glm::vec2 lookDelta() const { return look_; }
    float wheelSteps() const { return wheel_; }
    // Whether the window holds the cursor (it says so with a Cursor event), and what the game would like:
    // captured while playing, free on pauses and menus. The window reads the wish once a frame.
    bool cursorCaptured() const { return cursorCaptured_; }
    void wantCursorCaptured(bool captured) { cursorWanted_ = captured; }
    bool cursorWanted() const { return cursorWanted_ && !touchOnly_; }

    // ---- the phone's profile ----
    // The touch screen as the only device: keys (but the back key, Escape), gamepad sticks, a captured
    // mouse's look and its wheel are dropped as they arrive, from whatever source, and the cursor is never
    // asked for, so the mouse stays a finger. Pointers, outside axis values and screen sizes come in.
    void setTouchOnly(bool on) { touchOnly_ = on; }
    bool touchOnly() const { return touchOnly_; }

    // ---- pointers and touches (pixels, origin bottom left) ----
    // The pointers of this frame: held, or gone up this frame; in the order they went down.
    int pointerCount() const { return pointerCount_; }
    const Pointer& pointer(int index) const { return pointers_[static_cast<std::size_t>(index)]; }
    const Pointer* findPointer(int id) const;
    // Where the last pointer event of any pointer was (the mouse moves without a button too).
    glm::vec2 pointerPosition() const { return lastPosition_; }
    bool pointerDown() const;  // some pointer went down this frame
    bool pointerHeld() const;
    bool pointerUp() const;
    // The UI claims a pointer that went down on it, for this frame: no tap reaches the scene.
    void consumePointer(int id);
    void consumePointer();  // every pointer that went down this frame
    bool pointerTakenByUi(int id) const;
    bool pointerTakenByUi() const;  // some pointer was claimed this frame

    // ---- screen (set by the runtime) ----
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    // Sizes outside 1..kMaxScreenDimension are ignored and logged.
    void setScreenSize(int width, int height);

    // ---- device events ----
    // Queued; applied at the next input phase, before what the sources post then.
    void post(const InputEvent& event);
    InputSource& addSource(std::unique_ptr<InputSource> source);
    template <class T, class... Args>
    T& addSource(Args&&... args) {
        return static_cast<T&>(addSource(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    void removeSource(const InputSource& source);

    // ---- recording: every applied device event with its frame, written as JSON ----
    void startRecording(std::filesystem::path file);
    // Writes the file; false (and logged) when it cannot. Also done when the service goes.
    bool stopRecording();
    bool recording() const { return recorder_ != nullptr; }

    // Taps on scene colliders (whether they land on trigger volumes).
    TapDispatcher& taps() { return *taps_; }

    // The number of the frame whose input was applied last (Time::framesBegun() in that frame).
    std::int64_t frame() const { return frame_; }

  private:
    struct GameOp {
        enum Kind : std::uint8_t { Set, Clear, Hold, Release } kind;
        int axis;
        float value;
        std::uint32_t token;
    };

    bool valid(int id) const { return id >= 0 && id < static_cast<int>(axes_.size()); }
    static std::size_t index(KeyCode k) {
        const int i = static_cast<int>(k);
        return i > 0 && i < kKeyCodeCount ? static_cast<std::size_t>(i) : 0;
    }
    int count(KeyCode k) const { return index(k) ? held_[index(k)] : 0; }
    std::int64_t stamp(const std::array<std::int64_t, kKeyCodeCount>& a, KeyCode k) const {
        return index(k) ? a[index(k)] : -1;
    }

    void inputPhase(World& world);
    void afterUpdate(World& world);
    void beginFrame();
    bool apply(const InputEvent& e);
    bool reachesTouchOnly(const InputEvent& e) const;
    void applyGame(const GameOp& op);
    void press(KeyCode k);
    void release(KeyCode k);
    void raise(KeyCode k);
    void lower(KeyCode k);
    void pointerDownAt(int id, glm::vec2 p);
    void pointerMoveTo(int id, glm::vec2 p);
    void pointerUpAt(int id, glm::vec2 p);
    Pointer* livePointer(int id);
    void updateAxes(float dt);

    World& world_;
    std::shared_ptr<Input*> self_;  // what the frame hooks reach this service through; cleared when it goes

    std::vector<InputAxis> axes_;
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> axisIds_;  // found without a copy

    std::array<std::uint8_t, kKeyCodeCount> physical_{};  // down as itself
    std::array<std::uint8_t, kKeyCodeCount> held_{};      // how many sources hold it (itself, pad buttons)
    std::array<std::int64_t, kKeyCodeCount> downFrame_{};
    std::array<std::int64_t, kKeyCodeCount> upFrame_{};
    std::array<KeyCode, kKeyCodeCount> binding_{};  // gamepad button -> key
    std::array<KeyCode, kKeyCodeCount> latched_{};  // the key a held pad button drives
    using AliasSet = std::array<KeyCode, kMaxAliases>;
    std::array<AliasSet, kKeyCodeCount> aliases_{};        // key -> the keys it also acts as
    std::array<AliasSet, kKeyCodeCount> aliasLatched_{};   // the stand-ins a held key drives
    glm::vec2 look_{0.f};
    float wheel_ = 0.f;
    bool cursorCaptured_ = false;
    bool cursorWanted_ = false;
    bool touchOnly_ = false;
    int keysHeld_ = 0;
    std::int64_t anyDownFrame_ = -1;
    std::array<float, kGamepadAxisCount> sticks_{};

    std::array<Pointer, kMaxPointers> pointers_{};
    int pointerCount_ = 0;
    glm::vec2 lastPosition_{0.f};

    int screenWidth_ = kDefaultScreenWidth;
    int screenHeight_ = kDefaultScreenHeight;

    std::vector<InputEvent> queue_;
    std::vector<GameOp> gameOps_;
    std::uint32_t nextToken_ = 1;
    std::vector<std::unique_ptr<InputSource>> sources_;
    std::vector<std::unique_ptr<InputSource>> retired_;  // removed while polling: freed after the poll
    bool polling_ = false;
    std::unique_ptr<InputRecorder> recorder_;
    std::unique_ptr<TapDispatcher> taps_;
    std::int64_t frame_ = 0;
    bool inInputPhase_ = false;
};

}  // namespace bc
