#pragma once
#include <type_traits>

namespace bc {

// A component's run-time links: what it looks up or builds for itself (handles found by name, tag ids,
// caches, pools, registrations), as against the designer values a copy must carry. Wrapped so, a copy
// starts empty and finds or builds its own:
//
//     struct Links { Handle<GameManager> gameManager; int playerTag = -1; bool found = false; };
//     FreshOnCopy<Links> links_;  // links_.found, links_.playerTag: the struct's own members
//
// Copying makes a value-initialised T and assigning resets to one: links never travel from one holder to
// another, so there is no move either (a move is a copy here). Components are copied, never assigned;
// the reset keeps a plain value that holds one (a TagList) right when its names change with it.
template <class T>
class FreshOnCopy : public T {
    static_assert(std::is_class_v<T>, "run-time links are a struct of their own");

  public:
    FreshOnCopy() = default;
    FreshOnCopy(const FreshOnCopy&) : T() {}
    FreshOnCopy& operator=(const FreshOnCopy&) {
        static_cast<T&>(*this) = T();
        return *this;
    }
};

}  // namespace bc
