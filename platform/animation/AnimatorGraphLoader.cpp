/*
 * Turns the JSON text of a state machine into an AnimatorGraph, or into a null pointer plus a list
 * of located faults. Loading a path reads the file and passes its text to loadText, which parses
 * it and walks the tree with one GraphReader. The walk takes parameters first, then each layer:
 * state names, state bodies, default state, any-state transitions. That order matters because
 * names are resolved to indices on the way. Reader methods return false on a fault but often carry
 * on, so that one load reports many faults. A graph comes back only if the walk succeeded and
 * added no error.
 */
#include "platform/animation/AnimatorGraphLoader.h"

#include <cmath>
#include <initializer_list>
#include <limits>
#include <set>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorGraph.h"
#include "platform/animation/StateBehaviour.h"
#include "platform/data/JsonDocument.h"
#include "platform/data/JsonFile.h"
#include "platform/data/JsonReader.h"
#include "platform/data/ReferenceSink.h"
#include "platform/data/ValueReader.h"
#include "platform/reflect/TypeRegistry.h"

namespace bc {

namespace {

using Graph = AnimatorGraph;

using PathStep = JsonPathStep;

// The words match the type names readParameters accepts, so a fault about a condition's mode
// speaks of the type as the file spells it.
const char* typeName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    // Reached only by a value outside the enumerators, as each of them returns from the switch.
    return "?";
}

// Each phrase is worded to follow "takes" in the fault readEvent reports when an argument does not
// suit its operation.
const char* argText(ArgKind k) {
    switch (k) {
        case ArgKind::None:
            return "no argument";
        case ArgKind::Bool:
            return "a bool argument";
        case ArgKind::Int:
            return "an int argument";
        case ArgKind::Float:
            return "a float argument";
        case ArgKind::String:
            return "a string argument";
        case ArgKind::Object:
            return "an object argument";
        case ArgKind::Component:
            return "a component argument";
    }
    return "?";
}

// Tells whether an operation declared with kind `op` can be given an event's argument of kind
// `given`. Kinds must match, except that an int may stand in for a float; a float is refused where
// an int is wanted. Object and component arguments are refused even against themselves, since a
// shared graph has no scene objects to name.
bool accepts(ArgKind op, ArgKind given) {
    if (op == given) return op != ArgKind::Object && op != ArgKind::Component;
    return op == ArgKind::Float && given == ArgKind::Int;
}

// Accepts whole numbers that fit an int and leaves `out` alone otherwise. 3 and 3.0 both give 3,
// while 3.5 fails the floor test and 3000000000 fails the range test.
bool integerOf(const JsonValue& v, int& out) {
    double d = 0.0;
    if (v.is_number_integer()) {
        d = static_cast<double>(v.integer());
    } else if (v.is_number_float()) {
        d = v.number();
        if (std::floor(d) != d) return false;  // 3.0 is an integer to a designer; 3.5 is not
    } else {
        return false;
    }
    // The range is checked on the double, before the cast, because converting an out-of-range
    // double to int is undefined. Both limits of a 32-bit int are exact as doubles, so the
    // comparison loses nothing. An infinity passes the floor test and is stopped here.
    if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(d);
    return true;
}

// Reads one graph file into a graph, collecting every fault.
class GraphReader final : public ReferenceSink {
  public:
    GraphReader(const TypeRegistry& registry, const std::filesystem::path& root, const std::string& file,
                std::vector<LoadError>& errors)
        : registry_(registry), root_(root), r_(file, errors) {}

