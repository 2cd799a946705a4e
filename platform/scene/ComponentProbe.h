#pragma once
#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Argument.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/FieldType.h"

namespace bc {

class Component;
class GameObject;
class HandleBase;

// Reaches a component by what its type registers rather than by its C++ class: the part of the game that
// another part knows only by the names designers see (a training target's "hitobj", a breakable prop's
// "GetDamage", the cutscene sequencer's "hasCutscene"). A probe asks for a few members by name, fields of
// a kind and operations taking an argument of a kind, on any type or on the type of one name; it looks
// each type it meets up once. Names are literals: the probe keeps views of them.
class ComponentProbe {
  public:
    static constexpr std::size_t kMaxMembers = 3;

    // One member asked for: a field of `kind`, or an operation taking `arg` (either: any, when not given).
    struct Member {
        std::string_view name;
        bool isOperation = false;
        std::optional<FieldKind> kind;
        std::optional<ArgKind> arg;
    };
    static Member field(std::string_view name, std::optional<FieldKind> kind = std::nullopt) {
        return {name, false, kind, std::nullopt};
    }
    static Member operation(std::string_view name, std::optional<ArgKind> arg = std::nullopt) {
        return {name, true, std::nullopt, arg};
    }

    // A component the probe found, with the members its type has, in the order they were asked for.
    class Match {
      public:
        Component* component() const { return component_; }
        explicit operator bool() const { return component_ != nullptr; }

        // Member i, or null where the type has none.
        const Field* field(std::size_t i) const;
        const Operation* operation(std::size_t i) const;
        // Field i's value, when the type has it and it holds a V (bool, int, float, std::string).
        template <class V>
        V* value(std::size_t i) const;
        // Field i as a reference (an object or component handle), or null.
        HandleBase* reference(std::size_t i) const;
        // Field i holds true, or refers to something that still exists.
        bool isSet(std::size_t i) const;
        // Runs operation i with `a`; false when the type has none.
        bool call(std::size_t i, const Argument& a = Argument::none()) const;
        // Runs operation i with what it takes of `subject`: nothing, `subject` itself (when the
        // operation's component type admits it) or its object. False when there is no such operation or
        // it takes something else (or a subject it was not given).
        bool callWith(std::size_t i, Component* subject) const;

      private:
        friend class ComponentProbe;
        struct Entry {
            const Field* field = nullptr;
            const Operation* operation = nullptr;
        };
        void* address(std::size_t i) const;

        Component* component_ = nullptr;
        std::array<Entry, kMaxMembers> entries_{};
    };

    explicit ComponentProbe(std::initializer_list<Member> members) : ComponentProbe({}, members) {}
    // Only components whose type is named `type` (exactly; "" for any type).
    ComponentProbe(std::string_view type, std::initializer_list<Member> members);

    // The first live component of `o` whose type qualifies: the type named, or else a type that has the
    // first member asked for (any type, when none is). With `accept`, the first such one it takes.
    Match find(const GameObject& o) {
        std::size_t at = 0;
        return next(o, at);
    }
    template <class Accept>
    Match find(const GameObject& o, Accept&& accept) {
        for (std::size_t at = 0;;)
            if (Match m = next(o, at); !m || accept(m)) return m;
    }
    // `c` itself, when it is live and its type qualifies.
    Match on(Component& c);

  private:
    struct Seen {
        const ComponentType* type = nullptr;
        bool qualifies = false;
        std::array<Match::Entry, kMaxMembers> entries{};
    };
    const Seen& seen(const ComponentType& type);
    // The first qualifying live component of `o` from its `at`-th on; `at` moves past it.
    Match next(const GameObject& o, std::size_t& at);

    std::string_view type_;
    std::array<Member, kMaxMembers> members_{};
    std::size_t count_ = 0;
    std::vector<Seen> seen_;  // the types met so far
};

namespace detail {
template <class V>
constexpr FieldKind probeKind();
template <>
constexpr FieldKind probeKind<bool>() {
    return FieldKind::Bool;
}
template <>
constexpr FieldKind probeKind<int>() {
    return FieldKind::Int;
}
template <>
constexpr FieldKind probeKind<float>() {
    return FieldKind::Float;
}
template <>
constexpr FieldKind probeKind<std::string>() {
    return FieldKind::String;
}
}  // namespace detail

template <class V>
V* ComponentProbe::Match::value(std::size_t i) const {
    const Field* f = field(i);
    return f && f->type->kind == detail::probeKind<V>() ? static_cast<V*>(address(i)) : nullptr;
}

}  // namespace bc
