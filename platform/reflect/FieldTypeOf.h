/*
 * Maps the C++ type of a member to a FieldType that describes it at run time. The compiler picks a
 * specialization of FieldTypeOf by type, and a member type that fits none does not compile. Each
 * get() builds its descriptor on the first call and returns the same object afterwards, so its
 * address can be kept. Enum and struct descriptors only point at the shared EnumInfo and
 * StructInfo objects, so the registry may fill those before or after a descriptor is made.
 */
#pragma once
#include <string>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/runtime/Handle.h"
#include "platform/scene/Color.h"
#include "platform/scene/EventList.h"
#include "platform/scene/FieldType.h"

namespace bc {

class GameObject;

// The enumerations and structs designers see, filled by the type registry.
template <class E>
struct EnumInfo {
    // The reference is mutable because TypeRegistry::enumeration writes the name and values
    // through it.
    static EnumType& type() {
        static EnumType t;
        return t;
    }
};
template <class S>
struct StructInfo {
    static StructType& type() {
        static StructType t;
        return t;
    }
};

// The field descriptor of a C++ member type.
template <class V, class = void>
struct FieldTypeOf;

inline FieldType fieldOf(FieldKind kind) {
    FieldType t;
    t.kind = kind;
    return t;
}

#define BC_SIMPLE_FIELD(Cpp, Kind)                               \
    template <>                                                  \
    struct FieldTypeOf<Cpp> {                                    \
        static const FieldType& get() {                          \
            static const FieldType t = fieldOf(FieldKind::Kind); \
            return t;                                            \
        }                                                        \
    };
BC_SIMPLE_FIELD(bool, Bool)
BC_SIMPLE_FIELD(int, Int)
BC_SIMPLE_FIELD(float, Float)
BC_SIMPLE_FIELD(std::string, String)
BC_SIMPLE_FIELD(glm::vec2, Vec2)
BC_SIMPLE_FIELD(glm::vec3, Vec3)
BC_SIMPLE_FIELD(glm::vec4, Vec4)
BC_SIMPLE_FIELD(glm::quat, Quat)
BC_SIMPLE_FIELD(Color, Color)
BC_SIMPLE_FIELD(AssetRef, AssetRef)
BC_SIMPLE_FIELD(EventList, EventList)
BC_SIMPLE_FIELD(Handle<GameObject>, ObjectRef)
#undef BC_SIMPLE_FIELD

template <class T>
struct FieldTypeOf<Handle<T>, std::enable_if_t<!std::is_same_v<T, GameObject>>> {
    static const FieldType& get() {
        static const FieldType t = [] {
            FieldType f = fieldOf(FieldKind::ComponentRef);
            f.componentType = &T::staticType();
            return f;
        }();
        return t;
    }
};

template <class E>
struct FieldTypeOf<E, std::enable_if_t<std::is_enum_v<E>>> {
    // Enumeration values are registered as ints and members are reached through void*, so an enum
    // over std::uint8_t is refused here.
    static_assert(sizeof(E) == sizeof(int), "designer enumerations are int-sized");
    static const FieldType& get() {
        static const FieldType t = [] {
            FieldType f = fieldOf(FieldKind::Enum);
            f.enumType = &EnumInfo<E>::type();
            return f;
        }();
        return t;
    }
};

template <class V>
struct FieldTypeOf<std::vector<V>> {
    static const FieldType& get() {
        static const FieldType t = [] {
            FieldType f = fieldOf(FieldKind::List);
            // Nested lists recurse: std::vector<std::vector<int>> gives a List whose element is a
            // List whose element is Int.
            f.element = &FieldTypeOf<V>::get();
            // These functions cast back from void*, so the pointer must be to exactly this
            // std::vector<V>.
            f.list.size = [](const void* l) { return static_cast<const std::vector<V>*>(l)->size(); };
            f.list.resize = [](void* l, std::size_t n) { static_cast<std::vector<V>*>(l)->resize(n); };
            // There is no bounds check: i must be below the size. The returned pointer goes stale
            // when a resize reallocates the vector.
            f.list.at = [](void* l, std::size_t i) -> void* {
                return &(*static_cast<std::vector<V>*>(l))[i];
            };
            return f;
        }();
        return t;
    }
};

// A class without IsDesignerStruct drops out of this match, so a struct that has no descriptor
// above needs BC_DESIGNER_STRUCT.
template <class S>
struct FieldTypeOf<S, std::enable_if_t<std::is_class_v<S> && !std::is_same_v<S, std::string> &&
                                       std::is_same_v<typename S::IsDesignerStruct, std::true_type>>> {
    static const FieldType& get() {
        static const FieldType t = [] {
            FieldType f = fieldOf(FieldKind::Struct);
            f.structType = &StructInfo<S>::type();
            return f;
        }();
        return t;
    }
};

}  // namespace bc

// Put inside a plain struct that designers fill (a list entry, a group of values).
#define BC_DESIGNER_STRUCT using IsDesignerStruct = std::true_type;
