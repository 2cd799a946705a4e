#pragma once
#include <string>
#include <string_view>

#include "platform/data/JsonReader.h"
#include "platform/data/JsonValue.h"

namespace bc {

class Component;
class HandleBase;
class ReferenceSink;
struct ComponentType;
struct EventAction;
struct FieldType;

// Writes designer values from JSON into type-erased field memory, every fault to its reader with its JSON
// path. References go to a sink. Internal to the data layer.
class ValueReader {
  public:
    ValueReader(const JsonReader& reader, ReferenceSink& refs) : reader_(reader), refs_(refs) {}

    // `path` is where `value` sits; it is extended while reading and restored on return.
    bool read(const JsonValue& value, const FieldType& type, void* dst, std::string& path);
    // A component's "fields" object: each key a field of its type.
    bool readFields(const JsonValue& fields, Component& component, std::string& path);
    // One of those keys, a field of `type` (the component's); `path` is already at it.
    bool readField(const ComponentType& type, std::string_view name, const JsonValue& value,
                   Component& component, std::string& path);

  private:
    bool readQuat(const JsonValue& v, void* dst, const std::string& path);
    bool readEnum(const JsonValue& v, const FieldType& type, void* dst, const std::string& path);
    bool readAsset(const JsonValue& v, const FieldType& type, void* dst, const std::string& path);
    bool readList(const JsonValue& v, const FieldType& type, void* dst, std::string& path);
    bool readStruct(const JsonValue& v, const FieldType& type, void* dst, std::string& path);
    bool readActions(const JsonValue& v, void* dst, std::string& path);
    bool readReference(const JsonValue& v, HandleBase& slot, const ComponentType* component,
                       bool storeComponent, std::string& path);
    bool readAction(const JsonValue& v, EventAction& action, std::string& path);
    bool readActionType(const JsonValue& v, const ComponentType*& type, std::string& path);
    bool readOperation(const JsonValue& v, const ComponentType* type, EventAction& action, std::string& path);
    bool readTarget(const JsonValue& v, EventAction& action, std::string& path);
    bool readArgument(const JsonValue& v, EventAction& action, std::string& path);
    bool readArgumentValue(const JsonValue& x, EventAction& action, std::string& path);

    JsonReader reader_;
    ReferenceSink& refs_;
};

}  // namespace bc
