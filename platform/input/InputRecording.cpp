/*
 * Turns recorded input events into JSON text and back, and moves that text to and from disk. On
 * the way out, save calls the member toJson, which writes the header by hand and has the free
 * toJson dump each event. On the way in, load reads the bytes and parse checks the header, then
 * hands each list element to EventReader, which picks the fields to read by event type. Both
 * directions share the kTypes table and must agree on the field names for each type. Faults are
 * collected in one list rather than stopping at the first, and a recording is returned only if
 * parse added none.
 */
#include "platform/input/InputRecording.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/data/JsonDocument.h"
#include "platform/data/JsonReader.h"

namespace bc {

namespace {

using Json = nlohmann::ordered_json;

struct TypeName {
    InputEventType type;
    std::string_view name;
};
// Both directions search this table, so its strings are part of the file format: changing one
// makes existing recordings unreadable. A new event type needs a row here, a case in toJson and a
// case in EventReader::fill.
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
    {InputEventType::Look, "look"},
    {InputEventType::Wheel, "wheel"},
    {InputEventType::Cursor, "cursor"},
};

std::string_view typeName(InputEventType t) {
    for (const TypeName& n : kTypes)
        if (n.type == t) return n.name;
    // A type with no row gives an empty name, which matches no row when the file is read back, so
    // the event is refused there as unknown.
    return {};
}

Json toJson(const TimedInputEvent& t) {
    const InputEvent& e = t.event;
    Json j;
    // The ordered JSON type keeps insertion order, so each line starts with frame and type,
    // followed by the fields of that type only.
    j["frame"] = t.frame;
    j["type"] = typeName(e.type);
    switch (e.type) {
        case InputEventType::KeyDown:
        case InputEventType::KeyUp:
            j["key"] = keyName(e.key);
            break;
        case InputEventType::Stick:
            j["stick"] = gamepadAxisName(e.stick);
            // The float is widened to double before it is dumped, so 0.1f appears as
            // 0.10000000149011612.
            j["value"] = e.value;
            break;
        case InputEventType::Axis:
            // The name comes from the timed event, not from e.axis, because an axis id means
            // something only to the Input that gave it.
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
            // Cast to int because the reader accepts only integers for a size; left as a float,
            // 1280 would be dumped as 1280.0 and refused.
            j["size"] = {static_cast<int>(e.position.x), static_cast<int>(e.position.y)};
            break;
        case InputEventType::Look:
            j["motion"] = {e.position.x, e.position.y};
            break;
        case InputEventType::Wheel:
            j["value"] = e.value;
            break;
        case InputEventType::Cursor:
            j["captured"] = e.value > 0.5f;
            break;
    }
    return j;
}

// A name that maps to KeyCode::None is treated like an unknown one, since a key event without a
// key has nothing to press or release.
std::optional<KeyCode> knownKey(std::string_view name) {
    const auto key = keyFromName(name);
    return key && *key != KeyCode::None ? key : std::nullopt;
}

std::optional<GamepadAxis> knownStick(std::string_view name) {
    const auto stick = gamepadAxisFromName(name);
    return stick && *stick != GamepadAxis::None ? stick : std::nullopt;
}

// Has the same shape as knownKey and knownStick so that named can take any of the three. Only
// emptiness is checked; whether some Input has an axis of that name is not known at this point.
std::optional<std::string> axisName(std::string_view name) {
    return name.empty() ? std::nullopt : std::optional<std::string>(name);
}

// Reads one event; each fault goes to the reader under the event's path.
class EventReader {
  public:
    explicit EventReader(const JsonReader& reader) : r_(reader) {}

    std::optional<TimedInputEvent> read(const JsonValue& j, std::string& path) {
        if (!j.is_object()) return fail(path, "expected an event object");
        TimedInputEvent t;
        // Both members are looked up before either is tested, so an event lacking both gets two
        // faults in one pass.
        const JsonValue* frame = member(j, path, "frame");
        const JsonValue* type = member(j, path, "type");
        if (!frame || !type) return std::nullopt;
        if (!frame->is_number_integer() || frame->integer() < 0)
            return fail(path + "/frame", "expected a frame number (0 or more)");
        t.frame = frame->integer();
        if (!type->is_string()) return fail(path + "/type", "expected an event type");
        const std::string_view name = type->string();
        const TypeName* found = nullptr;
        for (const TypeName& n : kTypes)
            if (n.name == name) found = &n;
        if (!found) return fail(path + "/type", "unknown event type \"" + std::string(name) + "\"");
        t.event.type = found->type;
        // fill writes straight into t, which may be half filled when it fails; t is handed out
        // only on success.
        return fill(j, path, t) ? std::optional(t) : std::nullopt;
    }

