/*
 * Flattens a live world into rows and values that an overlay can draw, and carries edits back into
 * it. fields() reads a component through its type descriptors into rows that hold the address of
 * each value, and write() takes such a row and stores straight through that address, so both
 * belong between two runs of the world. The row, field and gizmo buffers are members that get
 * refilled, so a returned span lasts until the same method is called again. Pausing and frame
 * timing stand apart from this: the loop asks takeWorldFrame() whether to run the world and
 * reports its turns to noteFrame().
 */
#include "platform/desktop/InspectorModel.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include <fmt/format.h>

#include "platform/scene/Component.h"
#include "platform/scene/EventList.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace bc {

namespace {

constexpr int kMaxTypeDepth = 16;  // base types walked; far more than any component has

// The component case appends to `out` while the others assign, so the caller passes an empty
// string; addField clears the row's text first.
void referenceText(const FieldType& type, const HandleBase& h, std::string& out) {
    if (h.empty()) {
        out = "none";
        return;
    }
    Trackable* t = h.raw();
    if (!t) {
        out = "missing";  // it pointed at something that has gone since
        return;
    }
    // The handle yields a plain Trackable, so the descriptor's kind is what decides which downcast
    // is valid.
    if (type.kind == FieldKind::ObjectRef) {
        out = static_cast<GameObject*>(t)->name();
        return;
    }
    const auto* c = static_cast<Component*>(t);
    fmt::format_to(std::back_inserter(out), "{} ({})", c->gameObject().name(), c->type().name);
}

// T must be the exact type living at `address`. The variant is matched by alternative with no
// conversion, so an int offered to a float field is refused and the field keeps its value.
template <class T>
bool store(void* address, const InspectorValue& value) {
    const T* v = std::get_if<T>(&value);
    if (!v) return false;
    *static_cast<T*>(address) = *v;
    return true;
}

bool enumHas(const EnumType* e, int v) {
    if (!e || e->values.empty()) return true;  // an enumeration the registry never named takes any number
    return std::any_of(e->values.begin(), e->values.end(), [v](const auto& kv) { return kv.second == v; });
}

}  // namespace

// ---- the object tree ----

std::span<const InspectorRow> InspectorModel::rows() {
    rows_.clear();
    // Objects that have gone leave null handles behind; dropping them here keeps the list from
    // growing over a long session.
    std::erase_if(expanded_, [](const Handle<const GameObject>& h) { return !h; });
    // Only roots start a walk. Children are reached through their parent's addRow, so they appear
    // once, and not at all while the parent is collapsed.
    for (GameObject* o : world_.objects())
        if (!o->transform().parent()) addRow(*o, 0);
    return rows_;
}

void InspectorModel::addRow(GameObject& o, int depth) {
    const Transform& t = o.transform();
    InspectorRow r;
    r.object = &o;
    r.depth = depth;
    r.hasChildren = t.childCount() > 0;
    // A childless object shows as collapsed even if it is in expanded_. Its entry stays there, so
    // it opens again once it gains a child.
    r.expanded = r.hasChildren && expanded(o);
    r.active = o.activeInHierarchy();
    r.name = o.name();
    r.tag = o.tag();
    r.layerId = o.layer();
    r.layer = world_.layerName(o.layer());
    // The row goes in before its children, which gives the depth-first order: an expanded root A
    // with children B and C yields A at 0, then B and C at 1.
    rows_.push_back(r);
    if (!r.expanded) return;
    for (Transform* child : t.children())
        addRow(child->gameObject(), depth + 1);
}

// Holds at most one handle per object: expanding twice adds nothing, and collapsing an object that
// is not listed does nothing.
void InspectorModel::setExpanded(const GameObject& o, bool on) {
    auto it = std::find_if(expanded_.begin(), expanded_.end(),
                           [&o](const Handle<const GameObject>& h) { return h.get() == &o; });
    if (on && it == expanded_.end()) expanded_.emplace_back(&o);
    if (!on && it != expanded_.end()) expanded_.erase(it);
}

bool InspectorModel::expanded(const GameObject& o) const {
    return std::any_of(expanded_.begin(), expanded_.end(),
                       [&o](const Handle<const GameObject>& h) { return h.get() == &o; });
}

// ---- the selected object ----

InspectorTransform InspectorModel::transformOf(const Transform& t) const {
    InspectorTransform v{t.localPosition(), t.localEulerAngles(), t.localScale()};
    // The typed angles count only for the same transform and an exactly equal rotation. Once
    // anything else turns the object, the angles derived from its rotation are shown again.
    if (eulerOf_.get() == &t && t.localRotation() == eulerRotation_) v.euler = euler_;
    return v;
}

