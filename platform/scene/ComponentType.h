#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/scene/Argument.h"
#include "platform/scene/ComponentCheck.h"
#include "platform/scene/FieldType.h"
#include "platform/scene/Gizmo.h"
#include "platform/scene/SceneCheck.h"

namespace bc {

class Component;
class ReferenceMap;

// A designer value of a component type: its name, its kind, and where it lives in an instance.
struct Field {
    std::string name;
    const FieldType* type;
    void* (*address)(Component& c);
    // A reference the type cannot work without: left empty in a scene, the scene validator warns.
    bool expected = false;
};

// An operation callable by name (event lists, animation events, delayed calls, scenarios). Routine
// operations start a timed routine of the same name on the component.
struct Operation {
    std::string name;
    ArgKind arg = ArgKind::None;             // the first argument's kind, None for none
    const ComponentType* argType = nullptr;  // for ArgKind::Component
    bool routine = false;
    // Operations of none or one argument only: event lists, animation events and delayed calls use it.
    void (*invoke)(Component& c, const Operation& self, const Argument& a) = nullptr;
    std::vector<ArgKind> params;                   // each argument's kind, in order
    std::vector<const ComponentType*> paramTypes;  // per argument: the type for ArgKind::Component, else null
    // Any number of arguments; one left out reads as none (0, false, no text, no reference).
    void (*invokeArgs)(Component& c, const Operation& self, std::span<const Argument> args) = nullptr;

    std::size_t arity() const { return params.size(); }
};

// "2 arguments (int, float)": how messages about an operation's arguments name them.
std::string argumentsText(const Operation& op);

// Which frame callbacks a type overrides: only those put its instances on a dispatch list.
enum Callback : std::uint32_t {
    kOnPhysicsStep = 1u << 0,
    kOnUpdate = 1u << 1,
    kOnLateUpdate = 1u << 2,
    // Not dispatched through lists: the services check these to skip behaviours that do not listen.
    kOnTrigger = 1u << 3,
    kOnCollision = 1u << 4,
    kOnAnimatorIK = 1u << 5,
    kOnTap = 1u << 6,
};

// Everything the engine knows of one component type. Each C++ component class has exactly one, made on
// first use by BC_COMPONENT; the type registry adds the fields and operations designers reach.
struct ComponentType {
    std::string name;
    const ComponentType* base = nullptr;
    std::uint32_t callbacks = 0;
    bool isBehaviour = false;
    std::unique_ptr<Component> (*create)() = nullptr;                 // null when abstract
    std::unique_ptr<Component> (*clone)(const Component&) = nullptr;  // null when not copyable
    std::vector<Field> fields;
    std::vector<Operation> operations;
    std::vector<ComponentCheck> checks;   // the type's own rules; its bases' rules apply too
    std::vector<SceneCheck> sceneChecks;  // rules about built instances, likewise (the scene validator)
    GizmoDraw gizmo = nullptr;            // the lines the inspector draws for a selected instance
    bool reflected = false;

    bool isA(const ComponentType& t) const {
        for (const ComponentType* p = this; p; p = p->base)
            if (p == &t) return true;
        return false;
    }
    // Looks through the base types too; the first match wins, so a type can shadow its base.
    const Operation* findOperation(std::string_view n) const;
    const Field* findField(std::string_view n) const;

    void addOperation(Operation op);
    void addCheck(ComponentCheck check);   // once: registering a type again adds no second copy
    void addSceneCheck(SceneCheck check);  // the same
    std::size_t addField(Field f);         // its index

  private:
    struct NameHash {  // lookups by string_view without making a string
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    using Index = std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>>;
    Index opIndex_;
    Index fieldIndex_;
};

}  // namespace bc
