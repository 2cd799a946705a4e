#include "game/demo/DemoSwitch.h"

#include <spdlog/spdlog.h>

#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"

namespace bc {

void DemoSwitch::reflect(TypeRegistry& r) {
    r.add<DemoSwitch>()
        .field<&DemoSwitch::after>("after")
        .field<&DemoSwitch::onSwitch>("onSwitch")
        .field<&DemoSwitch::switches>("switches")
        .op<&DemoSwitch::Switch>("Switch");
}

void DemoSwitch::onStart() {
    invoke("Switch", after);
}

void DemoSwitch::Switch() {
    ++switches;
    spdlog::info("{} runs its {} action(s)", gameObject().name(), onSwitch.size());
    onSwitch.invoke();
}

}  // namespace bc