    // Fills `g` from the document root. `path` is one string handed down by reference through the
    // whole walk; each PathStep adds its key or index for the length of its scope, so a fault
    // names the place being read.
    bool read(const JsonValue& doc, Graph& g) {
        std::string path;
        if (!doc.is_object()) return r_.expected(doc, path, "an object with \"parameters\" and \"layers\"");
        // `&=` evaluates its right side even when `ok` is already false, unlike `&&`. The readers
        // rely on this to go on checking after a first fault.
        bool ok = r_.onlyKeys(doc, path, {"parameters", "layers"}, "expected parameters or layers");
        // Parameters must be read before layers: conditions store a parameter's index and type,
        // and look both up while the transitions are read. The key may be missing, in which case a
        // condition has no parameter to name.
        if (const JsonValue* p = doc.find("parameters")) ok &= readParameters(*p, g, path);
        const JsonValue* layers = doc.find("layers");
        PathStep step(path, "layers");
        if (!layers || !layers->is_array() || layers->size() == 0)
            return r_.expected(layers ? *layers : JsonValue(), path, "an array of at least one layer");
        // Sized once, before the loop, because readLayer keeps a reference to its own element
        // while it works. Growing the vector layer by layer could move the elements under such a
        // reference.
        g.layers.resize(layers->size());
        for (std::size_t i = 0; i < layers->size(); ++i) {
            PathStep at(path, i);
            ok &= readLayer((*layers)[i], g, i, path);
        }
        return ok;
    }

    // Graphs are shared by every character that plays them: they cannot point at scene objects.
    bool reference(std::string_view, HandleBase&, const ComponentType*, bool, const std::string&,
                   std::string& error) override {
        error = "an animator graph cannot refer to scene objects";
        return false;
    }
    // Checks an asset path met in a behaviour's fields. Normalising is done on the text alone,
    // before the ".." test, so "a/../b.png" counts as "b.png" and is accepted, while
    // "a/../../b.png" becomes "../b.png" and is refused.
    bool asset(std::string_view assetPath, std::string_view kind, std::string& error) override {
        const std::filesystem::path p(assetPath);
        const auto norm = p.lexically_normal();
        std::error_code ec;
        // The empty test guards the dereference of begin(), which an empty path does not allow.
        if (p.is_absolute() || (!norm.empty() && *norm.begin() == "..")) {
            error = "asset path \"" + std::string(assetPath) + "\" must be relative to the assets folder";
            return false;
        }
        // The overload with an error code does not throw: a file system failure yields false and
        // is reported as a file not found.
        if (!std::filesystem::is_regular_file(root_ / norm, ec)) {
            error = (kind.empty() ? std::string("asset") : std::string(kind)) + " \"" +
                    norm.generic_string() + "\" not found in the assets folder";
            return false;
        }
        return true;
    }
    const ComponentType* componentType(std::string_view name) override { return registry_.find(name); }

  private:
    // A number within [lo, hi] (`above` makes lo itself refused), read into `out` when present.
    bool number(const JsonValue& obj, std::string_view key, std::string& path, float& out, double lo,
                double hi, bool above, const char* what) {
        // An absent key is a success and leaves `out` at its default, so callers with a required
        // number test for the key themselves. A refused value leaves `out` unchanged too.
        const JsonValue* v = obj.find(key);
        if (!v) return true;
        PathStep step(path, key);
        // Bounds are compared as doubles, before narrowing to float. With lo 0 and `above` set, as
        // for a state's length, 0 is refused and 0.5 accepted; without it, as for speed, 0 passes.
        if (!v->is_number() || !std::isfinite(v->number()) || v->number() > hi || v->number() < lo ||
            (above && v->number() == lo))
            return r_.expected(*v, path, what);
        out = v->number_float();
        return true;
    }
    bool flag(const JsonValue& obj, std::string_view key, std::string& path, bool& out) {
        const JsonValue* v = obj.find(key);
        if (!v) return true;
        PathStep step(path, key);
        if (!v->is_boolean()) return r_.expected(*v, path, "true or false");
        out = v->boolean();
        return true;
    }
    // A required or optional non-empty string.
    bool name(const JsonValue& obj, std::string_view key, std::string& path, std::string& out, bool required,
              const char* what) {
        // `out` is written only on success, so a caller may put a fallback in it first, as
        // readLayer does. A key that is present but empty or not a string is a fault even when the
        // name is optional.
        const JsonValue* v = obj.find(key);
        if (!v) {
            if (!required) return true;
            r_.fail(path, "missing \"" + std::string(key) + "\": expected " + what);
            return false;
        }
        PathStep step(path, key);
        if (!v->is_string() || v->string().empty()) return r_.expected(*v, path, what);
        out = std::string(v->string());
        return true;
    }

