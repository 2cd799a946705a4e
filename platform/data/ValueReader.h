#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/JsonValue.h"

#include "platform/data/LoadError.h"

namespace bc {

class Component;
class HandleBase;
class ReferenceSink;
struct ComponentType;
struct EventAction;
struct FieldType;

// Writes designer values from JSON into type-erased field memory, collecting every fault with its JSON
// path. References go to a sink. Internal to the data layer.
class ValueReader {
  public:
    ValueReader(const std::string& file, std::vector<LoadError>& errors, ReferenceSink& refs)
        : file_(file), errors_(errors), refs_(refs) {}

    // `path` is where `value` sits; it is extended while reading and restored on return.
    bool read(const JsonValue& value, const FieldType& type, void* dst, std::string& path);
    // A component's "fields" object: each key a field of its type.
    bool readFields(const JsonValue& fields, Component& component, std::string& path);
    void fail(const std::string& path, std::string message);

  private:
    bool expected(const JsonValue& v, const std::string& path, std::string_view what);
    bool readReference(const JsonValue& v, HandleBase& slot, const ComponentType* component,
                       bool storeComponent, std::string& path);
    bool readAction(const JsonValue& v, EventAction& action, std::string& path);

    const std::string& file_;
    std::vector<LoadError>& errors_;
    ReferenceSink& refs_;
};

}  // namespace bc
