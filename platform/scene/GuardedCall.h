#pragma once
#include <string_view>
#include <utility>

#include "platform/runtime/Handle.h"

namespace bc {

class Component;

// What a guarded call was calling: a callback ("onUpdate"), or a kind of call and the name it was called
// by (routine "ShowHints", delayed call "Disable").
struct CallName {
    CallName(const char* what) : what(what) {}  // implicit: a callback is named by a literal
    CallName(std::string_view what, std::string_view name = {}) : what(what), name(name) {}
    std::string_view what;
    std::string_view name;
};

// A call into a component's code that may throw: whatever it throws is logged once and the caller goes on
// with the next component. One line for every dispatcher:
//   <what> [<"name">] of <type> on "<object>" failed: <error>
// or "<what> failed: <error>" for a call that is not a component's. The call is inlined and costs nothing
// more until it throws; the line is only put together then.
template <class F>
void guardedCall(CallName called, const Component& on, F&& call);
// The component is held by a handle: the line still comes when the call destroyed it.
template <class T, class F>
void guardedCall(CallName called, const Handle<T>& on, F&& call);
template <class F>
void guardedCall(CallName called, F&& call);

namespace detail {
// From within a catch block only: logs the exception being handled. A null component is one that the
// call destroyed.
[[gnu::cold]] void reportFailure(const CallName& called, const Component* on);
[[gnu::cold]] void reportFailure(const CallName& called);
}  // namespace detail

template <class F>
void guardedCall(CallName called, const Component& on, F&& call) {
    try {
        std::forward<F>(call)();
    } catch (...) {
        detail::reportFailure(called, &on);
    }
}

template <class T, class F>
void guardedCall(CallName called, const Handle<T>& on, F&& call) {
    try {
        std::forward<F>(call)();
    } catch (...) {
        detail::reportFailure(called, static_cast<const Component*>(on.get()));
    }
}

template <class F>
void guardedCall(CallName called, F&& call) {
    try {
        std::forward<F>(call)();
    } catch (...) {
        detail::reportFailure(called);
    }
}

}  // namespace bc