    // Appends the parameters that could be read to the graph. An entry with a bad name or type is
    // reported and skipped, so the rest of the list is still checked.
    bool readParameters(const JsonValue& list, Graph& g, std::string& path) {
        PathStep step(path, "parameters");
        if (!list.is_array()) return r_.expected(list, path, "an array of parameters");
        bool ok = true;
        std::set<std::string, std::less<>> names;
        for (std::size_t i = 0; i < list.size(); ++i) {
            PathStep at(path, i);
            const JsonValue& v = list[i];
            if (!v.is_object()) {
                ok = r_.expected(v, path, "a parameter {\"name\": .., \"type\": .., \"default\": ..}");
                continue;
            }
            ok &= r_.onlyKeys(v, path, {"name", "type", "default"}, "expected name, type or default");
            Graph::Parameter p;
            if (!name(v, "name", path, p.name, true, "a parameter name")) {
                ok = false;
                continue;
            }
            // The name is recorded before the type is examined, so a second use of it is reported
            // as a duplicate even if the first entry was dropped for its type.
            if (!names.insert(p.name).second) {
                PathStep n(path, "name");
                r_.fail(path, "duplicate parameter \"" + p.name + "\"");
                ok = false;
                continue;
            }
            p.id = Animator::parameterId(p.name);
            // Lookups go by hashed id, so two different names with one id could not be told apart
            // at run time. The clash is refused here, where the designer can still rename one.
            // Equal names do not reach this loop when the first was kept, as the duplicate test
            // has already skipped them.
            for (const Graph::Parameter& other : g.parameters)
                if (other.id == p.id) {
                    PathStep n(path, "name");
                    r_.fail(path, "parameter \"" + p.name + "\" hashes to the same id as \"" + other.name +
                                      "\"; rename one");
                    ok = false;
                }
            std::string typeText;
            if (!name(v, "type", path, typeText, true, "\"bool\", \"int\", \"float\" or \"trigger\"")) {
                ok = false;
                continue;
            }
            if (typeText == "bool")
                p.type = AnimatorParameterType::Bool;
            else if (typeText == "int")
                p.type = AnimatorParameterType::Int;
            else if (typeText == "float")
                p.type = AnimatorParameterType::Float;
            else if (typeText == "trigger")
                p.type = AnimatorParameterType::Trigger;
            else {
                PathStep t(path, "type");
                ok = r_.expected(*v.find("type"), path, "\"bool\", \"int\", \"float\" or \"trigger\"");
                continue;
            }
            if (const JsonValue* d = v.find("default")) {
                PathStep dd(path, "default");
                ok &= readValue(*d, p.type, p.defaultValue, path);
            }
            g.parameters.push_back(std::move(p));
        }
        // Builds the id table now, because findParameter searches it when readCondition resolves
        // names later in the same walk.
        g.index();
        return ok;
    }

    // Reads a value in the form its parameter type demands, for both parameter defaults and
    // condition thresholds. Bools and triggers become 0 or 1 in `i`, ints go to `i` and floats to
    // `f`; the other member is left as it was. An int parameter takes 3.0 but not 3.5.
    bool readValue(const JsonValue& v, AnimatorParameterType type, AnimatorValue& out, std::string& path) {
        switch (type) {
            case AnimatorParameterType::Bool:
            case AnimatorParameterType::Trigger:
                if (!v.is_boolean()) return r_.expected(v, path, "true or false");
                out.i = v.boolean() ? 1 : 0;
                return true;
            case AnimatorParameterType::Int:
                if (!integerOf(v, out.i)) return r_.expected(v, path, "an integer");
                return true;
            case AnimatorParameterType::Float:
                if (!v.is_number() || !std::isfinite(v.number())) return r_.expected(v, path, "a number");
                out.f = v.number_float();
                return true;
        }
        return false;
    }

