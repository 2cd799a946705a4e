/*
 * Builds a JsonValue tree from the events of nlohmann's SAX parser. Finished values wait in the
 * level of the innermost open container; when it closes they are copied into one block of the
 * document's memory, and the result joins the level above or becomes the root. A false return
 * stops the parse, with the reason and its place left in `fault_` and `faultPath_`.
 */
#include "platform/data/JsonBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

#include "platform/data/JsonDocument.h"

namespace bc {

// Copies the text into the document because the parser reuses its string for the next token. Empty
// text takes no memory and gives a null pointer with size 0.
std::string_view JsonBuilder::keep(std::string_view s) {
    if (s.empty()) return {};
    auto* p = static_cast<char*>(doc_.allocate(s.size()));
    std::memcpy(p, s.data(), s.size());
    return {p, s.size()};
}

bool JsonBuilder::add(const JsonValue& v) {
    if (depth_ == 0)
        doc_.root_ = v;
    else
        levels_[depth_ - 1].values.push_back(v);
    return true;
}

bool JsonBuilder::null() {
    return add(JsonValue());
}

bool JsonBuilder::boolean(bool b) {
    JsonValue v;
    v.type_ = JsonValue::Type::Bool;
    v.b_ = b;
    return add(v);
}

bool JsonBuilder::number_integer(std::int64_t i) {
    JsonValue v;
    v.type_ = JsonValue::Type::Integer;
    v.i_ = i;
    return add(v);
}

bool JsonBuilder::number_unsigned(std::uint64_t u) {
    // Integers past the signed 64-bit range become doubles and lose precision:
    // 18446744073709551615 is kept as about 1.8e19.
    if (u > static_cast<std::uint64_t>(std::numeric_limits<long long>::max()))
        return number_float(static_cast<double>(u), {});
    return number_integer(static_cast<std::int64_t>(u));
}

bool JsonBuilder::number_float(double f, const std::string&) {
    // Every number a file gives ends in a float somewhere; one past its range would turn infinite there.
    if (!std::isfinite(f) || std::fabs(f) > static_cast<double>(std::numeric_limits<float>::max()))
        return refuse(kBeyondFloat, depth_);
    JsonValue v;
    v.type_ = JsonValue::Type::Float;
    v.f_ = f;
    return add(v);
}

bool JsonBuilder::string(std::string& s) {
    const std::string_view kept = keep(s);
    JsonValue v;
    v.type_ = JsonValue::Type::String;
    v.s_ = kept.data();
    v.size_ = static_cast<std::uint32_t>(kept.size());
    return add(v);
}

bool JsonBuilder::open(bool object) {
    if (depth_ >= JsonDocument::kMaxDepth)
        return refuse("nested deeper than " + std::to_string(JsonDocument::kMaxDepth) + " levels", depth_);
    // Levels are reused by later containers at the same depth, so one is added only when nesting
    // goes deeper than before.
    if (levels_.size() <= depth_) levels_.emplace_back();
    Level& l = levels_[depth_++];
    l.object = object;
    // A reused level still holds the contents of the container before it.
    l.values.clear();
    l.keys.clear();
    return true;
}

// Lowers `depth_` before returning, so the `add` that follows puts the value in the parent. In
// {"a":[2]} the array closes from depth 2 to 1 and lands among the object's values.
JsonValue JsonBuilder::close() {
    Level& l = levels_[--depth_];
    JsonValue v;
    const std::size_t n = l.values.size();
    v.size_ = static_cast<std::uint32_t>(n);
    if (l.object) {
        v.type_ = JsonValue::Type::Object;
        auto* m = static_cast<JsonValue::Member*>(doc_.allocate(n * sizeof(JsonValue::Member)));
        // Keys and values pair up by index, which holds because each key event is followed by
        // exactly one value.
        for (std::size_t i = 0; i < n; ++i)
            new (m + i) JsonValue::Member{l.keys[i], l.values[i]};
        v.members_ = m;
    } else {
        v.type_ = JsonValue::Type::Array;
        auto* a = static_cast<JsonValue*>(doc_.allocate(n * sizeof(JsonValue)));
        for (std::size_t i = 0; i < n; ++i)
            new (a + i) JsonValue(l.values[i]);
        v.items_ = a;
    }
    return v;
}

bool JsonBuilder::start_object(std::size_t) {
    return open(true);
}

bool JsonBuilder::key(std::string& k) {
    levels_[depth_ - 1].keys.push_back(keep(k));
    return true;
}

bool JsonBuilder::end_object() {
    // Checked while the level is still open, since `close` would drop it and the fault path is
    // built from open levels.
    if (repeatedKey(levels_[depth_ - 1])) return false;
    return add(close());
}

// The key of an object given twice would be taken once, and the other value silently lost.
bool JsonBuilder::repeatedKey(const Level& l) {
    const std::size_t n = l.keys.size();
    const std::string_view* twice = nullptr;
    if (n <= 16) {
        for (std::size_t i = 1; i < n && !twice; ++i)
            for (std::size_t j = 0; j < i; ++j)
                if (l.keys[i] == l.keys[j]) {
                    twice = &l.keys[i];
                    break;
                }
    } else {
        // Small objects are compared pair by pair, at most 120 comparisons for 16 keys. Larger
        // ones sort a copy, because sorting the level's own keys would break their pairing with
        // the values.
        sortedKeys_.assign(l.keys.begin(), l.keys.end());
        std::sort(sortedKeys_.begin(), sortedKeys_.end());
        if (auto it = std::adjacent_find(sortedKeys_.begin(), sortedKeys_.end()); it != sortedKeys_.end())
            twice = &*it;
    }
    if (!twice) return false;
    // One level fewer, so the path names the object itself and not its last key.
    refuse("duplicate key \"" + std::string(twice->substr(0, 48)) + "\"", depth_ - 1);
    return true;
}

// Returns false so that callers can record the fault and stop the parse in one statement.
bool JsonBuilder::refuse(std::string message, std::size_t levels) {
    fault_ = std::move(message);
    faultPath_ = pathOf(levels);
    return false;
}

// The pointer to the value being built inside the outermost `levels` open arrays and objects.
std::string JsonBuilder::pathOf(std::size_t levels) const {
    // An object contributes its latest key and an array its count of finished values, which is the
    // index of the one being built. In {"a":[1,2,1e50]} the refused number is at "/a/2".
    std::string path;
    for (std::size_t i = 0; i < levels && i < depth_; ++i) {
        const Level& l = levels_[i];
        path += '/';
        if (l.object) {
            if (!l.keys.empty()) path += l.keys.back().substr(0, 48);
        } else {
            path += std::to_string(l.values.size());
        }
    }
    return path;
}

bool JsonBuilder::start_array(std::size_t) {
    return open(false);
}

bool JsonBuilder::end_array() {
    return add(close());
}

}  // namespace bc
