/*
 * Turns a member function pointer, known at compile time, into an Operation that can be run later
 * from a name and a list of Argument values. MemberFn takes the pointer's type apart into class,
 * return type and parameter list, and makeOperation() records what each parameter accepts. It then
 * stores pointers to static functions of Caller, which has the member baked in as a template
 * argument, so nothing is captured. When an operation runs, Caller casts the component to its real
 * type, pairs each parameter with the argument at the same position, converts it and makes the
 * call.
 */
#pragma once
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/runtime/Routine.h"
#include "platform/scene/Argument.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"

// How a member function becomes an operation callable by name with fixed arguments.
namespace bc::detail {

// Carries a parameter list as an empty value, so that makeOperation() can deduce A... from it.
template <class... A>
struct Pack {};

// Declared but not defined: a member of a form not matched below, such as a ref-qualified one,
// does not compile.
template <class M>
struct MemberFn;
template <class C, class R, class... A>
struct MemberFn<R (C::*)(A...)> {
    using Class = C;
    using Ret = R;
    using Params = Pack<A...>;
};
// This and the next two inherit the plain form's aliases, so `int f(bool) const` also gives Ret
// int and Params Pack<bool>.
template <class C, class R, class... A>
struct MemberFn<R (C::*)(A...) const> : MemberFn<R (C::*)(A...)> {};
template <class C, class R, class... A>
struct MemberFn<R (C::*)(A...) noexcept> : MemberFn<R (C::*)(A...)> {};
template <class C, class R, class... A>
struct MemberFn<R (C::*)(A...) const noexcept> : MemberFn<R (C::*)(A...)> {};

// Lets `const std::string&` and `std::string` be handled as one parameter type. Only the outer
// const goes: a pointer to const still points to const.
template <class A>
using Bare = std::remove_cvref_t<A>;

template <class A>
constexpr ArgKind argKindOf() {
    using B = Bare<A>;
    // The order matters: GameObject* has to be matched before the general pointer branch, which
    // takes what it gets for a component type.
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
        // The condition depends on A so that it fails only when a parameter of an unsupported type
        // reaches this branch.
        static_assert(sizeof(A) == 0, "operations take none, bool, int, float, string, object or component");
    }
}

// The component class a pointer parameter asks for; null for the other kinds, game objects
// included, which need no further type.
template <class A>
const ComponentType* argTypeOf() {
    using B = Bare<A>;
    if constexpr (!std::is_void_v<A> && std::is_pointer_v<B> && !std::is_same_v<B, GameObject*>)
        return &std::remove_pointer_t<B>::staticType();
    else
        return nullptr;
}

// Numbers convert between int and float as designers expect; bools accept ints.
template <class A>
decltype(auto) convertArg(const Argument& a) {
    using B = Bare<A>;
    // Float to int drops the fraction, so 2.9 arrives as 2; an int becomes true for a bool
    // parameter unless it is 0.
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
        return a.kind == ArgKind::Object ? static_cast<GameObject*>(a.ref.raw()) : nullptr;
    else if constexpr (std::is_same_v<B, Handle<GameObject>>)
        return Handle<GameObject>(a.kind == ArgKind::Object ? static_cast<GameObject*>(a.ref.raw())
                                                            : nullptr);
    else {
        using C = std::remove_pointer_t<B>;
        // The argument must really be a C: anything else, a component of some other type too, reads as none.
        auto* c = a.kind == ArgKind::Component ? static_cast<Component*>(a.ref.raw()) : nullptr;
        return (c && c->type().isA(C::staticType())) ? static_cast<C*>(c) : static_cast<C*>(nullptr);
    }
}

// An argument a caller left out reads as none: 0, false, an empty text or no reference.
inline const Argument& argAt(std::span<const Argument> args, std::size_t i) {
    // Static because a reference to it is returned and must outlive this call.
    static const Argument none;
    return i < args.size() ? args[i] : none;
}

template <auto M, class P>
struct Caller;
template <auto M, class... A>
struct Caller<M, Pack<A...>> {
    using F = MemberFn<decltype(M)>;
    using T = typename F::Class;
    static constexpr bool kRoutine = std::is_same_v<typename F::Ret, Routine>;
    static_assert(!kRoutine || std::is_base_of_v<Behaviour, T>, "routines belong to behaviours");

    template <std::size_t... I>
    static void call(T& obj, const Operation& self, [[maybe_unused]] std::span<const Argument> args,
                     std::index_sequence<I...>) {
        // Calling a routine member only yields its Routine; startRoutine() takes it over under the
        // operation's name. Other results are discarded.
        if constexpr (kRoutine)
            obj.startRoutine(self.name, (obj.*M)(convertArg<A>(argAt(args, I))...));
        else
            (void)(obj.*M)(convertArg<A>(argAt(args, I))...);
    }
    static void invokeArgs(Component& c, const Operation& self, std::span<const Argument> args) {
        // Unchecked cast: the caller must pass a component that really is a T.
        call(static_cast<T&>(c), self, args, std::index_sequence_for<A...>{});
    }
    // The single-argument entry: wraps `a` in a span of one, which a member without parameters
    // ignores.
    static void invoke(Component& c, const Operation& self, const Argument& a) {
        invokeArgs(c, self, std::span<const Argument>(&a, 1));
    }
};

template <auto M, class... A>
Operation makeOperation(std::string name, Pack<A...>) {
    using Call = Caller<M, Pack<A...>>;
    Operation op;
    op.name = std::move(name);
    op.params = {argKindOf<A>()...};
    op.paramTypes = {argTypeOf<A>()...};
    // The first parameter is repeated in arg and argType. For (int, std::string), params is {Int,
    // String}, arg is Int and invoke stays null, leaving invokeArgs as the only way to call it.
    op.arg = op.params.empty() ? ArgKind::None : op.params.front();
    op.argType = op.paramTypes.empty() ? nullptr : op.paramTypes.front();
    op.routine = Call::kRoutine;
    // Event lists, animation events and delayed calls carry one argument at most.
    op.invoke = sizeof...(A) <= 1 ? &Call::invoke : nullptr;
    op.invokeArgs = &Call::invokeArgs;
    return op;
}

template <auto M>
Operation makeOperation(std::string name) {
    return makeOperation<M>(std::move(name), typename MemberFn<decltype(M)>::Params{});
}

}  // namespace bc::detail
