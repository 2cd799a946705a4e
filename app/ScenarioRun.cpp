#include "app/ScenarioRun.h"

#include "app/ScenarioStep.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/scene/World.h"

namespace bc {

ScriptedInput* ScenarioRun::scripted() {
    if (!script_) {
        Input* input = s_.world.service<Input>();
        if (!input) return nullptr;
        script_ = &input->addSource<ScriptedInput>();
    }
    return script_;
}

GameObject* ScenarioRun::object(const ScenarioStep& st, std::string& detail) const {
    GameObject* obj = st.object.empty() ? nullptr : s_.world.findIncludingInactive(st.object);
    if (!obj) detail = "no object \"" + st.object + "\"";
    return obj;
}

Component* ScenarioRun::component(const ScenarioStep& st, std::string& detail) const {
    GameObject* obj = object(st, detail);
    if (!obj) return nullptr;
    Component* c = obj->getComponent(*st.component);
    if (!c) detail = "\"" + st.object + "\" has no " + st.component->name;
    return c;
}

}  // namespace bc
