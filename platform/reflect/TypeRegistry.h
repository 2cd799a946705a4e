#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/reflect/FieldTypeOf.h"
#include "platform/reflect/Invoke.h"
#include "platform/scene/ComponentType.h"

namespace bc {

namespace detail {
template <auto M>
struct MemberOf;
template <class C, class V, V C::*M>
struct MemberOf<M> {
    using Class = C;
    using Value = V;
};
}  // namespace detail

// Adds the designer fields and named operations of one component type:
//   registry.add<GameManager>().field<&GameManager::cashEarned>("cashEarned").op<&GameManager::AddCash>("AddCash");
template <class T>
class TypeBuilder {
  public:
    explicit TypeBuilder(ComponentType& type) : type_(type) {}

    template <auto M>
    TypeBuilder& field(std::string name) {
        using V = typename detail::MemberOf<M>::Value;
        last_ = type_.addField(Field{std::move(name), &FieldTypeOf<V>::get(),
                                     [](Component& c) -> void* { return &(static_cast<T&>(c).*M); }});
        return *this;
    }
    // Marks the field added last as one a scene is expected to set (references: not empty).
    TypeBuilder& expected() {
        if (last_ < type_.fields.size()) type_.fields[last_].expected = true;
        return *this;
    }
    template <auto M>
    TypeBuilder& op(std::string name) {
        type_.addOperation(detail::makeOperation<M>(std::move(name)));
        return *this;
    }
    // A rule the loader checks on every component of this type in a file (see ComponentCheck.h).
    TypeBuilder& check(ComponentCheck rule) {
        type_.addCheck(rule);
        return *this;
    }
    // A rule about built instances that the scene validator runs (see SceneCheck.h).
    TypeBuilder& sceneCheck(SceneCheck rule) {
        type_.addSceneCheck(rule);
        return *this;
    }
    // The lines the inspector draws while an instance's object is selected (see Gizmo.h).
    TypeBuilder& gizmo(GizmoDraw draw) {
        type_.gizmo = draw;
        return *this;
    }
    ComponentType& type() { return type_; }

  private:
    ComponentType& type_;
    std::size_t last_ = static_cast<std::size_t>(-1);
};

template <class S>
class StructBuilder {
  public:
    explicit StructBuilder(StructType& type) : type_(type) {}
    template <auto M>
    StructBuilder& field(std::string name) {
        using V = typename detail::MemberOf<M>::Value;
        for (auto& f : type_.fields)
            if (f.name == name) return *this;
        type_.fields.push_back(StructField{std::move(name), &FieldTypeOf<V>::get(),
                                           [](void* s) -> void* { return &(static_cast<S*>(s)->*M); }});
        return *this;
    }

  private:
    StructType& type_;
};

// The component types that scene files may name, by name.
class TypeRegistry {
  public:
    TypeRegistry();

    template <class T>
    TypeBuilder<T> add() {
        ComponentType& t = T::staticType();
        t.reflected = true;
        types_[t.name] = &t;
        return TypeBuilder<T>(t);
    }
    template <class E>
    void enumeration(std::string name, std::vector<std::pair<std::string, int>> values) {
        EnumType& e = EnumInfo<E>::type();
        e.name = std::move(name);
        e.values = std::move(values);
    }
    template <class S>
    StructBuilder<S> structure(std::string name) {
        StructType& s = StructInfo<S>::type();
        s.name = std::move(name);
        return StructBuilder<S>(s);
    }

    const ComponentType* find(std::string_view name) const;
    std::vector<const ComponentType*> types() const;

  private:
    std::unordered_map<std::string, const ComponentType*> types_;
};

}  // namespace bc
