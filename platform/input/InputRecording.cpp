/*
 * Converts recordings between memory and JSON text, and moves that text to and from disk. Writing
 * goes from save() through InputRecording::toJson() to the per-event toJson(). Reading goes from
 * load() to parse(), which checks the header itself and hands each list element to an EventReader.
 * Reader and parser append to one error list, and parse() compares its length before and after to
 * decide whether a recording comes back at all. Both directions share the kTypes table, so an
 * event type is spelled the same way when written and when read.
 */
#include "platform/input/InputRecording.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

namespace bc {

namespace {

using Json = nlohmann::ordered_json;

struct TypeName {
    InputEventType type;
    std::string_view name;
};
// A new event type needs a row here as well as a case in toJson() and in EventReader::fill().
// Without the row it would be written with an empty type name, which read() then refuses.
constexpr TypeName kTypes[] = {
    {InputEventType::KeyDown, "keyDown"},
    {InputEventType::KeyUp, "keyUp"},
    {InputEventType::Stick, "stick"},
    {InputEventType::Axis, "axis"},
    {InputEventType::AxisClear, "axisClear"},
    {InputEventType::PointerDown, "pointerDown"},
    {InputEventType::PointerMove, "pointerMove"},
    {InputEventType::PointerUp, "pointerUp"},
    {InputEventType::Screen, "screen"},
};

std::string_view typeName(InputEventType t) {
    for (const TypeName& n : kTypes)
        if (n.type == t) return n.name;
    return {};
}

// Writes the fields that matter for the event's type and leaves out the rest, so those come back
// with their defaults. The ordered JSON type keeps keys in the order they are assigned here.
Json toJson(const TimedInputEvent& t) {
    const InputEvent& e = t.event;
    Json j;
    j["frame"] = t.frame;
    j["type"] = typeName(e.type);
    switch (e.type) {
        case InputEventType::KeyDown:
        case InputEventType::KeyUp:
            j["key"] = keyName(e.key);
            break;
        case InputEventType::Stick:
            j["stick"] = gamepadAxisName(e.stick);
            // JSON numbers are held as doubles, so a float 0.1 is written as 0.10000000149011612
            // and reads back as the same float.
            j["value"] = e.value;
            break;
        case InputEventType::Axis:
            // The name comes from the timed event, not from the numeric axis id inside it, which
            // is never written.
            j["axis"] = t.axis;
            j["value"] = e.value;
            break;
        case InputEventType::AxisClear:
            j["axis"] = t.axis;
            break;
        case InputEventType::PointerDown:
        case InputEventType::PointerMove:
        case InputEventType::PointerUp:
            j["pointer"] = e.pointer;
            j["position"] = {e.position.x, e.position.y};
            break;
        case InputEventType::Screen:
            // Cast to whole numbers because the reader refuses a screen size with fractions.
            j["size"] = {static_cast<int>(e.position.x), static_cast<int>(e.position.y)};
            break;
    }
    return j;
}

// Reads one event; each fault is added to `errors` under `path`.
class EventReader {
  public:
    // Keeps references to both arguments, so they must outlive the reader.
    EventReader(const std::string& file, std::vector<LoadError>& errors) : file_(file), errors_(errors) {}

    std::optional<TimedInputEvent> read(const Json& j, const std::string& path) {
        if (!j.is_object()) return fail(path, "expected an event object");
        TimedInputEvent t;
        // Both members are looked up before either is tested, so an event lacking both gets two
        // errors in one pass.
        const Json* frame = member(j, path, "frame");
        const Json* type = member(j, path, "type");
        if (!frame || !type) return std::nullopt;
        if (!frame->is_number_integer() || frame->get<std::int64_t>() < 0)
            return fail(path + "/frame", "expected a frame number (0 or more)");
        t.frame = frame->get<std::int64_t>();
        if (!type->is_string()) return fail(path + "/type", "expected an event type");
        const std::string name = type->get<std::string>();
        const TypeName* found = nullptr;
        for (const TypeName& n : kTypes)
            if (n.name == name) found = &n;
        if (!found) return fail(path + "/type", "unknown event type \"" + name + "\"");
        t.event.type = found->type;
        // A false from fill() means the fault is already in the error list, so nothing is added
        // here.
        return fill(j, path, t) ? std::optional(t) : std::nullopt;
    }

