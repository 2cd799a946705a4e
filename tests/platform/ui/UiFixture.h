#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace bc {

inline std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << "(" << r.min.x << ", " << r.min.y << ")-(" << r.max.x << ", " << r.max.y << ")";
}

}  // namespace bc

namespace bc::test {

// Counts the calls event lists make on it, and writes them into a journal when given one.
class Counter : public Behaviour {
    BC_COMPONENT(Counter, Behaviour)
  public:
    int hits = 0;
    std::vector<std::string>* journal = nullptr;

    void Hit() { ++hits; }
    void Note(std::string what) {
        if (journal) journal->push_back(std::move(what));
    }

    static void registerOps() {
        static TypeRegistry r;
        r.add<Counter>().op<&Counter::Hit>("Hit").op<&Counter::Note>("Note").field<&Counter::hits>("hits");
    }
};

// An event list of one action: an operation of the first component of `type` on `target`.
inline EventList callOn(GameObject& target, const ComponentType& type, std::string op, Argument arg = {}) {
    EventAction a;
    a.target = Handle<GameObject>(&target);
    a.component = &type;
    a.op = type.findOperation(op);
    a.operation = std::move(op);
    a.argument = std::move(arg);
    EventList list;
    list.actions.push_back(std::move(a));
    return list;
}

inline bool sameRect(const Rect& a, const Rect& b, float tolerance = 1e-3f) {
    return glm::all(glm::lessThanEqual(glm::abs(a.min - b.min), glm::vec2(tolerance))) &&
           glm::all(glm::lessThanEqual(glm::abs(a.max - b.max), glm::vec2(tolerance)));
}

// A world with the input and UI services (in the order the game makes them) and a 1280 x 720 screen.
class UiTest : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.f / 60.f;

    std::vector<std::string> journal;  // before the world: tweens finishing as it goes may still write
    World world;
    Input input{world};
    UiSystem ui{world};

    UiTest() { Counter::registerOps(); }

    GameObject& canvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        GameObject& o = world.createObject(name);
        o.addComponent<RectTransform>();
        o.addComponent<Canvas>().sortingOrder = sortingOrder;
        return o;
    }
    // An element placed by its corners in its parent's units, from the parent's lower left.
    GameObject& box(GameObject& parent, const std::string& name, glm::vec2 min, glm::vec2 max,
                    bool image = true) {
        GameObject& o = world.createObject(name, &parent.transform());
        auto& r = o.addComponent<RectTransform>();
        r.setAnchors({0.f, 0.f}, {0.f, 0.f});
        r.setOffsets(min, max);
        if (image) o.addComponent<Image>();
        return o;
    }
    Counter& counter(const std::string& name = "Counter") {
        return world.createObject(name).addComponent<Counter>();
    }

    void down(glm::vec2 p, int id = Input::kMousePointer) {
        input.post(InputEvent::pointerDown(id, p));
        world.frame(kFrame);
    }
    void up(glm::vec2 p, int id = Input::kMousePointer) {
        input.post(InputEvent::pointerUp(id, p));
        world.frame(kFrame);
    }
    void tap(glm::vec2 p) {
        down(p);
        up(p);
    }
};

}  // namespace bc::test
