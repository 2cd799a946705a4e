#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/JsonReader.h"
#include "platform/data/JsonValue.h"
#include "platform/data/LoadError.h"

namespace bc {

class AnimatorGraph;
struct ComponentType;
struct ScenarioStep;
class TypeRegistry;

// One step's JSON as a step kind reads it: the object, its JSON path, and the checks every kind shares.
// Faults go through the parser's JsonReader, naming the file and the JSON path.
class StepReader {
  public:
    struct Context {
        const std::string& file;
        const TypeRegistry& registry;
        std::vector<LoadError>& errors;
        const std::filesystem::path& assetsRoot;
        std::vector<std::string> marks = {};  // the names of the mark steps read so far
        std::map<std::string, std::shared_ptr<const AnimatorGraph>> graphs = {};  // read once each

        JsonReader reader() const { return JsonReader(file, errors); }
    };

    StepReader(Context& context, const JsonValue& json, std::string path);

    const JsonValue& node() const { return j_; }
    const std::string& path() const { return at_; }
    const TypeRegistry& registry() const { return cx_.registry; }
    Context& context() const { return cx_; }
    bool has(std::string_view key) const { return j_.contains(key); }
    // The member `key`, or null when there is none.
    const JsonValue& operator[](std::string_view key) const;
    // The text of the string member `key`; empty when it is no string.
    std::string text(std::string_view key) const { return std::string((*this)[key].string()); }
    // The reader of an object inside this one, at path/key.
    StepReader nested(std::string_view key) const;

    // A fault at this object's path, or below it at path/where ("field", "arguments/0").
    void fail(std::string message);
    void fail(std::string_view where, std::string message);
    // "expected <what>, got <the value>" at path/where, the value being `value`; always false.
    bool expected(std::string_view where, const JsonValue& value, std::string_view what);
    // `key` holds a number, read into `out`; else a fault.
    bool number(std::string_view key, double& out);
    // The same, held to [min, max]: "expected a number from min to max" else.
    bool number(std::string_view key, double& out, double min, double max);
    // The registered component type that `key` names; null when the key is absent or names none.
    const ComponentType* typeOf(std::string_view key);
    // `key` holds an object name or path, kept in `st.object`; "Slot#3" names the third of that name.
    bool objectName(std::string_view key, ScenarioStep& st);
    // One of "equals", "notEquals", "atLeast", "atMost" with the value to compare with, into `st`; the
    // last two take numbers only.
    bool comparison(ScenarioStep& st);
    // "since": the name of an earlier mark step, into `st.mark`; left out, the scenario's start ("").
    bool since(ScenarioStep& st);
    // The animator graph file that `key` names, read and checked (once per file).
    std::shared_ptr<const AnimatorGraph> graph(std::string_view key);

  private:
    std::string below(std::string_view where) const;

    Context& cx_;
    const JsonValue& j_;
    std::string at_;
};

}  // namespace bc
