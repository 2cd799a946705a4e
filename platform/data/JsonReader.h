#pragma once
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/data/JsonPathStep.h"
#include "platform/data/JsonValue.h"
#include "platform/data/LoadError.h"

namespace bc {

// What every reader of our data files shares: where its faults go (one file's name and the error list),
// how an expectation is worded ("expected a number, got \"fast\""), the check for unknown keys, and the
// walk over an array or an object that keeps the JSON path in step.
//
// A reader keeps its place in one path string: it steps down with JsonPathStep (key or index, put back
// however the step returns) and hands the string to each call as "here". Nothing here knows nlohmann:
// parse with JsonDocument::parse or JsonFile::load, then read the JsonValue tree with this.
//
// Cheap to copy: it refers to the file name and the error list, which must outlive it.
class JsonReader {
  public:
    JsonReader(const std::string& file, std::vector<LoadError>& errors) : file_(&file), errors_(&errors) {}

    const std::string& file() const { return *file_; }
    std::size_t errorCount() const { return errors_->size(); }

    void fail(const std::string& path, std::string message) const;
    // "expected <what>, got <the value>" at `path`; always false, for a reader to return.
    bool expected(const JsonValue& value, const std::string& path, std::string_view what) const;
    // `ok`, having said what was expected when it is false.
    bool expect(const JsonValue& value, bool ok, const std::string& path, std::string_view what) const {
        return ok || expected(value, path, what);
    }
    // "unknown key "<key>" (<note>)" at `path`, which has stepped down to that key.
    void unknownKey(const std::string& path, std::string_view key, std::string_view note) const;
    // Every member of `object` not named in `keys` is an unknown key; false when there is one. `firstOnly`
    // stops at the first.
    bool onlyKeys(const JsonValue& object, std::string& path, std::initializer_list<std::string_view> keys,
                  std::string_view note, bool firstOnly = false) const;

    // Each element of the array `list`, the path extended by its index while `read(element)` or
    // `read(element, index)` runs; anything but an array is expected to be `what`. True when every read
    // said true (a read returning nothing counts as true).
    template <class F>
    bool each(const JsonValue& list, std::string& path, std::string_view what, F&& read) const;
    // The same for the array under `key` of `object`, when there is one; the path goes down the key.
    template <class F>
    bool eachIn(const JsonValue& object, std::string_view key, std::string& path, std::string_view what,
                F&& read) const;
    // Each member of the object `object`: `read(key, value)` with the path extended by the key.
    template <class F>
    bool eachMember(const JsonValue& object, std::string& path, std::string_view what, F&& read) const;

  private:
    template <class F, class... Args>
    static bool call(F& read, Args&&... args) {
        if constexpr (std::is_void_v<std::invoke_result_t<F&, Args...>>) {
            read(std::forward<Args>(args)...);
            return true;
        } else {
            return static_cast<bool>(read(std::forward<Args>(args)...));
        }
    }

    const std::string* file_;
    std::vector<LoadError>* errors_;
};

template <class F>
bool JsonReader::each(const JsonValue& list, std::string& path, std::string_view what, F&& read) const {
    if (!list.is_array()) return expected(list, path, what);
    bool ok = true;
    for (std::size_t i = 0; i < list.size(); ++i) {
        JsonPathStep at(path, i);
        if constexpr (std::is_invocable_v<F&, const JsonValue&, std::size_t>)
            ok &= call(read, list[i], i);
        else
            ok &= call(read, list[i]);
    }
    return ok;
}

template <class F>
bool JsonReader::eachIn(const JsonValue& object, std::string_view key, std::string& path,
                        std::string_view what, F&& read) const {
    const JsonValue* list = object.find(key);
    if (!list) return true;
    JsonPathStep step(path, key);
    return each(*list, path, what, read);
}

template <class F>
bool JsonReader::eachMember(const JsonValue& object, std::string& path, std::string_view what,
                            F&& read) const {
    if (!object.is_object()) return expected(object, path, what);
    bool ok = true;
    for (const auto& [key, value] : object.members()) {
        JsonPathStep at(path, key);
        ok &= call(read, key, value);
    }
    return ok;
}

}  // namespace bc
