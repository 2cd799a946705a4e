/*
 * Turns a member function pointer into an Operation that can be invoked on a Component with an
 * Argument. makeOperation reads the class, return type and parameter through MemberFn, then
 * records the argument's kind and component type with argKindOf and argTypeOf. The invoke lambda
 * downcasts the component, passes the argument through convertArg and makes the call. When the
 * function returns a Routine, the result goes to the behaviour's startRoutine under the
 * operation's name; other results are dropped.
 */
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/runtime/Routine.h"
#include "platform/scene/Argument.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"

// How a member function becomes an operation callable by name with one fixed argument.
namespace bc::detail {

// Left undefined, so a function with two or more parameters matches no specialization and does not
// compile.
template <class M>
struct MemberFn;
template <class C, class R>
struct MemberFn<R (C::*)()> {
    using Class = C;
    using Ret = R;
    using Arg = void;
};
template <class C, class R>
struct MemberFn<R (C::*)() const> : MemberFn<R (C::*)()> {};
template <class C, class R, class A>
struct MemberFn<R (C::*)(A)> {
    using Class = C;
    using Ret = R;
    using Arg = A;
};
template <class C, class R, class A>
struct MemberFn<R (C::*)(A) const> : MemberFn<R (C::*)(A)> {};

// Lets a const std::string& parameter count as the same argument type as std::string.
template <class A>
using Bare = std::remove_cvref_t<A>;

template <class A>
constexpr ArgKind argKindOf() {
    using B = Bare<A>;
    if constexpr (std::is_void_v<A>)
        return ArgKind::None;
    else if constexpr (std::is_same_v<B, bool>)
        return ArgKind::Bool;
    else if constexpr (std::is_same_v<B, int>)
        return ArgKind::Int;
    else if constexpr (std::is_same_v<B, float>)
        return ArgKind::Float;
    else if constexpr (std::is_same_v<B, std::string> || std::is_same_v<B, std::string_view> ||
                       std::is_same_v<B, std::optional<std::string>>)
        return ArgKind::String;
    else if constexpr (std::is_same_v<B, GameObject*> || std::is_same_v<B, Handle<GameObject>>)
        return ArgKind::Object;
    else if constexpr (std::is_pointer_v<B>) {
        static_assert(std::is_base_of_v<Component, std::remove_pointer_t<B>>, "an operation argument type");
        return ArgKind::Component;
    } else {
        // The condition depends on A, so it fires only when this branch is chosen for a type; a
        // plain false could fail for every type.
        static_assert(sizeof(A) == 0, "operations take none, bool, int, float, string, object or component");
    }
}

template <class A>
const ComponentType* argTypeOf() {
    using B = Bare<A>;
    // Only component pointers carry a type to match; GameObject*, handles and plain values give
    // null.
    if constexpr (!std::is_void_v<A> && std::is_pointer_v<B> && !std::is_same_v<B, GameObject*>)
        return &std::remove_pointer_t<B>::staticType();
    else
        return nullptr;
}

// Numbers convert between int and float as designers expect; bools accept ints.
template <class A>
decltype(auto) convertArg(const Argument& a) {
    using B = Bare<A>;
    // For example, a Float 2.9 passed to an int parameter becomes 2, a Bool true becomes 1, and an
    // Int 5 passed to a bool parameter becomes true.
    if constexpr (std::is_same_v<B, bool>)
        return a.kind == ArgKind::Int ? a.i != 0 : a.b;
    else if constexpr (std::is_same_v<B, int>)
        return a.kind == ArgKind::Float ? static_cast<int>(a.f) : a.kind == ArgKind::Bool ? int(a.b) : a.i;
    else if constexpr (std::is_same_v<B, float>)
        return a.kind == ArgKind::Int ? static_cast<float>(a.i) : a.f;
    else if constexpr (std::is_same_v<B, std::string>)
        return std::string(a.s);
    else if constexpr (std::is_same_v<B, std::string_view>)
        return std::string_view(a.s);
    else if constexpr (std::is_same_v<B, std::optional<std::string>>)
        // A string that may be none: a null argument in a file or a scenario.
        return a.kind == ArgKind::None ? std::optional<std::string>() : std::optional<std::string>(a.s);
    else if constexpr (std::is_same_v<B, GameObject*>)
        return static_cast<GameObject*>(a.ref.raw());
    else if constexpr (std::is_same_v<B, Handle<GameObject>>)
        return Handle<GameObject>(static_cast<GameObject*>(a.ref.raw()));
    else {
        using C = std::remove_pointer_t<B>;
        // The argument must really be a C: a component of some other type reads as none.
        auto* c = static_cast<Component*>(a.ref.raw());
        // The null test must come first, since type() is called through c. The runtime check is
        // needed because static_cast does none of its own.
        return (c && c->type().isA(C::staticType())) ? static_cast<C*>(c) : static_cast<C*>(nullptr);
    }
}

template <auto M>
Operation makeOperation(std::string name) {
    using F = MemberFn<decltype(M)>;
    using T = typename F::Class;
    using A = typename F::Arg;
    Operation op;
    op.name = std::move(name);
    op.arg = argKindOf<A>();
    op.argType = argTypeOf<A>();
    op.routine = std::is_same_v<typename F::Ret, Routine>;
    // M is a template argument, so the lambda captures nothing and takes the name from self. The
    // downcast is unchecked: c must be a T.
    op.invoke = [](Component& c, const Operation& self, const Argument& a) {
        auto& obj = static_cast<T&>(c);
        if constexpr (std::is_same_v<typename F::Ret, Routine>) {
            static_assert(std::is_base_of_v<Behaviour, T>, "routines belong to behaviours");
            // The split is made at compile time because a member without parameters cannot be
            // called with an argument.
            if constexpr (std::is_void_v<A>)
                obj.startRoutine(self.name, (obj.*M)());
            else
                obj.startRoutine(self.name, (obj.*M)(convertArg<A>(a)));
        } else {
            if constexpr (std::is_void_v<A>)
                (void)(obj.*M)();
            else
                (void)(obj.*M)(convertArg<A>(a));
        }
    };
    return op;
}

}  // namespace bc::detail
