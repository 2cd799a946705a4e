#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bc {

struct ComponentType;
struct FieldType;

// What kind of value a designer field holds. The data layer reads and writes fields through these
// descriptors; references are re-pointed through them when a hierarchy is copied.
enum class FieldKind : std::uint8_t {
    Bool,
    Int,
    Float,
    String,
    Vec2,
    Vec3,
    Vec4,
    Color,
    Quat,
    Enum,
    ObjectRef,     // Handle<GameObject>
    ComponentRef,  // Handle<T> with T a component type
    AssetRef,      // an asset path (sound, sprite, animator graph, font, template)
    List,          // std::vector of an element type
    Struct,        // a plain struct with fields of its own
    EventList,     // an ordered list of designer actions
};

std::string_view fieldKindName(FieldKind k);

struct EnumType {
    std::string name;
    std::vector<std::pair<std::string, int>> values;

    const int* find(std::string_view n) const {
        for (auto& [k, v] : values)
            if (k == n) return &v;
        return nullptr;
    }
    std::string_view nameOf(int v) const {
        for (auto& [k, x] : values)
            if (x == v) return k;
        return {};
    }
};

struct StructField {
    std::string name;
    const FieldType* type;
    void* (*address)(void* owner);
};

struct StructType {
    std::string name;
    std::vector<StructField> fields;
};

// Type-erased access to a std::vector of some element type.
struct ListOps {
    std::size_t (*size)(const void* list);
    void (*resize)(void* list, std::size_t n);
    void* (*at)(void* list, std::size_t i);
};

struct FieldType {
    FieldKind kind = FieldKind::Bool;
    const ComponentType* componentType = nullptr;  // ComponentRef: what the handle must point at
    const EnumType* enumType = nullptr;            // Enum (stored as its underlying int)
    const StructType* structType = nullptr;        // Struct
    const FieldType* element = nullptr;            // List
    ListOps list{};                                // List
    std::string_view assetKind;                    // AssetRef: "sound", "template", ...
};

}  // namespace bc
