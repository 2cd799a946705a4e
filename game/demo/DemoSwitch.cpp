/*
 * Fires a designer event list from two sources, a delayed call armed at start and a key polled on
 * each update, both ending in Switch.
 */
#include "game/demo/DemoSwitch.h"

#include <spdlog/spdlog.h>

#include "platform/input/Input.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace bc {

void DemoSwitch::reflect(TypeRegistry& r) {
    r.add<DemoSwitch>()
        .field<&DemoSwitch::after>("after")
        .field<&DemoSwitch::key>("key")
        .field<&DemoSwitch::onSwitch>("onSwitch")
        .field<&DemoSwitch::switches>("switches")
        .op<&DemoSwitch::Switch>("Switch");
}

void DemoSwitch::onStart() {
    invoke("Switch", after);
    // An unknown key name becomes None, which onUpdate skips, so the timed call still works
    // without a key.
    code_ = keyFromName(key).value_or(KeyCode::None);
}

void DemoSwitch::onUpdate() {
    const Input* input = world().service<Input>();
    if (input && code_ != KeyCode::None && input->getKeyDown(code_)) Switch();
}

void DemoSwitch::Switch() {
    ++switches;
    spdlog::info("{} runs its {} action(s)", gameObject().name(), onSwitch.size());
    onSwitch.invoke();
}

}  // namespace bc