    // Reads layer `index` into its slot in the graph. Transitions can lead only to states of the
    // same layer, so everything they need is found here and in the parameters.
    bool readLayer(const JsonValue& v, Graph& g, std::size_t index, std::string& path) {
        if (!v.is_object()) return r_.expected(v, path, "a layer {\"name\": .., \"states\": [..]}");
        Graph::Layer& layer = g.layers[index];
        bool ok = r_.onlyKeys(v, path, {"name", "weight", "ikPass", "defaultState", "states", "anyState"},
                              "expected name, weight, ikPass, defaultState, states or anyState");
        // The fallback name is set first and replaced only by a valid one. It takes part in the
        // duplicate test below: if the first layer is called "Layer 1" and the second has no name,
        // the second is reported as a duplicate.
        layer.name = "Layer " + std::to_string(index);
        ok &= name(v, "name", path, layer.name, false, "a layer name");
        ok &= number(v, "weight", path, layer.weight, 0.0, 1.0, false, "a number from 0 to 1");
        ok &= flag(v, "ikPass", path, layer.ikPass);
        // Only earlier layers are compared; they already have their final names, and later ones
        // will be compared with this one in their turn.
        for (std::size_t i = 0; i < index; ++i)
            if (g.layers[i].name == layer.name) {
                PathStep n(path, "name");
                r_.fail(path, "duplicate layer \"" + layer.name + "\"");
                ok = false;
            }

        const JsonValue* states = v.find("states");
        {
            PathStep step(path, "states");
            if (!states || !states->is_array() || states->size() == 0)
                return r_.expected(states ? *states : JsonValue(), path, "an array of at least one state");
            // Names first: transitions may lead to states further down the list.
            layer.states.resize(states->size());
            std::set<std::string, std::less<>> seen;
            // First pass: names and ids only. After it, stateIndex can resolve a transition from
            // the first state to the last. The vector keeps its size from here on, so references
            // to states stay valid.
            for (std::size_t i = 0; i < states->size(); ++i) {
                PathStep at(path, i);
                const JsonValue& s = (*states)[i];
                if (!s.is_object()) continue;  // reported below
                Graph::State& st = layer.states[i];
                if (!name(s, "name", path, st.name, true, "a state name")) {
                    ok = false;
                    continue;
                }
                st.id = Animator::stateId(st.name);
                if (!seen.insert(st.name).second) {
                    PathStep n(path, "name");
                    r_.fail(path, "duplicate state \"" + st.name + "\" in layer \"" + layer.name + "\"");
                    ok = false;
                }
                // Different names with one id are refused, as the state table is keyed by id. The
                // name comparison keeps plain duplicates, reported just above, from being reported
                // twice.
                for (std::size_t j = 0; j < i; ++j)
                    if (layer.states[j].id == st.id && layer.states[j].name != st.name) {
                        PathStep n(path, "name");
                        r_.fail(path, "state \"" + st.name + "\" hashes to the same id as \"" +
                                          layer.states[j].name + "\"; rename one");
                        ok = false;
                    }
            }
            g.index();
            // Second pass: the bodies. It visits entries whose name failed as well, so their other
            // faults are reported, and readState is where an entry that is not an object gets its
            // message.
            for (std::size_t i = 0; i < states->size(); ++i) {
                PathStep at(path, i);
                ok &= readState((*states)[i], g, layer, layer.states[i], path);
            }
        }
        // Resolved after the states, since it is given by name. Without the key, defaultState
        // stays 0, the first state in the list.
        if (const JsonValue* d = v.find("defaultState")) {
            PathStep step(path, "defaultState");
            int s = -1;
            if (!d->is_string() || d->string().empty()) {
                ok = r_.expected(*d, path, "a state name");
            } else if ((s = stateIndex(layer, d->string())) < 0) {
                r_.fail(path,
                        "unknown state \"" + std::string(d->string()) + "\" in layer \"" + layer.name + "\"");
                ok = false;
            } else {
                layer.defaultState = s;
            }
        }
        // Each transition is added first and then filled in place. Its reference stays good while
        // it is read, because the list grows only between two entries.
        ok &= r_.eachIn(v, "anyState", path, "an array of transitions", [&](const JsonValue& e) {
            return readTransition(e, g, layer, layer.anyState.emplace_back(), true, path);
        });
        return ok;
    }

