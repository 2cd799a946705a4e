#pragma once
#include <string_view>
#include <utility>

#include "platform/runtime/Handle.h"

namespace bc {

class Component;

// A call into a component's code that may throw: whatever it throws is logged once and the caller goes on
// with the next component. One line for every dispatcher:
//   <what> of <type> on "<object>" failed: <error>
// `what` is the callback ("onUpdate"), or a kind of call followed by the name it was called by (routine
// "ShowHints", delayed call "Disable"); a call that is not a component's logs "<what> failed: <error>".
// The call is inlined and costs nothing more until it throws: what to say is only looked at then.
template <class F>
void guardedCall(const char* what, const Component& on, F&& call);
template <class F>
void guardedCall(const char* what, std::string_view name, const Component& on, F&& call);
// The component is held by a handle: the line still comes when the call destroyed it.
template <class T, class F>
void guardedCall(const char* what, const Handle<T>& on, F&& call);
template <class F>
void guardedCall(const char* what, F&& call);

namespace detail {
// From within a catch block only: logs the exception being handled. A null component is one that the
// call destroyed.
[[gnu::cold]] void reportFailure(const char* what, std::string_view name, const Component* on);
[[gnu::cold]] void reportFailure(const char* what);
}  // namespace detail

template <class F>
void guardedCall(const char* what, const Component& on, F&& call) {
    try {
        std::forward<F>(call)();
    } catch (...) {
        detail::reportFailure(what, {}, &on);
    }
}

template <class F>
void guardedCall(const char* what, std::string_view name, const Component& on, F&& call) {
    try {
        std::forward<F>(call)();
    } catch (...) {
        detail::reportFailure(what, name, &on);
    }
}

template <class T, class F>
void guardedCall(const char* what, const Handle<T>& on, F&& call) {
    try {
        std::forward<F>(call)();
    } catch (...) {
        detail::reportFailure(what, {}, static_cast<const Component*>(on.get()));
    }
}

template <class F>
void guardedCall(const char* what, F&& call) {
    try {
        std::forward<F>(call)();
    } catch (...) {
        detail::reportFailure(what);
    }
}

}  // namespace bc
