#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "platform/runtime/Assert.h"

namespace bc {

class Trackable;

// The shared cell a weak handle points at; the tracked thing clears `target` when it goes.
struct Lifeline {
    Trackable* target = nullptr;
    std::uint32_t refs = 0;
};

namespace detail {
inline void retain(Lifeline* l) noexcept {
    if (l) ++l->refs;
}
inline void release(Lifeline* l) noexcept {
    BC_ASSERT(!l || l->refs > 0, "a lifeline is released no more often than it was retained");
    if (l && --l->refs == 0) delete l;
}
}  // namespace detail

// Anything a handle can point at: scene objects and components. The lifeline is made on the first handle,
// so things nobody refers to cost nothing.
class Trackable {
  public:
    Trackable() = default;
    Trackable(const Trackable&) noexcept {}  // a copy is a new thing: it shares no lifeline
    Trackable& operator=(const Trackable&) noexcept { return *this; }
    virtual ~Trackable() { detach(); }

    Lifeline* lifeline() const {
        if (!lifeline_) {
            lifeline_ = new Lifeline{const_cast<Trackable*>(this), 1};
        }
        return lifeline_;
    }

  protected:
    // Handles test false from here on, even while the destructor still runs.
    void detach() noexcept {
        if (lifeline_) {
            lifeline_->target = nullptr;
            detail::release(lifeline_);
            lifeline_ = nullptr;
        }
    }

  private:
    mutable Lifeline* lifeline_ = nullptr;
};

// Type-erased weak handle; the typed Handle<T> adds the cast.
class HandleBase {
  public:
    HandleBase() = default;
    explicit HandleBase(const Trackable* t) : l_(t ? t->lifeline() : nullptr) { detail::retain(l_); }
    HandleBase(const HandleBase& o) noexcept : l_(o.l_) { detail::retain(l_); }
    HandleBase(HandleBase&& o) noexcept : l_(std::exchange(o.l_, nullptr)) {}
    HandleBase& operator=(const HandleBase& o) noexcept {
        detail::retain(o.l_);
        detail::release(l_);
        l_ = o.l_;
        return *this;
    }
    HandleBase& operator=(HandleBase&& o) noexcept {
        if (this != &o) {
            detail::release(l_);
            l_ = std::exchange(o.l_, nullptr);
        }
        return *this;
    }
    ~HandleBase() { detail::release(l_); }

    Trackable* raw() const noexcept { return l_ ? l_->target : nullptr; }
    explicit operator bool() const noexcept { return raw() != nullptr; }
    void reset() noexcept {
        detail::release(l_);
        l_ = nullptr;
    }
    // Two handles are equal when they were made from the same thing (both may now be dead).
    bool sameAs(const HandleBase& o) const noexcept { return l_ == o.l_; }
    bool empty() const noexcept { return l_ == nullptr; }

  private:
    Lifeline* l_ = nullptr;
};

// A weak reference to a scene object or component: tests false once the target is destroyed. It hands back
// what it was given: a Handle<const T> for a const T, read-only.
template <class T>
class Handle : public HandleBase {
  public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* t) : HandleBase(t) {}
    Handle(T& t) : HandleBase(&t) {}
    // A handle to a derived type, or a read-only handle from a writable one.
    template <class U>
    requires(!std::is_same_v<U, T> && std::is_convertible_v<U*, T*>) Handle(const Handle<U>& o)
        : HandleBase(o) {}

    T* get() const noexcept { return static_cast<T*>(raw()); }
    T* operator->() const noexcept { return get(); }
    T& operator*() const noexcept { return *get(); }
    bool operator==(const T* p) const noexcept { return get() == p; }
};

}  // namespace bc