    // A linear search by name, which returns the first match or -1. It compares the text itself,
    // so a name that merely hashes like another is not mistaken for it.
    int stateIndex(const Graph::Layer& layer, std::string_view n) const {
        for (std::size_t i = 0; i < layer.states.size(); ++i)
            if (layer.states[i].name == n) return static_cast<int>(i);
        return -1;
    }

    // Reads one state's body into `st`, which is an element of `layer`; its name and id were set
    // by the caller's first pass. Behaviours and events go to graph-wide lists, transitions into
    // the state itself.
    bool readState(const JsonValue& v, Graph& g, const Graph::Layer& layer, Graph::State& st,
                   std::string& path) {
        if (!v.is_object()) return r_.expected(v, path, "a state {\"name\": .., \"length\": ..}");
        bool ok =
            r_.onlyKeys(v, path, {"name", "length", "speed", "loop", "behaviours", "events", "transitions"},
                        "expected name, length, speed, loop, behaviours, events or transitions");
        // Needed because number() treats an absent key as fine and would leave the default length
        // of 1 second.
        if (!v.find("length")) {
            r_.fail(path, "missing \"length\": expected the clip length in seconds");
            ok = false;
        }
        ok &= number(v, "length", path, st.length, 0.0, 1e6, true, "a length in seconds greater than 0");
        ok &= number(v, "speed", path, st.speed, 0.0, 1e6, false, "a speed of at least 0");
        ok &= flag(v, "loop", path, st.loop);

        // The start is noted before reading and the count taken from the growth afterwards. With 3
        // behaviours in the graph and 2 added by this state, firstBehaviour is 3 and
        // behaviourCount 2. The run is contiguous only because one state is read to its end before
        // the next; events work the same way.
        st.firstBehaviour = static_cast<int>(g.behaviours.size());
        ok &= r_.eachIn(v, "behaviours", path, "an array of state behaviours",
                        [&](const JsonValue& e) { return readBehaviour(e, g, path); });
        st.behaviourCount = static_cast<int>(g.behaviours.size()) - st.firstBehaviour;
        st.firstEvent = static_cast<int>(g.events.size());
        ok &= r_.eachIn(v, "events", path, "an array of animation events",
                        [&](const JsonValue& e) { return readEvent(e, g, path); });
        st.eventCount = static_cast<int>(g.events.size()) - st.firstEvent;
        ok &= r_.eachIn(v, "transitions", path, "an array of transitions", [&](const JsonValue& e) {
            return readTransition(e, g, layer, st.transitions.emplace_back(), false, path);
        });
        return ok;
    }

    // Makes the configured behaviour that animators will copy. The type has to pass three tests
    // first: it is registered, it derives from StateBehaviour, and it can be both created and
    // cloned.
    bool readBehaviour(const JsonValue& v, Graph& g, std::string& path) {
        if (!v.is_object()) return r_.expected(v, path, "a state behaviour {\"type\": .., \"fields\": {..}}");
        bool ok = r_.onlyKeys(v, path, {"type", "fields"}, "expected type or fields");
        std::string typeName;
        if (!name(v, "type", path, typeName, true, "a state behaviour type name")) return false;
        const ComponentType* type = registry_.find(typeName);
        {
            PathStep step(path, "type");
            if (!type) {
                r_.fail(path, "unknown state behaviour type \"" + typeName + "\"");
                return false;
            }
            // The static_cast below depends on this test; for a type that is not a state behaviour
            // it would be undefined.
            if (!type->isA(StateBehaviour::staticType())) {
                r_.fail(path, "\"" + typeName + "\" is not a state behaviour");
                return false;
            }
            if (!type->create || !type->clone) {
                r_.fail(path, "\"" + typeName + "\" cannot be made and copied for each animator");
                return false;
            }
        }
        std::unique_ptr<Component> made = type->create();
        // Ownership moves from the Component pointer to a StateBehaviour pointer, the type the
        // graph's list holds.
        std::unique_ptr<StateBehaviour> b(static_cast<StateBehaviour*>(made.release()));
        if (const JsonValue* fields = v.find("fields")) {
            PathStep step(path, "fields");
            // The reader itself is passed as the ReferenceSink, so scene references, asset paths
            // and type names inside the fields come back to the overrides above. That is how a
            // reference to a scene object gets refused.
            ValueReader reader(r_, *this);
            ok &= reader.readFields(*fields, *b, path);
        }
        // Added even if some of its fields were refused; the false result then keeps the whole
        // graph from being returned.
        g.behaviours.push_back(std::move(b));
        return ok;
    }