void InspectorModel::setTransform(Transform& t, const InspectorTransform& v) {
    // Comparing with the values as shown means that an edit of the position alone never sends the
    // rotation through Euler angles and back.
    const InspectorTransform now = transformOf(t);
    if (v.position != now.position) t.setLocalPosition(v.position);
    if (v.scale != now.scale) t.setLocalScale(v.scale);
    if (v.euler != now.euler) {
        t.setLocalEulerAngles(v.euler);
        eulerOf_ = Handle<Transform>(&t);
        euler_ = v.euler;
        // Read back from the transform rather than computed here, so the exact comparison in
        // transformOf holds for the rotation as it was really stored.
        eulerRotation_ = t.localRotation();
    }
}

std::span<const InspectorField> InspectorModel::fields(Component& c) {
    fieldCount_ = 0;
    std::array<const ComponentType*, kMaxTypeDepth> chain{};
    int n = 0;
    // Collected from the component's own type up to its base, then walked backwards. For C derived
    // from B derived from A the chain is C, B, A with n = 3, and the loop below visits indices 2,
    // 1, 0, so A's fields come first.
    for (const ComponentType* t = &c.type(); t && n < kMaxTypeDepth; t = t->base)
        chain[static_cast<std::size_t>(n++)] = t;
    while (n-- > 0)
        for (const Field& f : chain[static_cast<std::size_t>(n)]->fields)
            addField(f.name, *f.type, f.address(c), 0);
    // The span is taken after the last addField, since growing fields_ can move its storage.
    return {fields_.data(), fieldCount_};
}

void InspectorModel::addField(std::string_view name, const FieldType& type, void* p, int depth) {
    // Rows left from earlier calls are reused, and a new one is made only when all are taken. A
    // reused row still holds its old contents, so every member has to be set again below.
    if (fieldCount_ == fields_.size()) fields_.emplace_back();
    InspectorField& f = fields_[fieldCount_++];
    f.name = name;
    f.type = &type;
    f.address = p;
    f.depth = depth;
    f.editable = true;
    f.text.clear();
    auto out = std::back_inserter(f.text);
    switch (type.kind) {
        case FieldKind::Bool: {
            const bool v = *static_cast<const bool*>(p);
            f.value = v;
            f.text = v ? "true" : "false";
            break;
        }
        case FieldKind::Int:
            f.value = *static_cast<const int*>(p);
            fmt::format_to(out, "{}", *static_cast<const int*>(p));
            break;
        case FieldKind::Float:
            f.value = *static_cast<const float*>(p);
            fmt::format_to(out, "{:g}", *static_cast<const float*>(p));
            break;
        case FieldKind::String: {
            const auto& s = *static_cast<const std::string*>(p);
            f.value = s;
            f.text = s;
            break;
        }
        case FieldKind::Vec2: {
            const auto& v = *static_cast<const glm::vec2*>(p);
            f.value = v;
            fmt::format_to(out, "({:g}, {:g})", v.x, v.y);
            break;
        }
        case FieldKind::Vec3: {
            const auto& v = *static_cast<const glm::vec3*>(p);
            f.value = v;
            fmt::format_to(out, "({:g}, {:g}, {:g})", v.x, v.y, v.z);
            break;
        }
        case FieldKind::Vec4: {
            const auto& v = *static_cast<const glm::vec4*>(p);
            f.value = v;
            fmt::format_to(out, "({:g}, {:g}, {:g}, {:g})", v.x, v.y, v.z, v.w);
            break;
        }
        case FieldKind::Color: {
            const auto& c = *static_cast<const Color*>(p);
            f.value = c;
            fmt::format_to(out, "({:g}, {:g}, {:g}, {:g})", c.r, c.g, c.b, c.a);
            break;
        }
        case FieldKind::Quat: {
            const glm::vec3 e = Transform::toEuler(*static_cast<const glm::quat*>(p));
            // The value is a vec3 although the field stores a quaternion; write() makes the
            // matching conversion back.
            f.value = e;
            fmt::format_to(out, "({:g}, {:g}, {:g})", e.x, e.y, e.z);
            break;
        }
        case FieldKind::Enum: {
            const int v = *static_cast<const int*>(p);
            f.value = v;
            const std::string_view named = type.enumType ? type.enumType->nameOf(v) : std::string_view{};
            // A number without a name, or an enumeration without a descriptor, is shown as the
            // plain number.
            if (named.empty())
                fmt::format_to(out, "{}", v);
            else
                f.text = named;
            break;
        }
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef:
            f.editable = false;
            // Clears whatever value the reused row held for another field.
            f.value = std::monostate{};
            referenceText(type, *static_cast<const HandleBase*>(p), f.text);
            break;
        case FieldKind::AssetRef: {
            const auto& a = *static_cast<const AssetRef*>(p);
            f.editable = false;
            f.value = std::monostate{};
            f.text = a.empty() ? std::string_view("none") : std::string_view(a.path);
            break;
        }
        case FieldKind::List: {
            const std::size_t count = type.list.size(p);
            f.editable = false;
            f.value = std::monostate{};
            fmt::format_to(out, "{} {}", count, count == 1 ? "item" : "items");
            break;
        }
        case FieldKind::EventList: {
            const std::size_t count = static_cast<const EventList*>(p)->size();
            f.editable = false;
            f.value = std::monostate{};
            fmt::format_to(out, "{} {}", count, count == 1 ? "action" : "actions");
            break;
        }
        // The struct's own row is a heading with its type name. Its members follow one level
        // deeper, addressed from the struct's own address, and nested structs recurse the same
        // way.
        case FieldKind::Struct:
            f.editable = false;
            f.value = std::monostate{};
            if (type.structType) {
                f.text = type.structType->name;
                // `f` is not touched again: the members' rows may move it.
                for (const StructField& m : type.structType->fields)
                    addField(m.name, *m.type, m.address(p), depth + 1);
            }
            break;
    }
}

