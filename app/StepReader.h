#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/data/LoadError.h"

namespace bc {

class AnimatorGraph;
struct ComponentType;
struct ScenarioStep;
class TypeRegistry;

// One step's JSON as a step kind reads it: the object, its JSON path, and the checks every kind shares.
// Faults go to the parser's error list, naming the file and the JSON path.
class StepReader {
  public:
    struct Context {
        const std::string& file;
        const TypeRegistry& registry;
        std::vector<LoadError>& errors;
        const std::filesystem::path& assetsRoot;
        std::vector<std::string> marks = {};  // the names of the mark steps read so far
        std::map<std::string, std::shared_ptr<const AnimatorGraph>> graphs = {};  // read once each
    };

    StepReader(Context& context, const nlohmann::json& json, std::string path);

    const nlohmann::json& node() const { return j_; }
    const std::string& path() const { return at_; }
    const TypeRegistry& registry() const { return cx_.registry; }
    Context& context() const { return cx_; }
    bool has(const char* key) const { return j_.contains(key); }
    const nlohmann::json& operator[](const char* key) const { return j_[key]; }
    // The reader of an object inside this one, at path/key.
    StepReader nested(const char* key) const;

    // A fault at this object's path, or at path/key.
    void fail(std::string message);
    void fail(std::string_view key, std::string message);
    // `key` holds a number, read into `out`; else a fault.
    bool number(const char* key, double& out);
    // The registered component type that `key` names; null when the key is absent or names none.
    const ComponentType* typeOf(const char* key);
    // `key` holds an object name or path, kept in `st.object`; "Slot#3" names the third of that name.
    bool objectName(const char* key, ScenarioStep& st);
    // One of "equals", "notEquals", "atLeast", "atMost" with the value to compare with, into `st`; the
    // last two take numbers only.
    bool comparison(ScenarioStep& st);
    // "since": the name of an earlier mark step, into `st.mark`; left out, the scenario's start ("").
    bool since(ScenarioStep& st);
    // The animator graph file that `key` names, read and checked (once per file).
    std::shared_ptr<const AnimatorGraph> graph(const char* key);

    // "a string", "a number", ...: what a JSON value is, for messages.
    static std::string typeName(const nlohmann::json& j);

  private:
    Context& cx_;
    const nlohmann::json& j_;
    std::string at_;
};

}  // namespace bc