    // Reads one event and checks that its operation and argument can go together. Unlike a
    // behaviour, an event is added to the graph only when it had no fault.
    bool readEvent(const JsonValue& v, Graph& g, std::string& path) {
        if (!v.is_object())
            return r_.expected(v, path, "an event {\"time\": .., \"operation\": .., \"argument\": ..}");
        bool ok =
            r_.onlyKeys(v, path, {"time", "operation", "argument"}, "expected time, operation or argument");
        Graph::Event ev;
        if (!v.find("time")) {
            r_.fail(path, "missing \"time\": expected a normalised time from 0 to 1");
            ok = false;
        }
        ok &= number(v, "time", path, ev.time, 0.0, 1.0, false, "a normalised time from 0 to 1");
        if (!name(v, "operation", path, ev.operation, true, "an operation name")) return false;

        Argument& a = ev.argument;
        // An explicit null counts as no argument, the same as leaving the key out.
        if (const JsonValue* arg = v.find("argument"); arg && !arg->is_null()) {
            PathStep step(path, "argument");
            if (arg->is_boolean()) {
                a = Argument::of(arg->boolean());
            } else if (arg->is_number_integer() && integerOf(*arg, a.i)) {
                a.kind = ArgKind::Int;
            } else if (arg->is_number() && std::isfinite(arg->number())) {
                a = Argument::of(arg->number_float());
            } else if (arg->is_string()) {
                a = Argument::of(std::string(arg->string()));
            } else {
                return r_.expected(*arg, path, "true or false, a number or a string");
            }
        }
        // Some registered type must have it, taking such an argument; which component answers is
        // decided on the animated object.
        const Operation* first = nullptr;
        const Operation* several = nullptr;  // one that takes more than an event passes
        bool fits = false;
        // Types may register the same operation name with different arguments, so one match is
        // enough: if one takes a float and another a string, both 2 and "x" fit. `first` serves
        // the messages below, which name what the first callable one takes.
        for (const ComponentType* t : registry_.types()) {
            const Operation* op = t->findOperation(ev.operation);
            if (op && op->arity() > 1 && !several) several = op;
            if (!op || !op->invoke) continue;
            if (!first) first = op;
            fits |= accepts(op->arg, a.kind);
        }
        // Tested before the plain "no component type" fault, so that an operation that exists but
        // takes too much is not reported as unknown.
        if (!first && several) {
            PathStep step(path, "operation");
            r_.fail(path, "\"" + ev.operation + "\" takes " + argumentsText(*several) +
                              ": an animation event passes one at most");
            return false;
        }
        if (!first) {
            PathStep step(path, "operation");
            r_.fail(path, "no component type registers an operation \"" + ev.operation + "\"");
            return false;
        }
        if (!fits) {
            PathStep step(path, "argument");
            std::string m = "\"" + ev.operation + "\" takes " + argText(first->arg);
            // Looking the key up again cannot give null here: a kind other than None was set only
            // from a value that was present.
            m += a.kind == ArgKind::None ? std::string(", got none")
                                         : ", got " + JsonFile::quote(*v.find("argument"));
            r_.fail(path, std::move(m));
            return false;
        }
        if (ok) g.events.push_back(std::move(ev));
        return ok;
    }

