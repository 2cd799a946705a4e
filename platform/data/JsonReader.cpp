/*
 * Words the faults that readers of data files report and adds them to the error list the reader
 * refers to. The checks return false after reporting, so a caller can carry on and gather several
 * faults in one pass.
 */
#include "platform/data/JsonReader.h"

#include <algorithm>

#include "platform/data/JsonFile.h"

namespace bc {

void JsonReader::fail(const std::string& path, std::string message) const {
    errors_->push_back({*file_, path, std::move(message)});
}

bool JsonReader::expected(const JsonValue& value, const std::string& path, std::string_view what) const {
    std::string m = "expected ";
    m += what;
    m += ", got ";
    m += JsonFile::quote(value);
    fail(path, std::move(m));
    return false;
}

void JsonReader::unknownKey(const std::string& path, std::string_view key, std::string_view note) const {
    std::string m = "unknown key \"";
    m += key;
    m += "\" (";
    m += note;
    m += ')';
    fail(path, std::move(m));
}

bool JsonReader::onlyKeys(const JsonValue& object, std::string& path,
                          std::initializer_list<std::string_view> keys, std::string_view note,
                          bool firstOnly) const {
    bool ok = true;
    for (const auto& member : object.members()) {
        if (std::find(keys.begin(), keys.end(), member.key) != keys.end()) continue;
        // Steps down before reporting, so that the error's path ends in the unknown key itself;
        // the step is undone at the end of each turn, and by the break too.
        JsonPathStep step(path, member.key);
        unknownKey(path, member.key, note);
        ok = false;
        if (firstOnly) break;
    }
    return ok;
}

}  // namespace bc
