#pragma once
#include <memory>
#include <type_traits>

#include "platform/runtime/Handle.h"
#include "platform/scene/ComponentType.h"

namespace bc {

class Behaviour;
class GameObject;
class Transform;
class World;

// A piece of an object: data, or behaviour when it derives from Behaviour. Every concrete class carries
// BC_COMPONENT(Type, Base) so that the engine knows its type, can create it from data and copy it.
class Component : public Trackable {
  public:
    ~Component() override = default;

    static ComponentType& staticType();
    virtual const ComponentType& type() const = 0;

    GameObject& gameObject() const { return *owner_; }
    bool attached() const noexcept { return owner_ != nullptr; }
    Transform& transform() const;
    World& world() const;
    // Set from the moment its destruction is decided, so a second request is ignored.
    bool destroying() const noexcept { return destroying_; }
    bool created() const noexcept { return created_; }

    template <class T>
    T* getComponent() const;

    // Once, when its object is first active in the hierarchy (behaviours: even while disabled).
    virtual void onCreate() {}
    // Once, before it goes; only for components that were created.
    virtual void onDestroy() {}

  protected:
    Component() = default;
    Component(const Component& other) : Trackable(other) {}  // a copy belongs to no object yet
    Component& operator=(const Component&) = delete;

  private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
    bool created_ = false;
    bool destroying_ = false;
};

namespace detail {
template <class T>
std::uint32_t callbackMask();
}

template <class T, class Base>
ComponentType describeComponent(const char* name) {
    static_assert(std::is_base_of_v<Component, T>, "a component derives from Component");
    ComponentType t;
    t.name = name;
    t.base = &Base::staticType();
    t.isBehaviour = std::is_base_of_v<Behaviour, T>;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        t.create = [] { return std::unique_ptr<Component>(new T()); };
    if constexpr (!std::is_abstract_v<T> && std::is_copy_constructible_v<T>)
        t.clone = [](const Component& c) {
            return std::unique_ptr<Component>(new T(static_cast<const T&>(c)));
        };
    if constexpr (std::is_base_of_v<Behaviour, T>) t.callbacks = detail::callbackMask<T>();
    return t;
}

}  // namespace bc

// Put at the top of every component class body.
#define BC_COMPONENT(Type, Base)                                                   \
  public:                                                                          \
    using Super = Base;                                                            \
    static ::bc::ComponentType& staticType() {                                     \
        static ::bc::ComponentType t = ::bc::describeComponent<Type, Base>(#Type); \
        return t;                                                                  \
    }                                                                              \
    const ::bc::ComponentType& type() const override {                             \
        return staticType();                                                       \
    }                                                                              \
    template <class>                                                               \
    friend std::uint32_t bc::detail::callbackMask();                               \
    template <class, class>                                                        \
    friend ::bc::ComponentType bc::describeComponent(const char*);