    // Fills `t` for a state's own list or, with `anyState`, for the layer's. Only the latter
    // admits canTransitionToSelf; elsewhere that key is reported as unexpected.
    bool readTransition(const JsonValue& v, const Graph& g, const Graph::Layer& layer, Graph::Transition& t,
                        bool anyState, std::string& path) {
        if (!v.is_object()) return r_.expected(v, path, "a transition {\"to\": .., \"conditions\": [..]}");
        bool ok =
            anyState ? r_.onlyKeys(
                           v, path,
                           {"to", "conditions", "hasExitTime", "exitTime", "duration", "canTransitionToSelf"},
                           "expected to, conditions, hasExitTime, exitTime, duration or canTransitionToSelf")
                     : r_.onlyKeys(v, path, {"to", "conditions", "hasExitTime", "exitTime", "duration"},
                                   "expected to, conditions, hasExitTime, exitTime or duration");
        std::string to;
        if (!name(v, "to", path, to, true, "a state name")) {
            ok = false;
        } else if ((t.to = stateIndex(layer, to)) < 0) {
            PathStep step(path, "to");
            r_.fail(path, "unknown state \"" + to + "\" in layer \"" + layer.name + "\"");
            ok = false;
        }
        // Giving an exitTime switches the exit time on by itself, and an explicit hasExitTime then
        // overrides that. {"exitTime": 0.9} gives true, adding "hasExitTime": false turns it off,
        // and "hasExitTime": true alone uses the default exit time of 1.
        t.hasExitTime = v.contains("exitTime");
        ok &= flag(v, "hasExitTime", path, t.hasExitTime);
        ok &= number(v, "exitTime", path, t.exitTime, 0.0, 1e6, false, "a normalised time of at least 0");
        ok &= number(v, "duration", path, t.duration, 0.0, 1e6, false, "a duration in seconds of at least 0");
        if (anyState) ok &= flag(v, "canTransitionToSelf", path, t.canTransitionToSelf);

        ok &= r_.eachIn(v, "conditions", path, "an array of conditions", [&](const JsonValue& e) {
            Graph::Condition& c = t.conditions.emplace_back();
            const bool read = readCondition(e, g, c, path);
            // Noted on the transition so that its conditions need not be searched for a trigger
            // later. A condition that failed before its parameter was found still has the default
            // type, Bool, and does not set it.
            t.usesTrigger |= c.type == AnimatorParameterType::Trigger;
            return read;
        });
        // Asked only while nothing else is wrong: a "conditions" value that is not an array also
        // leaves the list empty, and this message would then mislead.
        if (ok && t.conditions.empty() && !t.hasExitTime) {
            r_.fail(path, "a transition needs a condition or an exit time");
            ok = false;
        }
        return ok;
    }

