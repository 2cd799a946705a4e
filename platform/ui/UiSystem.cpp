#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/GuardedCall.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UITween.h"

namespace bc {

namespace {

// What one object of a UI walk holds: its rect, whether a graphic there takes touches, the groups down to
// it, and whether it roots a canvas of its own.
struct Parts {
    const RectTransform* rect = nullptr;
    bool graphic = false;
    bool canvas = false;
    CanvasGroup::Effect groups;
};

Parts partsOf(const GameObject& o, const CanvasGroup::Effect& above) {
    const ComponentType& rectType = RectTransform::staticType();
    const ComponentType& graphicType = Graphic::staticType();
    const ComponentType& groupType = CanvasGroup::staticType();
    const ComponentType& canvasType = Canvas::staticType();
    Parts parts;
    parts.groups = above;
    for (const auto& c : o.components()) {
        if (c->destroying()) continue;
        const ComponentType& t = c->type();
        if (&t == &rectType) {
            if (!parts.rect) parts.rect = static_cast<const RectTransform*>(c.get());
        } else if (t.isA(graphicType)) {
            parts.graphic = parts.graphic || static_cast<const Graphic&>(*c).takesTouches();
        } else if (t.isA(groupType)) {
            parts.groups = parts.groups.under(static_cast<const CanvasGroup&>(*c));
        } else if (&t == &canvasType) {
            parts.canvas = true;
        }
    }
    return parts;
}

// Objects without a rect pass their parent's frame on, as RectTransform does; the root's own element
// is the canvas.
RectTransform::Frame frameOf(const Parts& parts, const RectTransform::Frame& parent, bool root) {
    if (!parts.rect) return parent;
    return root ? parts.rect->frame() : parts.rect->placeUnder(parent);
}

// The topmost element under canvas point p in o's subtree: children last to first (later siblings draw
// on top), each child's subtree before the child itself, then o. `above` holds the groups above o, and
// `frame` is the frame of o's parent element, placed during this walk.
GameObject* hitIn(GameObject& o, const glm::vec2& p, const CanvasGroup::Effect& above,
                  const RectTransform::Frame& frame, bool root) {
    const Parts parts = partsOf(o, above);
    if (parts.canvas && !root) return nullptr;  // a nested canvas has its own turn
    // A group that takes no touches lets the pointer through its whole subtree.
    if (!parts.groups.takesTouches()) return nullptr;
    const RectTransform::Frame own = frameOf(parts, frame, root);
    const std::vector<Transform*>& kids = o.transform().children();
    for (std::size_t i = kids.size(); i-- > 0;) {
        GameObject& child = kids[i]->gameObject();
        if (!child.activeInHierarchy()) continue;
        if (GameObject* hit = hitIn(child, p, parts.groups, own, false)) return hit;
    }
    if (!parts.graphic || !parts.rect) return nullptr;
    return (root ? parts.rect->containsCanvasPoint(p) : parts.rect->placedContains(p)) ? &o : nullptr;
}

// Draw order: o (when it has a rect), then its children first to last.
void collect(GameObject& o, const CanvasGroup::Effect& above, const RectTransform::Frame& frame, bool root,
             std::vector<UiSystem::Element>& out) {
    const Parts parts = partsOf(o, above);
    if (parts.canvas && !root) return;
    const RectTransform::Frame own = frameOf(parts, frame, root);
    if (parts.rect) out.push_back({&o, parts.rect, own.rect, own.toCanvas, parts.groups.alpha});
    for (Transform* child : o.transform().children())
        if (child->gameObject().activeInHierarchy())
            collect(child->gameObject(), parts.groups, own, false, out);
}

Button* buttonOf(GameObject& element) {
    return element.getComponentInParent<Button>();
}

std::size_t keyIndex(KeyCode k) {
    const int i = static_cast<int>(k);
    return i > 0 && i < kKeyCodeCount ? static_cast<std::size_t>(i) : 0;
}

// A key acts only where a finger could: a canvas that is off shows nothing to press.
bool keyReaches(const GameObject& o) {
    if (!o.activeInHierarchy() || !CanvasGroup::effective(o).interactable) return false;
    const Canvas* canvas = Canvas::of(o);
    return canvas && canvas->isActiveAndEnabled();
}

template <class T>
void addOnce(std::vector<Handle<T>>& list, T* item) {
    for (const Handle<T>& h : list)
        if (h == item) return;
    list.emplace_back(item);
}

}  // namespace

static_assert(UiSystem::kPresses == std::size_t{Input::kMaxPointers} + 1,
              "a press for every pointer and the script's");

UiSystem::UiSystem(World& world) : world_(world), self_(std::make_shared<UiSystem*>(this)) {
    canvases_.reserve(8);
    drawOrder_.reserve(8);
    playing_.reserve(16);
    boundKeys_.reserve(16);
    clicking_.reserve(8);
    keyPressing_.reserve(8);
    keyReleasing_.reserve(8);
    world_.addHook(FramePhase::Input, [self = self_](World&) {
        if (*self) guardedCall("ui: pointer pass", [&] { (*self)->inputPhase(); });
    });
    world_.addHook(FramePhase::Animation, [self = self_](World&) {
        if (*self) guardedCall("ui: tween pass", [&] { (*self)->animationPhase(); });
    });
    world_.setService(this);
    // Canvases of a scene loaded before the service are taken in now.
    for (Component* c : world_.findComponents(Canvas::staticType()))
        if (static_cast<Canvas*>(c)->isActiveAndEnabled()) addCanvas(*static_cast<Canvas*>(c));
    for (Component* c : world_.findComponents(Button::staticType()))
        if (static_cast<Button*>(c)->isActiveAndEnabled()) bindKeys(*static_cast<Button*>(c));
    for (Component* c : world_.findComponents(PointerEvents::staticType()))
        if (static_cast<PointerEvents*>(c)->isActiveAndEnabled()) bindKeys(*static_cast<PointerEvents*>(c));
}

UiSystem::~UiSystem() {
    *self_ = nullptr;
    for (const Handle<UITween>& t : playing_)
        if (t) t->live_.slot = -1;
    if (world_.service<UiSystem>() == this) world_.setService<UiSystem>(nullptr);
}

glm::vec2 UiSystem::screenSize() const {
    if (screenOverride_.x > 0.f && screenOverride_.y > 0.f) return screenOverride_;
    if (const Input* in = world_.service<Input>())
        return {static_cast<float>(in->screenWidth()), static_cast<float>(in->screenHeight())};
    return {1280.f, 720.f};
}

void UiSystem::setSafeInsets(const ScreenInsets& insets) {
    const auto clean = [](float v) { return std::isfinite(v) && v > 0.f ? v : 0.f; };
    safeInsets_ = {clean(insets.left), clean(insets.right), clean(insets.bottom), clean(insets.top)};
}

// ---- canvases ----

void UiSystem::addCanvas(Canvas& canvas) {
    for (const CanvasEntry& e : canvases_)
        if (e.canvas == &canvas) return;
    canvases_.push_back({&canvas, nextCanvasOrder_++});
}

void UiSystem::removeCanvas(Canvas& canvas) {
    std::erase_if(canvases_, [&](const CanvasEntry& e) { return e.canvas == &canvas; });
}

void UiSystem::sortCanvases() const {
    // Sorting orders are designer values that may change at any time: sort on use (a handful of canvases).
    std::sort(canvases_.begin(), canvases_.end(), [](const CanvasEntry& a, const CanvasEntry& b) {
        const bool aWorld = a.canvas->renderMode == CanvasRenderMode::WorldSpace;
        const bool bWorld = b.canvas->renderMode == CanvasRenderMode::WorldSpace;
        if (aWorld != bWorld) return aWorld;
        if (a.canvas->sortingOrder != b.canvas->sortingOrder)
            return a.canvas->sortingOrder < b.canvas->sortingOrder;
        return a.order < b.order;
    });
    drawOrder_.clear();
    for (const CanvasEntry& e : canvases_)
        drawOrder_.push_back(e.canvas);
}

const std::vector<Canvas*>& UiSystem::canvases() const {
    sortCanvases();
    return drawOrder_;
}

GameObject* UiSystem::hitTest(const glm::vec2& pixel) const {
    sortCanvases();
    for (std::size_t i = drawOrder_.size(); i-- > 0;) {
        Canvas& canvas = *drawOrder_[i];
        glm::vec2 p;
        if (!canvas.screenToCanvas(pixel, p)) continue;
        // Under the notch or a rounded corner a screen-space canvas takes touches on full-screen backdrops only.
        const bool unsafe = canvas.renderMode == CanvasRenderMode::ScreenSpace && !canvas.safeRect().contains(p);
        GameObject& root = canvas.gameObject();
        const Transform* up = root.transform().parent();
        const CanvasGroup::Effect above =
            up ? CanvasGroup::effective(up->gameObject()) : CanvasGroup::Effect{};
        GameObject* hit = hitIn(root, p, above, RectTransform::canvasFrame(canvas), true);
        const RectTransform* rect = hit ? hit->getComponent<RectTransform>() : nullptr;
        if (hit && (!unsafe || (rect && rect->fullScreen))) return hit;
    }
    return nullptr;
}

void UiSystem::elements(const Canvas& canvas, std::vector<Element>& out) {
    out.clear();
    if (!canvas.attached() || !canvas.gameObject().activeInHierarchy()) return;
    GameObject& root = canvas.gameObject();
    const Transform* up = root.transform().parent();
    const CanvasGroup::Effect above = up ? CanvasGroup::effective(up->gameObject()) : CanvasGroup::Effect{};
    collect(root, above, RectTransform::canvasFrame(canvas), true, out);
}

// ---- presses ----

UiSystem::Press* UiSystem::find(int pointer) {
    for (Press& p : presses_)
        if (p.live && p.pointer == pointer) return &p;
    return nullptr;
}

GameObject* UiSystem::pressedElement(int pointerId) const {
    for (const Press& p : presses_)
        if (p.live && p.pointer == pointerId) return p.element.get();
    return nullptr;
}

void UiSystem::begin(int pointer, GameObject& element) {
    if (find(pointer)) end(pointer, nullptr);  // a release we never saw
    Press* slot = nullptr;
    for (Press& p : presses_)
        if (!p.live) {
            slot = &p;
            break;
        }
    if (!slot) return;
    slot->pointer = pointer;
    slot->live = true;
    slot->element = Handle<GameObject>(&element);
    slot->button = Handle<Button>(buttonOf(element));
    slot->events = Handle<PointerEvents>(element.getComponentInParent<PointerEvents>());
    // Copied first: onDown may press or release through the service again.
    const Handle<PointerEvents> events = slot->events;
    if (events) events->pointerDown();
}

void UiSystem::end(int pointer, GameObject* releasedOn) {
    Press* slot = find(pointer);
    if (!slot) return;
    const Handle<Button> button = std::move(slot->button);
    const Handle<PointerEvents> events = std::move(slot->events);
    *slot = Press{};
    if (events) events->pointerUp();
    if (Button* b = button.get())
        if (releasedOn && buttonOf(*releasedOn) == b) b->click();
}

void UiSystem::forgetPresses(const PointerEvents& events) {
    for (Press& p : presses_)
        if (p.live && p.events.get() == &events) p.events.reset();
}

bool UiSystem::press(GameObject& element) {
    if (!element.activeInHierarchy() || !CanvasGroup::effective(element).takesTouches()) return false;
    begin(kScriptPointer, element);
    return true;
}

void UiSystem::release(GameObject& element) {
    const bool reachable = element.activeInHierarchy() && CanvasGroup::effective(element).takesTouches();
    end(kScriptPointer, reachable ? &element : nullptr);
}

bool UiSystem::click(GameObject& element) {
    if (!press(element)) return false;
    release(element);
    return true;
}

void UiSystem::inputPhase() {
    Input* in = world_.service<Input>();
    if (!in) return;
    if (in->frame() != world_.time().framesBegun() && !warnedOrder_) {
        // Our hook ran before the Input's: we would see each pointer a frame late, after the scene's taps.
        warnedOrder_ = true;
        spdlog::error("ui: the UI service was made before the input service; make it after");
    }
    for (int i = 0; i < in->pointerCount(); ++i) {
        const Pointer& p = in->pointer(i);
        if (p.down)
            if (GameObject* hit = hitTest(p.position)) {
                in->consumePointer(p.id);
                begin(p.id, *hit);
            }
        if (p.up && find(p.id)) end(p.id, hitTest(p.position));
    }
    keyPass(*in);
}

// ---- keys ----

void UiSystem::bindKey(KeyCode key, Button* button, PointerEvents* events) {
    const std::size_t i = keyIndex(key);
    if (!i) return;
    KeyTargets& t = byKey_[i];
    if (t.empty()) boundKeys_.push_back(key);
    if (button && std::find(t.buttons.begin(), t.buttons.end(), button) == t.buttons.end())
        t.buttons.push_back(button);
    if (events && std::find(t.events.begin(), t.events.end(), events) == t.events.end())
        t.events.push_back(events);
}

void UiSystem::unbind(const Button* button, const PointerEvents* events) {
    for (std::size_t n = boundKeys_.size(); n-- > 0;) {
        KeyTargets& t = byKey_[keyIndex(boundKeys_[n])];
        if (button) std::erase(t.buttons, button);
        if (events) std::erase(t.events, events);
        if (t.empty()) boundKeys_.erase(boundKeys_.begin() + static_cast<std::ptrdiff_t>(n));
    }
}

void UiSystem::bindKeys(Button& button) {
    bindKey(button.key, &button, nullptr);
    bindKey(button.gamepadButton, &button, nullptr);
}

void UiSystem::unbindKeys(const Button& button) {
    unbind(&button, nullptr);
}

void UiSystem::refreshKeys(Button& button) {
    unbind(&button, nullptr);
    if (button.isActiveAndEnabled() && !button.destroying()) bindKeys(button);
}

void UiSystem::bindKeys(PointerEvents& events) {
    bindKey(events.key, nullptr, &events);
    bindKey(events.gamepadButton, nullptr, &events);
}

void UiSystem::unbindKeys(const PointerEvents& events) {
    unbind(nullptr, &events);
}

void UiSystem::refreshKeys(PointerEvents& events) {
    unbind(nullptr, &events);
    if (events.isActiveAndEnabled() && !events.destroying()) bindKeys(events);
}

void UiSystem::keyPass(const Input& in) {
    if (boundKeys_.empty()) return;
    // Gathered before anything runs: a click may switch other bound buttons on or off, and one it switches
    // on (the menu's Close, bound to the Escape that opened it) must wait for the next press. A button on
    // both of two keys that went down together (South also stands for Space) clicks once.
    clicking_.clear();
    keyPressing_.clear();
    keyReleasing_.clear();
    for (const KeyCode k : boundKeys_) {
        const bool down = in.getKeyDown(k), up = in.getKeyUp(k);
        if (!down && !up) continue;
        const KeyTargets& t = byKey_[keyIndex(k)];
        if (down) {
            for (Button* b : t.buttons)
                addOnce(clicking_, b);
            for (PointerEvents* e : t.events)
                addOnce(keyPressing_, e);
        }
        if (up)
            for (PointerEvents* e : t.events)
                addOnce(keyReleasing_, e);
    }
    for (const Handle<Button>& h : clicking_)
        if (Button* b = h.get(); b && b->isInteractable() && keyReaches(b->gameObject())) b->click();
    for (const Handle<PointerEvents>& h : keyPressing_) {
        PointerEvents* e = h.get();
        if (!e || e->keyHeld_ || !e->isActiveAndEnabled() || !keyReaches(e->gameObject())) continue;
        e->keyHeld_ = true;  // first: onDown may switch it off, which lets go again
        e->pointerDown();
    }
    // Wherever the control is by then, as a finger sliding off it: the release always comes.
    for (const Handle<PointerEvents>& h : keyReleasing_) {
        PointerEvents* e = h.get();
        if (!e || !e->keyHeld_ || in.getKey(e->key) || in.getKey(e->gamepadButton)) continue;
        e->keyHeld_ = false;
        e->pointerUp();
    }
}

// ---- tweens ----

void UiSystem::addTween(UITween& tween) {
    if (tween.live_.slot >= 0) return;
    tween.live_.slot = static_cast<std::int32_t>(playing_.size());
    playing_.emplace_back(&tween);
}

void UiSystem::removeTween(UITween& tween) {
    const std::int32_t s = tween.live_.slot;
    if (s < 0 || static_cast<std::size_t>(s) >= playing_.size() ||
        playing_[static_cast<std::size_t>(s)] != &tween)
        return;
    playing_[static_cast<std::size_t>(s)].reset();
    tween.live_.slot = -1;
    ++holes_;
}

void UiSystem::animationPhase() {
    const Time& t = world_.time();
    // Tweens that start during the pass join in the next one.
    const std::size_t n = playing_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (UITween* tween = playing_[i].get())
            tween->step(t.deltaTime(), t.unscaledDeltaTime());
        else if (!playing_[i].empty())
            ++holes_;  // destroyed while playing
    }
    if (holes_ == 0) return;
    std::size_t w = 0;
    for (Handle<UITween>& h : playing_) {
        UITween* tween = h.get();
        if (!tween) continue;
        tween->live_.slot = static_cast<std::int32_t>(w);
        if (&playing_[w] != &h) playing_[w] = std::move(h);
        ++w;
    }
    playing_.resize(w);
    holes_ = 0;
}

}  // namespace bc