  private:
    // Relies on e.type being set already. Fields that the type does not use keep their InputEvent
    // defaults.
    bool fill(const JsonValue& j, std::string& path, TimedInputEvent& t) {
        InputEvent& e = t.event;
        switch (e.type) {
            case InputEventType::KeyDown:
            case InputEventType::KeyUp:
                return named(j, path, "key", "a key name", knownKey, e.key);
            case InputEventType::Stick:
                return named(j, path, "stick", "a gamepad axis name", knownStick, e.stick) &&
                       number(j, path, "value", e.value);
            case InputEventType::Axis:
            case InputEventType::AxisClear:
                // AxisClear stops after the name, as withdrawing a value needs none; for Axis the
                // value is required.
                return named(j, path, "axis", "an axis name", axisName, t.axis) &&
                       (e.type == InputEventType::AxisClear || number(j, path, "value", e.value));
            case InputEventType::PointerDown:
            case InputEventType::PointerMove:
            case InputEventType::PointerUp:
                return pointer(j, path, e);
            case InputEventType::Screen: {
                const JsonValue* s = member(j, path, "size");
                if (!s) return false;
                JsonPathStep step(path, "size");
                return pair(*s, path, e.position, true);
            }
            case InputEventType::Look: {
                const JsonValue* m = member(j, path, "motion");
                if (!m) return false;
                JsonPathStep step(path, "motion");
                return pair(*m, path, e.position, false);
            }
            case InputEventType::Wheel:
                return number(j, path, "value", e.value);
            case InputEventType::Cursor: {
                const JsonValue* c = member(j, path, "captured");
                if (!c) return false;
                if (!c->is_boolean()) return r_.expected(*c, path + "/captured", "true or false");
                e.value = c->boolean() ? 1.f : 0.f;
                return true;
            }
        }
        // Every type in kTypes has a case above. One added to the table alone would end here with
        // no fault reported, and parse would accept the file without that event.
        return false;
    }

    // The name under `key`, made a value by `parse` (empty for a name it does not know) into `out`.
    template <class T, class Parse>
    bool named(const JsonValue& j, std::string& path, const char* key, const char* what, Parse&& parse,
               T& out) {
        const JsonValue* v = member(j, path, key);
        if (!v) return false;
        JsonPathStep step(path, key);
        // A value that is not a string and a name that parse refuses end in the same message. T is
        // deduced from out, so parse must return an optional of exactly that type, and out stays
        // untouched on failure.
        const std::optional<T> value = v->is_string() ? parse(v->string()) : std::nullopt;
        if (!value) return r_.expected(*v, path, what);
        out = *value;
        return true;
    }

    bool pointer(const JsonValue& j, std::string& path, InputEvent& e) {
        const JsonValue* id = member(j, path, "pointer");
        const JsonValue* p = member(j, path, "position");
        if (!id || !p) return false;
        // Checked before the path step for the position is opened, because this fault spells out
        // its own path from the event's.
        if (!id->is_number_integer()) return r_.expected(*id, path + "/pointer", "a pointer id");
        e.pointer = static_cast<int>(id->integer());
        JsonPathStep step(path, "position");
        return pair(*p, path, e.position, false);
    }

    const JsonValue* member(const JsonValue& j, const std::string& path, const char* key) {
        const JsonValue* v = j.find(key);
        if (!v) r_.fail(path, std::string("missing \"") + key + "\"");
        return v;
    }

    bool number(const JsonValue& j, std::string& path, const char* key, float& out) {
        const JsonValue* v = member(j, path, key);
        if (!v) return false;
        JsonPathStep step(path, key);
        // The finite test is made on the value as read, before it is narrowed to float.
        if (!v->is_number() || !std::isfinite(v->number())) return r_.expected(*v, path, "a number");
        out = v->number_float();
        return true;
    }

    // With size set, both numbers must be integers above zero: [1280, 720] passes, while [1280.5,
    // 720] and [0, 720] do not. Without it any two numbers will do, since motions can be negative.
    bool pair(const JsonValue& v, const std::string& path, glm::vec2& out, bool size) {
        const bool ok = v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number() &&
                        (!size || (v[0].is_number_integer() && v[1].is_number_integer() &&
                                   v[0].integer() > 0 && v[1].integer() > 0));
        if (!ok) return r_.expected(v, path, size ? "[width, height] in pixels" : "[x, y] in pixels");
        out = {v[0].number_float(), v[1].number_float()};
        return true;
    }