    // Resolves the parameter first, because its type decides which modes are allowed and whether a
    // threshold is required or forbidden.
    bool readCondition(const JsonValue& v, const Graph& g, Graph::Condition& c, std::string& path) {
        if (!v.is_object())
            return r_.expected(v, path, "a condition {\"parameter\": .., \"mode\": .., \"threshold\": ..}");
        bool ok =
            r_.onlyKeys(v, path, {"parameter", "mode", "threshold"}, "expected parameter, mode or threshold");
        std::string param, mode;
        if (!name(v, "parameter", path, param, true, "a parameter name")) return false;
        const int index = g.findParameter(Animator::parameterId(param));
        // The lookup goes by hash, so an unknown name could land on the id of a known parameter.
        // Comparing the names makes sure the right one was found.
        if (index < 0 || g.parameters[static_cast<std::size_t>(index)].name != param) {
            PathStep step(path, "parameter");
            r_.fail(path, "unknown parameter \"" + param + "\"");
            return false;
        }
        c.parameter = index;
        c.type = g.parameters[static_cast<std::size_t>(index)].type;
        const bool switchLike =
            c.type == AnimatorParameterType::Bool || c.type == AnimatorParameterType::Trigger;
        const char* allowed = switchLike ? "if or ifNot" : "greater, less, equals or notEqual";
        if (!name(v, "mode", path, mode, true, allowed)) return false;
        using M = AnimatorConditionMode;
        bool known = true;
        if (mode == "if")
            c.mode = M::If;
        else if (mode == "ifNot")
            c.mode = M::IfNot;
        else if (mode == "greater")
            c.mode = M::Greater;
        else if (mode == "less")
            c.mode = M::Less;
        else if (mode == "equals")
            c.mode = M::Equals;
        else if (mode == "notEqual")
            c.mode = M::NotEqual;
        else
            known = false;
        const bool isSwitchMode = c.mode == M::If || c.mode == M::IfNot;
        // `known` is tested separately because an unrecognised mode leaves c.mode at its default,
        // If, which would pass as a valid mode for a bool. A recognised mode must be of the
        // parameter's own sort: "greater" on a bool and "if" on an int are both refused.
        if (!known || isSwitchMode != switchLike) {
            PathStep step(path, "mode");
            r_.fail(path, "mode \"" + mode + "\" does not apply to " + typeName(c.type) + " parameter \"" +
                              param + "\" (expected " + allowed + ")");
            return false;
        }
        const JsonValue* th = v.find("threshold");
        PathStep step(path, "threshold");
        if (switchLike) {
            if (th) {
                r_.fail(path, "a " + std::string(typeName(c.type)) + " condition takes no threshold");
                return false;
            }
            return ok;
        }
        if (!th) {
            r_.fail(path, "missing threshold: expected " +
                              std::string(c.type == AnimatorParameterType::Int ? "an integer" : "a number"));
            return false;
        }
        // The threshold is read before `ok` is consulted; the other way round, an unexpected key
        // would hide a bad threshold.
        return readValue(*th, c.type, c.threshold, path) && ok;
    }

    const TypeRegistry& registry_;
    // Borrowed from the loader, like the registry, so a reader must not outlive the call that made
    // it.
    const std::filesystem::path& root_;
    JsonReader r_;
};

}  // namespace

AnimatorGraphLoader::AnimatorGraphLoader(const TypeRegistry& registry, std::filesystem::path assetsRoot)
    : registry_(registry), root_(std::move(assetsRoot)) {}

// Takes an absolute path as it is and a relative one from the assets folder. The display name, not
// the path as given, identifies the file in faults and in the finished graph.
std::shared_ptr<const AnimatorGraph> AnimatorGraphLoader::loadFile(const std::filesystem::path& file,
                                                                   std::vector<LoadError>& errors) const {
    const std::string name = JsonFile::displayName(file, root_);
    std::string text;
    if (!JsonFile::read(file.is_absolute() ? file : root_ / file, name, text, errors)) return nullptr;
    return loadText(text, name, errors);
}

std::shared_ptr<const AnimatorGraph> AnimatorGraphLoader::loadText(std::string_view json,
                                                                   const std::string& fileName,
                                                                   std::vector<LoadError>& errors) const {
    // The caller's list may already hold errors from elsewhere, so success is judged by growth: a
    // list that came in with 2 entries must leave with 2.
    const std::size_t before = errors.size();
    try {
        const auto doc = JsonDocument::parse(json, fileName, errors);
        if (!doc) return nullptr;
        auto g = std::make_shared<AnimatorGraph>();
        g->file = fileName;
        GraphReader reader(registry_, root_, fileName, errors);
        const bool ok = reader.read(doc->root(), *g);
        // Both signs of failure count. A fault that was logged without its false result reaching
        // the top still keeps the graph from being returned.
        if (!ok || errors.size() != before) return nullptr;
        g->index();
        return g;
    } catch (const std::exception& e) {
        // Our own fault, not the file's; still no half-read graph.
        errors.push_back({fileName, "", std::string("internal error while reading: ") + e.what()});
        return nullptr;
    }
}

}  // namespace bc
