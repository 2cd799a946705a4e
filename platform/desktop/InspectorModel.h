#pragma once
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/runtime/Handle.h"
#include "platform/scene/Color.h"
#include "platform/scene/FieldType.h"
#include "platform/scene/Gizmo.h"

namespace bc {

class Component;
class GameObject;
class Time;
class Transform;
class World;

// One line of the object tree.
struct InspectorRow {
    GameObject* object = nullptr;  // good until the world runs again
    int depth = 0;                 // 0 for a root
    bool hasChildren = false;
    bool expanded = false;
    bool active = false;  // active in the hierarchy; inactive rows are drawn greyed
    std::string_view name, tag;
    std::string_view layer;  // the project's name for it; empty for an unnamed layer
    int layerId = 0;
};

// What an editable field's widget edits: enumerations as their int, quaternions as Euler degrees.
using InspectorValue =
    std::variant<std::monostate, bool, int, float, std::string, glm::vec2, glm::vec3, glm::vec4, Color>;

// One designer value of a component as a name / value row.
struct InspectorField {
    std::string_view name;
    const FieldType* type = nullptr;
    void* address = nullptr;  // good until the world runs again
    int depth = 0;            // a designer struct's members sit one deeper than the struct
    bool editable = false;
    InspectorValue value;  // editable kinds only
    std::string text;      // every kind: references by their target's name, lists and event lists by count
};

// Placement values as the inspector edits them: local, Euler angles in degrees.
struct InspectorTransform {
    glm::vec3 position{0.f};
    glm::vec3 euler{0.f};
    glm::vec3 scale{1.f};
};

// What the inspector overlay shows and changes, without any drawing: the object tree, the selection, a
// component's fields through the type registry's descriptors, the clock and the pause / step of the
// window loop, and the frame time. The overlay is a thin layer of widgets over it.
class InspectorModel {
  public:
    static constexpr float kMaxTimeScale = 2.f;
    static constexpr int kFrameWindow = 60;  // frames the frame time is averaged over

    explicit InspectorModel(World& world) : world_(world) {}
    World& world() { return world_; }

    // ---- the object tree ----
    // Roots in creation order, each followed by its children (depth first) when it is expanded. Rebuilt
    // on each call.
    std::span<const InspectorRow> rows();
    void setExpanded(const GameObject& object, bool expanded);
    bool expanded(const GameObject& object) const;
    void select(GameObject* object) { selected_ = object; }
    GameObject* selected() const { return selected_.get(); }

    // ---- the selected object ----
    // The Euler angles last typed in are shown back as typed while the rotation is still theirs (a pitch
    // of 100 would otherwise read back as 80 with the yaw and roll flipped).
    InspectorTransform transformOf(const Transform& transform) const;
    // Writes what differs from transformOf's values.
    void setTransform(Transform& transform, const InspectorTransform& values);
    // The fields of a component, its base types' first; the rows are good until the next call.
    std::span<const InspectorField> fields(Component& component);
    // An edit written back; false when the field is not editable, the value is of another kind, or an
    // enumeration has no such value.
    static bool write(const InspectorField& field, const InspectorValue& value);
    // The gizmo lines of the selected object's components (none without a selection); good until the
    // next call.
    std::span<const GizmoLine> gizmoLines();

    // ---- the clock and the window loop ----
    const Time& time() const;
    float timeScale() const;
    void setTimeScale(float scale);  // clamped to [0, kMaxTimeScale]
    bool paused() const { return paused_; }
    void setPaused(bool paused);
    // While paused, the next turn of the loop runs one frame; running, nothing.
    void step() {
        if (paused_) stepPending_ = true;
    }
    // Asked by the window loop once a turn: whether the world runs a frame now.
    bool takeWorldFrame();
    // The real time of a turn of the loop, for the frame time shown.
    void noteFrame(float seconds);
    float frameMilliseconds() const;  // 0 before any frame
    float framesPerSecond() const;

  private:
    void addRow(GameObject& object, int depth);
    void addField(std::string_view name, const FieldType& type, void* address, int depth);

    World& world_;
    std::vector<InspectorRow> rows_;
    std::vector<Handle<const GameObject>> expanded_;
    Handle<GameObject> selected_;
    // The Euler angles typed for a transform, and the rotation they made.
    Handle<Transform> eulerOf_;
    glm::vec3 euler_{0.f};
    glm::quat eulerRotation_{1.f, 0.f, 0.f, 0.f};
    std::vector<InspectorField> fields_;  // grown, never shrunk: the rows' strings keep their room
    std::vector<GizmoLine> gizmoLines_;
    std::size_t fieldCount_ = 0;
    bool paused_ = false;
    bool stepPending_ = false;
    std::array<float, kFrameWindow> frameTimes_{};
    int frameNext_ = 0;
    int frameCount_ = 0;
};

}  // namespace bc