  private:
    // Relies on the event's type being set already, since that decides which members are required.
    // Extra members are ignored.
    bool fill(const Json& j, const std::string& path, TimedInputEvent& t) {
        InputEvent& e = t.event;
        switch (e.type) {
            case InputEventType::KeyDown:
            case InputEventType::KeyUp: {
                const Json* k = member(j, path, "key");
                if (!k) return false;
                const auto key = k->is_string() ? keyFromName(k->get<std::string>()) : std::nullopt;
                // "None" is a name the lookup knows, but an event for no key is refused like an
                // unknown one.
                if (!key || *key == KeyCode::None) return bad(path + "/key", "expected a key name", *k);
                e.key = *key;
                return true;
            }
            case InputEventType::Stick: {
                const Json* s = member(j, path, "stick");
                if (!s) return false;
                const auto stick = s->is_string() ? gamepadAxisFromName(s->get<std::string>()) : std::nullopt;
                if (!stick || *stick == GamepadAxis::None)
                    return bad(path + "/stick", "expected a gamepad axis name", *s);
                e.stick = *stick;
                return number(j, path, "value", e.value);
            }
            case InputEventType::Axis:
            case InputEventType::AxisClear: {
                const Json* a = member(j, path, "axis");
                if (!a) return false;
                if (!a->is_string() || a->get<std::string>().empty())
                    return bad(path + "/axis", "expected an axis name", *a);
                t.axis = a->get<std::string>();
                // A cleared axis carries no value, so the test short-circuits before one is looked
                // for.
                return e.type == InputEventType::AxisClear || number(j, path, "value", e.value);
            }
            case InputEventType::PointerDown:
            case InputEventType::PointerMove:
            case InputEventType::PointerUp: {
                const Json* id = member(j, path, "pointer");
                const Json* p = member(j, path, "position");
                if (!id || !p) return false;
                if (!id->is_number_integer()) return bad(path + "/pointer", "expected a pointer id", *id);
                e.pointer = id->get<int>();
                return pair(*p, path + "/position", e.position, false);
            }
            case InputEventType::Screen: {
                const Json* s = member(j, path, "size");
                return s && pair(*s, path + "/size", e.position, true);
            }
        }
        return false;
    }

    // Returns a pointer into the parsed document, valid only while that document lives, or null
    // after reporting the missing key.
    const Json* member(const Json& j, const std::string& path, const char* key) {
        const auto it = j.find(key);
        if (it != j.end()) return &*it;
        fail(path, std::string("missing \"") + key + "\"");
        return nullptr;
    }

    bool number(const Json& j, const std::string& path, const char* key, float& out) {
        const Json* v = member(j, path, key);
        if (!v) return false;
        if (!v->is_number() || !std::isfinite(v->get<double>()))
            return bad(path + "/" + key, "expected a number", *v);
        out = v->get<float>();
        return true;
    }

    // With `size` set, both numbers must also be whole and above zero: [1280, 720] passes, [1280,
    // 0] and [1280.5, 720] do not. Positions may be negative or fractional.
    bool pair(const Json& v, const std::string& path, glm::vec2& out, bool size) {
        const bool ok = v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number() &&
                        (!size || (v[0].is_number_integer() && v[1].is_number_integer() &&
                                   v[0].get<std::int64_t>() > 0 && v[1].get<std::int64_t>() > 0));
        if (!ok)
            return bad(path, size ? "expected [width, height] in pixels" : "expected [x, y] in pixels", v);
        out = {v[0].get<float>(), v[1].get<float>()};
        return true;
    }

    bool bad(const std::string& path, const std::string& what, const Json& got) {
        std::string text = got.dump();
        // Keeps the quoted value to 40 characters at most: 37 of its own and three dots.
        if (text.size() > 40) text = text.substr(0, 37) + "...";
        fail(path, what + ", got " + text);
        return false;
    }

    // The returned nullopt lets read() report and leave in one statement; callers that return bool
    // ignore it.
    std::nullopt_t fail(const std::string& path, std::string message) {
        errors_.push_back({file_, path, std::move(message)});
        return std::nullopt;
    }

