#include <cstdio>
#include <vector>

#include <gtest/gtest.h>

#include "tests/game/GameWorld.h"
#include "platform/scene/Argument.h"
#include "platform/runtime/Handle.h"
#include "platform/scene/ComponentType.h"

using namespace bc;
using namespace bc::test;

namespace {

// Runs one operation with every argument left empty: no number, no text, no object.
void callBare(Component& c, const Operation& op) {
    if (op.invokeArgs) {
        const std::vector<Argument> args(op.arity(), Argument::none());
        op.invokeArgs(c, op, args);
    } else if (op.invoke) {
        op.invoke(c, op, Argument::none());
    }
}

// Every component the game registers, made bare on an object of its own (each reference empty, each field
// as the constructor leaves it), lives through its frame callbacks and every operation its type and bases
// register, then through its teardown. A missing reference makes an operation do nothing; it never crashes.
TEST(EmptyReferences, EveryComponentLivesThroughItsCallbacksAndOperations) {
    GameWorld g;
    // A scene load an operation asks for (a restart, a level button) lands at the end of the frame that
    // asks, whatever the loading thread's pace, so every run goes the same way.
    g.loader->setWaitForReads(true);
    std::size_t components = 0;
    std::size_t operations = 0;
    for (const ComponentType* t : g.registry.types()) {
        if (!t->create) continue;
        // Named before it runs: a crash here is reported with the type that caused it.
        std::fprintf(stderr, "bare %s\n", t->name.c_str());
        SCOPED_TRACE(t->name);
        GameObject& o = g.world->createObject("Bare" + t->name);
        const Handle<GameObject> bare(&o);  // a scene an operation loaded takes it away with the old one
        Component* c = o.addComponent(*t);
        ASSERT_NE(c, nullptr);
        const Handle<Component> alive(c);  // a second of a kind kept once (the ads handler) removes itself
        ++components;
        g.frames(2);
        for (const ComponentType* k = t; k && alive.get(); k = k->base)
            for (const Operation& op : k->operations) {
                if (!alive.get()) break;
                std::fprintf(stderr, "  %s\n", op.name.c_str());
                callBare(*alive.get(), op);
                ++operations;
            }
        g.frames(3);
        if (GameObject* still = bare.get()) g.world->destroy(*still);
        g.frames(1);
        g.world->unloadScene();  // whatever an operation made or loaded goes too
    }
    std::printf("%zu components and %zu operations run bare\n", components, operations);
    EXPECT_GT(components, 0u);
    EXPECT_GT(operations, 0u);
}

}  // namespace