// Changes the component but not the row `f`, whose value and text stay as they were until fields()
// is called again.
bool InspectorModel::write(const InspectorField& f, const InspectorValue& value) {
    if (!f.editable || !f.address || !f.type) return false;
    switch (f.type->kind) {
        case FieldKind::Bool:
            return store<bool>(f.address, value);
        case FieldKind::Int:
            return store<int>(f.address, value);
        case FieldKind::Float:
            return store<float>(f.address, value);
        case FieldKind::String:
            return store<std::string>(f.address, value);
        case FieldKind::Vec2:
            return store<glm::vec2>(f.address, value);
        case FieldKind::Vec3:
            return store<glm::vec3>(f.address, value);
        case FieldKind::Vec4:
            return store<glm::vec4>(f.address, value);
        case FieldKind::Color:
            return store<Color>(f.address, value);
        // The edit arrives as Euler angles, so store<glm::quat> would not fit; quat is not among
        // the variant's alternatives.
        case FieldKind::Quat: {
            const auto* e = std::get_if<glm::vec3>(&value);
            if (!e) return false;
            *static_cast<glm::quat*>(f.address) = Transform::fromEuler(*e);
            return true;
        }
        case FieldKind::Enum: {
            const int* v = std::get_if<int>(&value);
            if (!v || !enumHas(f.type->enumType, *v)) return false;
            *static_cast<int*>(f.address) = *v;
            return true;
        }
        default:
            return false;
    }
}

// ---- the clock and the window loop ----

const Time& InspectorModel::time() const {
    return world_.time();
}

float InspectorModel::timeScale() const {
    return world_.time().timeScale();
}

void InspectorModel::setTimeScale(float scale) {
    // std::clamp would let a NaN through, as every comparison with it is false. An infinite scale
    // is ignored too, not clamped.
    if (!std::isfinite(scale)) return;
    world_.time().setTimeScale(std::clamp(scale, 0.f, kMaxTimeScale));
}

void InspectorModel::setPaused(bool paused) {
    paused_ = paused;
    // A step still waiting on resume is dropped; otherwise the next pause would let one more frame
    // through.
    if (!paused) stepPending_ = false;
}

// Asking uses up the step, so a second call in the same turn would answer false. Several step()
// calls before one turn still give a single frame.
bool InspectorModel::takeWorldFrame() {
    if (!paused_) return true;
    const bool step = stepPending_;
    stepPending_ = false;
    return step;
}

void InspectorModel::noteFrame(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0.f) return;
    frameTimes_[static_cast<std::size_t>(frameNext_)] = seconds;
    // A ring: after slot 59 the next frame overwrites slot 0, the oldest.
    frameNext_ = (frameNext_ + 1) % kFrameWindow;
    frameCount_ = std::min(frameCount_ + 1, kFrameWindow);
}

float InspectorModel::frameMilliseconds() const {
    if (frameCount_ == 0) return 0.f;
    float sum = 0.f;
    // Until the ring is full the filled slots are exactly the first frameCount_, and afterwards
    // all of them, so the write position does not matter. Frames of 0.01 and 0.03 seconds average
    // 0.02, giving 20 ms and 50 frames per second.
    for (int i = 0; i < frameCount_; ++i)
        sum += frameTimes_[static_cast<std::size_t>(i)];
    return sum / static_cast<float>(frameCount_) * 1000.f;
}

float InspectorModel::framesPerSecond() const {
    const float ms = frameMilliseconds();
    // The mean is 0 before any frame and also when all noted times were 0, so the division is
    // guarded.
    return ms > 0.f ? 1000.f / ms : 0.f;
}

std::span<const GizmoLine> InspectorModel::gizmoLines() {
    gizmoLines_.clear();
    if (const GameObject* o = selected())
        for (const auto& c : o->components())
            for (const ComponentType* t = &c->type(); t; t = t->base)
                if (t->gizmo) {
                    t->gizmo(*c, gizmoLines_);
                    break;
                }
    return gizmoLines_;
}

}  // namespace bc