    const std::string& file_;
    std::vector<LoadError>& errors_;
};

}  // namespace

// The outer object is laid out by hand and only the events go through the JSON library, each
// dumped without line breaks. An empty list closes on the same line, as "events": [].
std::string InputRecording::toJson() const {
    // One event a line, so that two recordings diff well.
    std::string out = "{\n  \"format\": \"" + std::string(kFormat) +
                      "\",\n  \"version\": " + std::to_string(kVersion) +
                      ",\n  \"frames\": " + std::to_string(frames) + ",\n  \"events\": [";
    for (std::size_t i = 0; i < events.size(); ++i) {
        out += i ? ",\n    " : "\n    ";
        out += bc::toJson(events[i]).dump();
    }
    out += events.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

bool InputRecording::save(const std::filesystem::path& file, std::string& error) const {
    std::filesystem::path tmp = file;
    tmp += ".tmp";
    {
        // The inner scope closes the stream before the rename, so the file is complete and no
        // longer open when it is moved.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = "cannot write " + tmp.string();
            return false;
        }
        out << toJson();
        // Flushing pushes buffered text out now, so a failed write, such as on a full disk, shows
        // in the stream state tested next.
        out.flush();
        if (!out) {
            error = "cannot write " + tmp.string();
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, file, ec);
    if (ec) {
        // The message is built before the cleanup below, because remove() overwrites the same
        // error code.
        error = "cannot move " + tmp.string() + " to " + file.string() + ": " + ec.message();
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

std::optional<InputRecording> InputRecording::parse(std::string_view text, const std::string& fileName,
                                                    std::vector<LoadError>& errors) {
    // The caller's list may already hold errors from other files, so success is judged by growth
    // from this count, not by emptiness.
    const std::size_t before = errors.size();
    Json root;
    try {
        root = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        errors.push_back({fileName, "", std::string("malformed JSON: ") + e.what()});
        return std::nullopt;
    }
    if (!root.is_object()) {
        errors.push_back({fileName, "", "expected an object"});
        return std::nullopt;
    }
    const auto format = root.find("format");
    if (format == root.end() || !format->is_string() || format->get<std::string>() != kFormat) {
        errors.push_back({fileName, "/format", "expected \"" + std::string(kFormat) + "\""});
        return std::nullopt;
    }
    const auto version = root.find("version");
    // A wrong version or frame count is noted without stopping, so the event list is still checked
    // and its faults appear in the same pass. The returns above and below are for faults that
    // leave nothing sensible to read.
    if (version == root.end() || !version->is_number_integer() || version->get<int>() != kVersion)
        errors.push_back({fileName, "/version", "expected version " + std::to_string(kVersion)});
    InputRecording r;
    const auto frames = root.find("frames");
    if (frames == root.end() || !frames->is_number_integer() || frames->get<std::int64_t>() < 0)
        errors.push_back({fileName, "/frames", "expected a frame count (0 or more)"});
    else
        r.frames = frames->get<std::int64_t>();
    const auto events = root.find("events");
    if (events == root.end() || !events->is_array()) {
        errors.push_back({fileName, "/events", "expected a list of events"});
        return std::nullopt;
    }
    EventReader reader(fileName, errors);
    r.events.reserve(events->size());
    std::int64_t last = 0;
    for (std::size_t i = 0; i < events->size(); ++i) {
        const std::string path = "/events/" + std::to_string(i);
        auto e = reader.read((*events)[i], path);
        if (!e) continue;
        // Equal frames are fine, since one frame may hold several events. For frames 3, 5, 4 the
        // third is refused and `last` stays at 5, so later events are measured against the last
        // accepted one.
        if (e->frame < last) {
            errors.push_back({fileName, path + "/frame", "events go in frame order"});
            continue;
        }
        last = e->frame;
        r.events.push_back(std::move(*e));
    }
    // Frames count from 0, so a count of 10 allows events in frames 0 to 9. This is tested only
    // when nothing else failed, because a bad count or skipped events would make the comparison
    // misleading.
    if (errors.size() == before && last >= r.frames && !r.events.empty())
        errors.push_back({fileName, "/frames", "an event comes after the last recorded frame"});
    if (errors.size() != before) return std::nullopt;
    return r;
}

std::optional<InputRecording> InputRecording::load(const std::filesystem::path& file,
                                                   std::vector<LoadError>& errors) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        errors.push_back({file.string(), "", "file not found"});
        return std::nullopt;
    }
    std::ostringstream text;
    // Reads the whole file into memory, as parse() works on complete text.
    text << in.rdbuf();
    return parse(text.str(), file.string(), errors);
}

}  // namespace bc
