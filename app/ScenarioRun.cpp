/*
 * Shared look-ups and state for the steps of one run. component() builds on object(), which builds
 * on find(), and the reason for a failure travels back in `detail`. The scripted input source and
 * the marks persist between steps, so later steps feed the same source and can measure from
 * earlier points.
 */
#include "app/ScenarioRun.h"

#include <fmt/format.h>

#include "app/ScenarioStep.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/scene/World.h"

namespace bc {

namespace {

// Whether the object's name, and its parents' names upwards, read as the path ("Canvas/Slot").
bool matchesPath(const GameObject& o, std::string_view path) {
    // Matches from the last name upwards: for "Canvas/Slot" the object must be "Slot" and its
    // parent "Canvas". Parents above the first name are not checked, so a Canvas that itself has a
    // parent matches too.
    const Transform* t = &o.transform();
    while (true) {
        const std::size_t slash = path.rfind('/');
        const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (!t || t->gameObject().name() != last) return false;
        if (slash == std::string_view::npos) return true;
        path = path.substr(0, slash);
        t = t->parent();
    }
}

}  // namespace

ScriptedInput* ScenarioRun::scripted() {
    // The source is added once and reused. A missing input service is not remembered, so the next
    // call asks again.
    if (!script_) {
        Input* input = s_.world.service<Input>();
        if (!input) return nullptr;
        script_ = &input->addSource<ScriptedInput>();
    }
    return script_;
}

GameObject* ScenarioRun::find(const ScenarioStep& st, std::size_t* copies) const {
    // Copy 0 means no number was given; `copies` is left untouched here, which is why object()
    // starts it at zero.
    if (st.copy == 0) return st.objectPath.empty() ? nullptr : s_.world.findIncludingInactive(st.objectPath);
    std::size_t n = 0;
    GameObject* found = nullptr;
    // Goes on after the wanted copy to count them all. ++n comes after the other tests, so only
    // live matches count: copy 3 of five sets `found` at the third and leaves n at 5.
    for (GameObject* o : s_.world.objects())
        if (!o->destroying() && matchesPath(*o, st.objectPath) && ++n == static_cast<std::size_t>(st.copy))
            found = o;
    if (copies) *copies = n;
    return found;
}

GameObject* ScenarioRun::object(const ScenarioStep& st, std::string& detail) const {
    std::size_t copies = 0;
    GameObject* obj = find(st, &copies);
    if (obj) return obj;
    // Tells a copy number that is too high from a name that matches nothing: asking for copy 3 of
    // two says there are 2 objects.
    if (st.copy > 0 && copies > 0)
        detail = fmt::format("no \"{}\": there {} {} named \"{}\"", st.object, copies == 1 ? "is" : "are",
                             copies == 1 ? "1 object" : fmt::format("{} objects", copies), st.objectPath);
    else
        detail = "no object \"" + st.objectPath + "\"";
    return nullptr;
}

Component* ScenarioRun::component(const ScenarioStep& st, std::string& detail) const {
    GameObject* obj = object(st, detail);
    if (!obj) return nullptr;
    Component* c = obj->getComponent(*st.component);
    if (!c) detail = "\"" + st.object + "\" has no " + st.component->name;
    return c;
}

void ScenarioRun::setMark(const std::string& name, std::uint64_t logLines) {
    // Setting a name again overwrites that mark, so its old positions are cleared first.
    Mark& m = marks_[name];
    m.logLines = logLines;
    m.positions.clear();
    for (GameObject* o : s_.world.objects())
        if (!o->destroying()) m.positions.emplace_back(Handle<GameObject>(o), o->transform().position());
}

// Null means the mark has not been set; otherwise the pointer leads into the map, and setting the
// same name again changes what it shows.
const ScenarioRun::Mark* ScenarioRun::mark(const std::string& name) const {
    auto it = marks_.find(name);
    return it == marks_.end() ? nullptr : &it->second;
}

std::string ScenarioRun::markName(const std::string& name) {
    return name.empty() ? "the start" : "mark \"" + name + "\"";
}

}  // namespace bc