    // Returning nullopt lets read report a fault and leave in a single return statement.
    std::nullopt_t fail(const std::string& path, std::string message) {
        r_.fail(path, std::move(message));
        return std::nullopt;
    }

    JsonReader r_;
};

// The header: format, version and frame count; false when the file is not a recording at all.
bool readHeader(const JsonValue& root, const JsonReader& r, InputRecording& out) {
    if (!root.is_object()) {
        r.fail("", "expected an object");
        return false;
    }
    const JsonValue* format = root.find("format");
    if (!format || !format->is_string() || format->string() != InputRecording::kFormat) {
        r.fail("/format", "expected \"" + std::string(InputRecording::kFormat) + "\"");
        return false;
    }
    // A wrong version or frame count is reported but does not stop the reading, so faults in the
    // events show up in the same run. parse still refuses the file at the end because the error
    // list has grown.
    const JsonValue* version = root.find("version");
    if (!version || !version->is_number_integer() || version->integer() != InputRecording::kVersion)
        r.fail("/version", "expected version " + std::to_string(InputRecording::kVersion));
    const JsonValue* frames = root.find("frames");
    if (!frames || !frames->is_number_integer() || frames->integer() < 0)
        r.fail("/frames", "expected a frame count (0 or more)");
    else
        out.frames = frames->integer();
    return true;
}

}  // namespace

std::string InputRecording::toJson() const {
    // One event a line, so that two recordings diff well.
    std::string out = "{\n  \"format\": \"" + std::string(kFormat) +
                      "\",\n  \"version\": " + std::to_string(kVersion) +
                      ",\n  \"frames\": " + std::to_string(frames) + ",\n  \"events\": [";
    // The comma goes in front of every event but the first, so none trails the last one. An empty
    // list closes on the same line, as "events": [].
    for (std::size_t i = 0; i < events.size(); ++i) {
        out += i ? ",\n    " : "\n    ";
        // The bc:: is needed: inside this member function a plain toJson would find the member,
        // which hides the free function.
        out += bc::toJson(events[i]).dump();
    }
    out += events.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

bool InputRecording::save(const std::filesystem::path& file, std::string& error) const {
    // The temporary file sits in the same directory as the target, so the move normally stays
    // within one file system, and an existing recording is not touched until the new text is
    // complete.
    std::filesystem::path tmp = file;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = "cannot write " + tmp.string();
            return false;
        }
        out << toJson();
        // Flushed before the check so that an error in writing buffered text, such as a full disk,
        // is seen here and not lost when the stream closes. The block then closes the file before
        // it is renamed.
        out.flush();
        if (!out) {
            error = "cannot write " + tmp.string();
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, file, ec);
    if (ec) {
        // The message must be built before remove, which reuses ec and would overwrite the reason
        // for the failed move.
        error = "cannot move " + tmp.string() + " to " + file.string() + ": " + ec.message();
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

std::optional<InputRecording> InputRecording::parse(std::string_view text, const std::string& fileName,
                                                    std::vector<LoadError>& errors) {
    // The caller's list may already hold faults from elsewhere, so success is judged by growth
    // from this size, not by the list being empty.
    const std::size_t before = errors.size();
    const auto doc = JsonDocument::parse(text, fileName, errors);
    if (!doc) return std::nullopt;
    const JsonReader reader(fileName, errors);
    InputRecording r;
    if (!readHeader(doc->root(), reader, r)) return std::nullopt;
    const JsonValue* events = doc->root().find("events");
    if (!events || !events->is_array()) {
        reader.fail("/events", "expected a list of events");
        return std::nullopt;
    }
    EventReader eventReader(reader);
    r.events.reserve(events->size());
    std::int64_t last = 0;
    std::string path = "/events";
    reader.each(*events, path, "a list of events", [&](const JsonValue& v) {
        auto e = eventReader.read(v, path);
        if (!e) return;
        // Equal frames are fine, a step back is not: after frames 3 and 5, an event at 4 is
        // refused and last stays 5. A refused event does not move last, so later ones are compared
        // with the last accepted one.
        if (e->frame < last) return reader.fail(path + "/frame", "events go in frame order");
        last = e->frame;
        r.events.push_back(std::move(*e));
    });
    // Frames count from 0, so a count of 10 allows events up to frame 9. The check is skipped
    // after other faults, when the count may be missing and still 0, and for an empty list, where
    // last is 0 without any event.
    if (errors.size() == before && last >= r.frames && !r.events.empty())
        reader.fail("/frames", "an event comes after the last recorded frame");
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
    // Read in binary, as save writes it, so no line endings are translated on either side.
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), file.string(), errors);
}

}  // namespace bc
