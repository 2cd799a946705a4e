#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/device/ScreenInsets.h"
#include "platform/input/KeyCode.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Rect.h"

namespace bc {

class Button;
class Canvas;
class GameObject;
class Input;
class PointerEvents;
class RectTransform;
class UITween;
class World;

// The UI service. In the input phase (construct it after the Input, so that it sees this frame's
// pointers) it hit-tests each pointer that went down against the elements that take touches and gives
// the touch to the topmost: canvases in draw order (world space below screen space, then by
// sortingOrder, then the order they were enabled), and inside a canvas later siblings over earlier ones,
// children over their parent. A pointer that lands on the UI is taken (the scene's taps skip it). The
// nearest Button and PointerEvents at or above the element hit act on the touch: PointerEvents get onDown
// now and onUp when that pointer comes up; the Button clicks when the same pointer comes up on it again.
// Then the keys: each key or gamepad button that went down this frame clicks the Buttons bound to it
// (Button::key, Button::gamepadButton) and presses the PointerEvents bound to it, whose onUp follows when
// it comes up; a down and up in one frame is a click, or a press and its release. Only elements a finger
// could use take keys: active, enabled, under interactable canvas groups, on a canvas that is on.
// In the animation phase it moves the playing UITweens on.
class UiSystem {
  public:
    explicit UiSystem(World& world);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // The screen in pixels: set here (tests, tools), else the Input's, else 1280 x 720.
    glm::vec2 screenSize() const;
    void setScreenSize(const glm::vec2& pixels) { screenOverride_ = pixels; }
    // The screen's safe area (a phone's notch and rounded corners): screen-space canvases lay their
    // elements out in what is left inside these insets. None by default; a negative or non-finite inset
    // counts as none.
    const ScreenInsets& safeInsets() const { return safeInsets_; }
    void setSafeInsets(const ScreenInsets& insets);

    // The topmost element that takes touches at a screen pixel (origin bottom left), or null.
    GameObject* hitTest(const glm::vec2& pixel) const;

    // A pointer of scripts, tests and scenarios acting on one element, as a finger would: nothing happens
    // on an inactive element or one under a canvas group that takes no touches. `click` is both.
    bool press(GameObject& element);
    void release(GameObject& element);
    bool click(GameObject& element);

    // The element a pointer (an Input pointer id) holds down, or null.
    GameObject* pressedElement(int pointerId) const;
    // Canvases in draw order (last on top), screen and world space, enabled ones only.
    const std::vector<Canvas*>& canvases() const;

    // One element of a canvas as the renderer draws it.
    struct Element {
        GameObject* object = nullptr;
        const RectTransform* rect = nullptr;
        Rect local;               // its own rect, around its pivot
        glm::mat3 toCanvas{1.f};  // element units to canvas units
        float alpha = 1.f;        // the canvas groups' alpha above it, multiplied down
    };
    // Every active element of a canvas in draw order (parents before their children, earlier siblings
    // first), each placed once under its parent. Fills `out` (cleared first), so a renderer that keeps
    // one vector allocates nothing per frame. Nested canvases are left out: they have their own turn.
    static void elements(const Canvas& canvas, std::vector<Element>& out);

    // ---- for the UI components ----
    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);
    void addTween(UITween& tween);
    void removeTween(UITween& tween);
    void forgetPresses(const PointerEvents& events);
    // The key index, kept as the bound components are switched on and off (binding twice is once);
    // refreshKeys after a component's keys changed: indexed again under them while it is on.
    void bindKeys(Button& button);
    void unbindKeys(const Button& button);
    void refreshKeys(Button& button);
    void bindKeys(PointerEvents& events);
    void unbindKeys(const PointerEvents& events);
    void refreshKeys(PointerEvents& events);

    static constexpr int kScriptPointer = -1;  // the pointer `press` and `release` act as
    static constexpr std::size_t kPresses =
        11;  // presses held at once: the Input's pointers and the script's

  private:
    struct Press {
        int pointer = 0;
        bool live = false;
        Handle<GameObject> element;
        Handle<Button> button;
        Handle<PointerEvents> events;
    };
    struct CanvasEntry {
        Canvas* canvas;
        std::uint64_t order;
    };
    // What one key acts on. Components leave as they switch off, so no pointer here outlives its target.
    struct KeyTargets {
        std::vector<Button*> buttons;
        std::vector<PointerEvents*> events;
        bool empty() const { return buttons.empty() && events.empty(); }
    };

    void inputPhase();
    void animationPhase();
    void begin(int pointer, GameObject& element);
    void end(int pointer, GameObject* releasedOn);
    void keyPass(const Input& input);
    void bindKey(KeyCode key, Button* button, PointerEvents* events);
    void unbind(const Button* button, const PointerEvents* events);
    Press* find(int pointer);
    void sortCanvases() const;

    World& world_;
    std::shared_ptr<UiSystem*> self_;  // what the frame hooks reach this service through
    glm::vec2 screenOverride_{0.f};
    ScreenInsets safeInsets_;
    mutable std::vector<CanvasEntry> canvases_;
    mutable std::vector<Canvas*> drawOrder_;
    std::uint64_t nextCanvasOrder_ = 0;
    std::array<Press, kPresses> presses_{};
    std::vector<Handle<UITween>> playing_;  // a tween destroyed mid-play reads empty and drops out
    std::size_t holes_ = 0;
    bool warnedOrder_ = false;

    std::array<KeyTargets, kKeyCodeCount> byKey_{};
    std::vector<KeyCode> boundKeys_;  // the keys with something bound: the only ones read each frame
    // This frame's targets, gathered before any runs (reused, so a frame allocates nothing).
    std::vector<Handle<Button>> clicking_;
    std::vector<Handle<PointerEvents>> keyPressing_;
    std::vector<Handle<PointerEvents>> keyReleasing_;
};

}  // namespace bc
